// The desktop's document manager: the registered templates, the open documents and their child
// windows in a QMdiArea, new/open/save/save as/close with the save question, and the command
// chain from the active view to its document.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/doc_template.h"

namespace platform {

class MdiDocManager;

// The path with the extension added when its file name has none ("FE" and ".UC" give "FE.UC").
std::string WithExtension(const std::string& path, const std::string& extension);
// Save As refused because another window shows the file chosen.
std::string OpenElsewhereText(const std::string& path);

// The area of the document windows, without the toolkit's window-switching keys (Ctrl+Tab,
// Ctrl+Shift+Tab), which it would take from every window of the program.
class DocumentArea : public QMdiArea {
  Q_OBJECT
 public:
  using QMdiArea::QMdiArea;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A child window: shows one view widget of one document.
class ChildFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  ChildFrame(MdiDocManager* manager, FileDocument* doc, QWidget* view);
  FileDocument* Document() const { return doc_; }
  QWidget* ViewWidget() const { return widget(); }
  // Closes the window without any question (the document is going away).
  void CloseQuietly();
  void DetachDocument() { doc_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A click on the title bar's close button closes the window, whether or not the toolkit saw
  // the pointer arrive over the button first.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool OnCloseButton(QPoint point) const;

  MdiDocManager* manager_;
  FileDocument* doc_;
  bool quiet_ = false;
  bool closePressed_ = false;
};

class MdiDocManager : public DocumentHost {
 public:
  // Makes the widget that shows a document in a child window.
  using ViewFactory = std::function<QWidget*(FileDocument*)>;
  // Asks for a file name: open (save false) or save under a name; empty when cancelled.
  using FileNamePrompt = std::function<std::string(bool save, const std::string& suggested,
                                                   const std::string& filters)>;
  // Chooses among several templates for File/New; null when cancelled.
  using TemplateChooser = std::function<DocTemplate*(const std::vector<DocTemplate*>&)>;

  explicit MdiDocManager(QMdiArea* area);
  ~MdiDocManager() override;

  DocTemplate* AddTemplate(std::unique_ptr<DocTemplate> docTemplate, ViewFactory view);
  std::vector<DocTemplate*> Templates() const;
  DocTemplate* FindTemplate(unsigned resourceId) const;

  void SetFileNamePrompt(FileNamePrompt prompt) { prompt_ = std::move(prompt); }
  void SetTemplateChooser(TemplateChooser chooser) { chooser_ = std::move(chooser); }
  // Called with the path of every document opened, saved under a name or renamed (the
  // recent-file list), and with the name it replaces when the window still shows that file
  // through the new name (a source that Assemble saved as .rtf), else an empty one.
  using PathListener = std::function<void(const std::string& path, const std::string& replaced)>;
  void SetPathListener(PathListener listener) { pathListener_ = std::move(listener); }

  // DocumentHost.
  Document* OpenDocumentFile(const std::string& path) override;
  Document* NewDocument(unsigned templateId) override;
  void CloseDocument(Document* doc) override;
  bool SaveDocument(Document* doc, bool askForName) override;
  bool SaveDocumentAs(Document* doc, const std::string& proposed) override;
  void PathNameChanged(Document* doc, const std::string& former) override;
  Document* DocumentShowing(const std::string& path, const Document* except) const override;

  // File/New (choosing a template when there are several) and File/Open with the file dialog.
  void OnFileNew();
  void OnFileOpen();
  // Asks to save every modified document; false when the user cancelled.
  bool SaveAllModified();
  void CloseAllDocuments();

  std::vector<FileDocument*> Documents() const;
  // The document whose window shows the file at path (through links, hard links and the names
  // the document answers to; FileDocument::ShowsFile); null when none.
  FileDocument* FindOpenDocument(const std::string& path) const;
  FileDocument* ActiveDocument() const;
  ChildFrame* ActiveFrame() const;
  std::vector<ChildFrame*> FramesOf(const FileDocument* doc) const;
  // A second window on the active document (Window/New Window).
  void NewWindowOnActive();

  // Active view's widget (when it is a CommandTarget), the active document (when it is one),
  // then the manager's own target for Save, Save As and Close of the active document.
  std::vector<CommandTarget*> DocumentChain() const;

  QMdiArea* Area() const { return area_; }

 private:
  friend class ChildFrame;
  struct TemplateEntry {
    std::unique_ptr<DocTemplate> docTemplate;
    ViewFactory view;
  };
  const TemplateEntry* EntryOf(const DocTemplate* docTemplate) const;
  DocTemplate* TemplateForPath(const std::string& path) const;
  ChildFrame* CreateFrame(FileDocument* doc);
  // Save or Save As; proposed is the name the dialog offers (empty: the document's own).
  bool Save(FileDocument* doc, bool askForName, const std::string& proposed);
  bool IsManaged(const FileDocument* doc) const;
  FileDocument* Adopt(std::unique_ptr<FileDocument> doc);
  void Destroy(FileDocument* doc);
  // A child window is closing by the user's hand: the last one closes its document.
  bool FrameClosing(ChildFrame* frame);
  // Shows the windows of the files that the last file opened brought with it (its companions),
  // in the order they opened, after that file's own window (opened, null when it failed to
  // open), which then comes to the front; a companion it would hide for the most part goes
  // beside it, or the companions are cascaded behind it.
  void ShowCompanionFrames(ChildFrame* opened);

  QMdiArea* area_;
  std::vector<TemplateEntry> templates_;
  std::vector<std::unique_ptr<FileDocument>> documents_;
  FileNamePrompt prompt_;
  TemplateChooser chooser_;
  PathListener pathListener_;
  // The document being opened: its names are reported once it has opened.
  const FileDocument* opening_ = nullptr;
  CommandTarget fileCommands_;
  DocumentHost* previousHost_;
  // How many documents are opening now (a file's companions open while it opens), and the
  // windows of those that opened inside another's open, waiting to be shown.
  int openDepth_ = 0;
  std::vector<QPointer<ChildFrame>> companionFrames_;
};

}  // namespace platform
