/*
 * Owns the open documents and ties each to one or more windows in an MDI area, which in turn own
 * the views. Opening or creating picks a template, adopts its document, builds a hidden frame,
 * loads, and shows the frame only when the load succeeded. Closing comes either from a command,
 * through CloseDocument and Destroy, or from a window, through closeEvent and FrameClosing. In
 * both cases the views must go before their document, since they point into it. The manager is
 * also the document host, and so hears of path changes and reports them to the path listener.
 */
#include "platform/widgets/mdi_doc_manager.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/widgets/new_type_dialog.h"

namespace platform {
namespace {

// The path made absolute, its "." and ".." names and doubled slashes gone, as bytes: a name
// that is no UTF-8 (as the recent-file list may hold) stays the name of its file.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the current folder cannot be read, the path is used as it was given.
  if (error) return path;
  std::string tidy = absolute.lexically_normal().string();
  // Normalizing keeps a trailing slash, so it is cut here; the root "/" stays.
  if (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

// Ctrl+Tab and Ctrl+Shift+Tab, with which the toolkit's document area switches its windows.
bool IsWindowSwitchKey(const QEvent* event) {
  // Releases count as well as presses, so the area sees neither half of the key stroke.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->modifiers() & Qt::ControlModifier) &&
         (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
}

}  // namespace

std::string OpenElsewhereText(const std::string& path) {
  return path + " is open in another window. Close that window first, or save under another name.";
}

// Adds the extension to a name that has none. In "/a.b/report" the last dot lies before the name,
// so ".txt" gives "/a.b/report.txt"; "notes.md" stays as it is.
std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot that starts the name (a hidden file) or ends it gives no extension.
  const bool hasExtension = dot != std::string::npos && dot > nameStart && dot + 1 < path.size();
  // An empty path, or one that ends in a slash, has no name to extend and is returned unchanged.
  // This also keeps the back() below off an empty string.
  if (hasExtension || extension.empty() || nameStart == path.size()) return path;
  // The dot already there is used: "report." with ".txt" becomes "report.txt".
  if (path.back() == '.') return path + extension.substr(extension.front() == '.' ? 1 : 0);
  return path + (extension.front() == '.' ? "" : ".") + extension;
}

bool DocumentArea::eventFilter(QObject* watched, QEvent* event) {
  // No key that the program does not give switches windows: the key goes on to its window.
  if (IsWindowSwitchKey(event)) return false;
  return QMdiArea::eventFilter(watched, event);
}

ChildFrame::ChildFrame(MdiDocManager* manager, FileDocument* doc, QWidget* view)
    : manager_(manager), doc_(doc) {
  // A closed frame is deleted later by the event loop, not inside close().
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(view);
  setWindowTitle(QString::fromStdString(doc->GetTitle()));
  // The toolkit gives the items of the window menu shortcut keys (Ctrl+W closes the window at
  // once); the program's keys are its own table's and Ctrl+F4.
  if (QMenu* menu = systemMenu())
    for (QAction* action : menu->actions()) action->setShortcuts({});
}

// Closes without asking the manager. Destroy uses it for a document that is already on its way
// out; the normal path would ask about saving and drop the document a second time.
void ChildFrame::CloseQuietly() {
  quiet_ = true;
  close();
}

// The manager decides whether the window may go. On true it may already have deleted the view and
// the document, so nothing here touches them afterwards.
void ChildFrame::closeEvent(QCloseEvent* event) {
  if (!quiet_ && !manager_->FrameClosing(this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

// Rebuilds the title bar as the style would draw it and asks the style which part lies under the
// point, so the answer follows the current theme.
bool ChildFrame::OnCloseButton(QPoint point) const {
  // A maximized window shows its buttons in the menu bar instead.
  if (isMaximized() || (windowFlags() & Qt::FramelessWindowHint)) return false;
  QStyleOptionTitleBar title;
  title.initFrom(this);
  title.subControls = QStyle::SC_All;
  title.titleBarFlags = windowFlags();
  title.titleBarState = windowState();
  // The title bar's height as the window lays it out: the style's, and the frame's border.
  title.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, this) +
                                        (isMinimized() ? 8 : 4));
  return style()->hitTestComplexControl(QStyle::CC_TitleBar, &title, point, this) ==
         QStyle::SC_TitleBarCloseButton;
}

// A left press on the close button is kept from the base class; the window closes on release, and
// only if the mouse is still on the button.
void ChildFrame::mousePressEvent(QMouseEvent* event) {
  closePressed_ = event->button() == Qt::LeftButton && OnCloseButton(event->position().toPoint());
  if (closePressed_) {
    event->accept();
    return;
  }
  QMdiSubWindow::mousePressEvent(event);
}

void ChildFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && closePressed_) {
    // Cleared before close(), so a close that is refused leaves no press pending.
    closePressed_ = false;
    event->accept();
    // Released elsewhere: no click, as with any button.
    if (OnCloseButton(event->position().toPoint())) close();
    return;
  }
  QMdiSubWindow::mouseReleaseEvent(event);
}

// Becomes the document host and remembers the former one, which the destructor puts back. Managers
// must therefore end in reverse order of their creation.
MdiDocManager::MdiDocManager(QMdiArea* area)
    : area_(area), previousHost_(SetDocumentHost(this)) {
  // Ctrl+F4 closes the active document window, as its close button does.
  auto* closeWindow = new QAction(area_);
  closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  // The key works while the focus is in the area or in a widget inside it.
  closeWindow->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(closeWindow, &QAction::triggered, area_, [this] {
    if (QMdiSubWindow* active = area_->activeSubWindow()) active->close();
  });
  area_->addAction(closeWindow);
  fileCommands_.AddCommand(cmd::kFileClose, [this](unsigned) {
    FileDocument* doc = ActiveDocument();
    // CloseDocument does not ask, so the question about unsaved changes comes first and a refusal
    // stops the command.
    if (doc && doc->SaveModified()) CloseDocument(doc->AsDocument());
  });
  fileCommands_.AddCommand(cmd::kFileSave, [this](unsigned) {
    if (FileDocument* doc = ActiveDocument()) SaveDocument(doc->AsDocument(), false);
  });
  fileCommands_.AddCommand(cmd::kFileSaveAs, [this](unsigned) {
    if (FileDocument* doc = ActiveDocument()) SaveDocument(doc->AsDocument(), true);
  });
  fileCommands_.AddCommand(cmd::kWindowNew, [this](unsigned) { NewWindowOnActive(); });
}

// Closes without asking about unsaved changes; a caller that wants the question runs
// SaveAllModified before. The former host returns last, so documents still have this one while
// they close.
MdiDocManager::~MdiDocManager() {
  CloseAllDocuments();
  SetDocumentHost(previousHost_);
}

// The manager keeps the template; the returned pointer is for reference. Order matters: the first
// template added also opens files that match none.
DocTemplate* MdiDocManager::AddTemplate(std::unique_ptr<DocTemplate> docTemplate,
                                        ViewFactory view) {
  DocTemplate* raw = docTemplate.get();
  templates_.push_back({std::move(docTemplate), std::move(view)});
  return raw;
}

std::vector<DocTemplate*> MdiDocManager::Templates() const {
  std::vector<DocTemplate*> list;
  for (const TemplateEntry& entry : templates_) list.push_back(entry.docTemplate.get());
  return list;
}

DocTemplate* MdiDocManager::FindTemplate(unsigned resourceId) const {
  for (const TemplateEntry& entry : templates_)
    if (entry.docTemplate->ResourceId() == resourceId) return entry.docTemplate.get();
  return nullptr;
}

const MdiDocManager::TemplateEntry* MdiDocManager::EntryOf(const DocTemplate* docTemplate) const {
  for (const TemplateEntry& entry : templates_)
    if (entry.docTemplate.get() == docTemplate) return &entry;
  return nullptr;
}

// The first match in the order of adding wins; null only when no template was added.
DocTemplate* MdiDocManager::TemplateForPath(const std::string& path) const {
  for (const TemplateEntry& entry : templates_)
    if (entry.docTemplate->MatchesPath(path)) return entry.docTemplate.get();
  // Other extensions open with the first template (the program's, as plain text).
  return templates_.empty() ? nullptr : templates_.front().docTemplate.get();
}

// The pointer stays valid while the list grows, because the vector moves the unique_ptrs and not
// the documents.
FileDocument* MdiDocManager::Adopt(std::unique_ptr<FileDocument> doc) {
  documents_.push_back(std::move(doc));
  return documents_.back().get();
}

// Builds a frame and hands it to the area, but leaves showing it to the caller, so that a load
// that fails flashes no window. Without a view factory the frame gets an empty widget.
ChildFrame* MdiDocManager::CreateFrame(FileDocument* doc) {
  const TemplateEntry* entry = EntryOf(doc->GetDocTemplate());
  QWidget* view = entry && entry->view ? entry->view(doc) : new QWidget;
  auto* frame = new ChildFrame(this, doc, view);
  frame->setWindowIcon(area_->window()->windowIcon());
  area_->addSubWindow(frame);
  return frame;
}

// Returns the document that shows the file, opened now or before; null for an empty path, without
// a template, or when the load fails. A document may open others during its load; those calls
// nest, and openDepth_ tells them from the outermost one.
Document* MdiDocManager::OpenDocumentFile(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string fullPath = AbsolutePath(path);
  // A file has one window: the one that shows it already comes to the front.
  if (FileDocument* open = FindOpenDocument(fullPath)) {
    std::vector<ChildFrame*> frames = FramesOf(open);
    if (!frames.empty()) {
      if (frames.front()->isMinimized()) frames.front()->showNormal();
      area_->setActiveSubWindow(frames.front());
    }
    return open->AsDocument();
  }
  DocTemplate* docTemplate = TemplateForPath(fullPath);
  if (!docTemplate) return nullptr;
  std::unique_ptr<FileDocument> created = docTemplate->CreateDocument();
  if (!created) return nullptr;
  FileDocument* doc = Adopt(std::move(created));
  // While this is set, PathNameChanged does not report the document's path; the call at the end
  // does so after success.
  opening_ = doc;
  doc->SetPathName(fullPath);
  ChildFrame* frame = CreateFrame(doc);
  // If A opens B during its load, B finishes at depth 1 and its frame waits in the list; A
  // finishes at depth 0, shows its own frame and then B's.
  ++openDepth_;
  const bool opened = doc->OnOpenDocument(fullPath);
  --openDepth_;
  opening_ = nullptr;
  if (!opened) {
    Destroy(doc);
    // The companions did open, so they are shown even though the file that brought them failed.
    if (openDepth_ == 0) ShowCompanionFrames(nullptr);
    return nullptr;
  }
  doc->SetPathName(fullPath);
  frame->setWindowTitle(QString::fromStdString(doc->GetTitle()));
  if (openDepth_ > 0) {
    companionFrames_.emplace_back(frame);
  } else {
    frame->show();
    ShowCompanionFrames(frame);
  }
  if (pathListener_) pathListener_(fullPath, {});
  return doc->AsDocument();
}

namespace {

// The share of the window's area that shows: inside the area and not under a window above it.
double ShownShare(const QMdiArea& area, const QMdiSubWindow& window) {
  // Starts with the part inside the viewport and takes away each visible window above. A window of
  // 200 by 100 with its right half covered gives 10000 / 20000 = 0.5.
  QRegion shown = QRegion(window.geometry()) & QRegion(area.viewport()->rect());
  const QList<QMdiSubWindow*> order = area.subWindowList(QMdiArea::StackingOrder);
  // The stacking order runs from the bottom up, so the windows after this one lie above it.
  for (qsizetype i = order.indexOf(const_cast<QMdiSubWindow*>(&window)) + 1; i < order.size(); ++i)
    if (order[i]->isVisible()) shown -= QRegion(order[i]->geometry());
  double pixels = 0;
  for (const QRect& part : shown) pixels += static_cast<double>(part.width()) * part.height();
  const double whole = static_cast<double>(window.width()) * window.height();
  // A window without area counts as fully shown and is left where it is.
  return whole > 0 ? pixels / whole : 1;
}

// A place for the window beside the front one (right of it, then below, left, above), wholly
// inside the area and over no other window; false when there is none.
bool PlaceBeside(const QMdiArea& area, QMdiSubWindow& window, const QMdiSubWindow& front) {
  const QRect room = area.viewport()->rect();
  const QRect by = front.geometry();
  const QSize size = window.size();
  // QRect::right() is the last column inside: a front window at x 0 and 300 wide has right() 299,
  // so the neighbour starts at 300.
  const QPoint places[] = {{by.right() + 1, by.top()},
                           {by.left(), by.bottom() + 1},
                           {by.left() - size.width(), by.top()},
                           {by.left(), by.top() - size.height()}};
  for (const QPoint& place : places) {
    const QRect rect(place, size);
    // A window larger than the area fits in none of the places, so the function then returns
    // false.
    if (!room.contains(rect)) continue;
    bool free = true;
    for (QMdiSubWindow* other : area.subWindowList())
      if (other != &window && other->isVisible() && other->geometry().intersects(rect))
        free = false;
    if (!free) continue;
    window.move(place);
    return true;
  }
  return false;
}

}  // namespace

// Shows the frames gathered during nested opens, then arranges those that the opened window would
// hide. With null they are just shown.
void MdiDocManager::ShowCompanionFrames(ChildFrame* opened) {
  // Taken out of the member first, so the next open starts with an empty list.
  std::vector<QPointer<ChildFrame>> frames = std::move(companionFrames_);
  companionFrames_.clear();
  std::vector<ChildFrame*> shown;
  for (const QPointer<ChildFrame>& frame : frames) {
    // The pointer is null when the window was destroyed while it waited.
    if (!frame) continue;
    frame->show();
    shown.push_back(frame);
  }
  if (opened == nullptr || shown.empty()) return;
  // The window of the file the user opened is the one in front.
  area_->setActiveSubWindow(opened);
  // A maximized window covers the area, so there is no place beside it.
  if (opened->isMaximized()) return;
  // The windows it brought along opened while it was not shown, so the area placed them as if
  // it were not there: one it hides for the most part goes beside it where there is room;
  // otherwise they are cascaded behind it, each title bar showing above the next window's.
  std::vector<ChildFrame*> hidden;
  for (ChildFrame* frame : shown)
    if (!frame->isMaximized() && ShownShare(*area_, *frame) < 0.5 &&
        !PlaceBeside(*area_, *frame, *opened))
      hidden.push_back(frame);
  if (hidden.empty()) return;
  // A title bar's height: where the window's view starts.
  int step = opened->widget() != nullptr ? opened->widget()->y() : 0;
  if (step <= 0) step = opened->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, opened);
  // With the opened window at (0, 0), a step of 24 and two hidden frames, these go to (0, 0) and
  // (24, 24), and the opened one to (48, 48).
  QPoint place = opened->pos();
  for (ChildFrame* frame : hidden) {
    frame->move(place);
    // Raised in turn, so each lies above the one before and the opened window ends on top.
    frame->raise();
    place += QPoint(step, step);
  }
  opened->move(place);
  opened->raise();
}

// Null when the template is unknown, creates nothing, or OnNewDocument refuses. The path listener
// is not called, as there is no file yet.
Document* MdiDocManager::NewDocument(unsigned templateId) {
  DocTemplate* docTemplate = FindTemplate(templateId);
  if (!docTemplate) return nullptr;
  std::unique_ptr<FileDocument> created = docTemplate->CreateDocument();
  if (!created) return nullptr;
  FileDocument* doc = Adopt(std::move(created));
  // The title is set before the frame is built, because the frame's constructor reads it.
  doc->SetTitle(docTemplate->NextUntitledTitle());
  ChildFrame* frame = CreateFrame(doc);
  if (!doc->OnNewDocument()) {
    Destroy(doc);
    return nullptr;
  }
  frame->setWindowTitle(QString::fromStdString(doc->GetTitle()));
  frame->show();
  return doc->AsDocument();
}

void MdiDocManager::OnFileNew() {
  std::vector<DocTemplate*> choices;
  // A template without a name for File New is not offered here, though NewDocument can still
  // create from it.
  for (DocTemplate* docTemplate : Templates())
    if (!docTemplate->Strings().fileNewName.empty()) choices.push_back(docTemplate);
  if (choices.empty()) return;
  DocTemplate* chosen = choices.front();
  // A single choice needs no question. With more, the chooser hook stands in for the dialog, and
  // null from either cancels.
  if (choices.size() > 1) {
    if (chooser_) {
      chosen = chooser_(choices);
    } else {
      QStringList names;
      for (DocTemplate* docTemplate : choices)
        names << QString::fromStdString(docTemplate->Strings().fileNewName);
      NewTypeDialog dialog(names, area_->window());
      const int row = dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
      chosen = row >= 0 ? choices[static_cast<std::size_t>(row)] : nullptr;
    }
  }
  if (chosen) NewDocument(chosen->ResourceId());
}

void MdiDocManager::OnFileOpen() {
  std::string filters;
  for (DocTemplate* docTemplate : Templates()) {
    const std::string filter = docTemplate->DialogFilter();
    if (filter.empty()) continue;
    // Qt separates the filters with ";;", and the catch-all comes last.
    filters += filter + ";;";
  }
  filters += "All Files (*)";
  std::string path;
  // The hook replaces the file dialog; its first argument is false for opening and true for
  // saving. An empty path means cancelled.
  if (prompt_) {
    path = prompt_(false, {}, filters);
  } else {
    path = QFileDialog::getOpenFileName(area_->window(), "Open", QString(),
                                        QString::fromStdString(filters))
               .toStdString();
  }
  if (!path.empty()) OpenDocumentFile(path);
}

bool MdiDocManager::SaveDocument(Document* target, bool askForName) {
  // The cast gives null for a null target or another kind of document, and the result is then
  // false.
  auto* doc = dynamic_cast<FileDocument*>(target);
  return doc && Save(doc, askForName, {});
}

bool MdiDocManager::SaveDocumentAs(Document* target, const std::string& proposed) {
  auto* doc = dynamic_cast<FileDocument*>(target);
  return doc && Save(doc, true, proposed);
}

// Asks for a name when told to or when the document has none, then writes. False means cancelled,
// refused or failed; the document keeps its former path unless OnSaveDocument itself changes it.
bool MdiDocManager::Save(FileDocument* doc, bool askForName, const std::string& proposed) {
  std::string path = doc->GetPathName();
  if (askForName || path.empty()) {
    const std::string filter =
        doc->GetDocTemplate() ? doc->GetDocTemplate()->DialogFilter() : std::string();
    // A proposed name comes first, then the current path, then the title. Only the title gets the
    // extension here: "Text1" with ".txt" is offered as "Text1.txt".
    std::string suggested = !proposed.empty() ? proposed : path.empty() ? doc->GetTitle() : path;
    if (proposed.empty() && path.empty() && doc->GetDocTemplate())
      suggested += doc->GetDocTemplate()->Strings().filterExt;
    if (prompt_) {
      path = prompt_(true, suggested, filter);
    } else {
      path = QFileDialog::getSaveFileName(area_->window(), "Save As",
                                          QString::fromStdString(suggested),
                                          QString::fromStdString(filter))
                 .toStdString();
    }
    if (path.empty()) return false;
    // The path is made absolute and given its extension before the check below, so the check sees
    // the name that will be written.
    path = AbsolutePath(path);
    if (doc->GetDocTemplate())
      path = WithExtension(path, doc->GetDocTemplate()->Strings().filterExt);
    // A file has one window: another window's file is not taken over under its feet.
    if (DocumentShowing(path, doc->AsDocument()) != nullptr) {
      ShowMessageBox(OpenElsewhereText(path), kMbOk | kMbIconExclamation);
      return false;
    }
  }
  if (!doc->OnSaveDocument(path)) return false;
  // Set after the write succeeded, and skipped when OnSaveDocument has already done it.
  if (path != doc->GetPathName()) doc->SetPathName(path);
  return true;
}

// Retitles the windows and tells the path listener about the new file. The listener is not called
// for an empty or unchanged path, for a document still loading, or for one this manager does not
// own.
void MdiDocManager::PathNameChanged(Document* target, const std::string& former) {
  auto* doc = dynamic_cast<FileDocument*>(target);
  if (!doc) return;
  for (ChildFrame* frame : FramesOf(doc))
    frame->setWindowTitle(QString::fromStdString(doc->GetTitle()));
  // The recent-file list names the file the window shows; a document still being opened is
  // reported once it has opened.
  const std::string& path = doc->GetPathName();
  if (!pathListener_ || path.empty() || path == former || doc == opening_ || !IsManaged(doc))
    return;
  // The former path is passed along only if the document still shows that file as well; otherwise
  // the listener gets an empty one.
  const bool stillShown = !former.empty() && doc->ShowsFile(CanonicalPath(former));
  pathListener_(path, stillShown ? former : std::string());
}

// Both this and FindOpenDocument compare canonical paths, so different spellings of one file meet.
// The except argument may be null, which leaves no document out.
Document* MdiDocManager::DocumentShowing(const std::string& path, const Document* except) const {
  const std::string canonical = CanonicalPath(path);
  for (const auto& doc : documents_)
    if (doc->AsDocument() != except && doc->ShowsFile(canonical)) return doc->AsDocument();
  return nullptr;
}

bool MdiDocManager::IsManaged(const FileDocument* doc) const {
  return std::any_of(documents_.begin(), documents_.end(),
                     [doc](const auto& owned) { return owned.get() == doc; });
}

// Closes without asking; callers that must ask use SaveModified first. A document the manager does
// not own is ignored.
void MdiDocManager::CloseDocument(Document* target) {
  auto* doc = dynamic_cast<FileDocument*>(target);
  if (!doc) return;
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [doc](const auto& owned) { return owned.get() == doc; });
  if (it == documents_.end()) return;
  // Called while the windows and views still exist; Destroy removes them next.
  doc->OnCloseDocument();
  Destroy(doc);
}

void MdiDocManager::Destroy(FileDocument* doc) {
  // FramesOf returns a list of its own, so deleting frames does not disturb the loop.
  for (ChildFrame* frame : FramesOf(doc)) {
    frame->CloseQuietly();
    // Closing deletes later; the view must not outlive its document.
    delete frame;
  }
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [doc](const auto& owned) { return owned.get() == doc; });
  if (it == documents_.end()) return;
  // Moved out first, so the document's destructor runs when the list no longer holds it and a call
  // back into the manager finds a consistent list.
  std::unique_ptr<FileDocument> owned = std::move(*it);
  documents_.erase(it);
}

// True lets the window close. While the document has other windows, just this one goes; for the
// last window the user may refuse, and otherwise the document ends with it.
bool MdiDocManager::FrameClosing(ChildFrame* frame) {
  FileDocument* doc = frame->Document();
  if (FramesOf(doc).size() > 1) return true;
  if (!doc->SaveModified()) return false;
  doc->OnCloseDocument();
  // The frame is closing already; its view must go before the document does.
  QWidget* view = frame->widget();
  // Takes the view out of the frame before deleting it, so the frame keeps no pointer to it.
  frame->setWidget(nullptr);
  delete view;
  // The frame itself lives until the event loop deletes it, so it must let go of the document that
  // is destroyed below.
  frame->DetachDocument();
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [doc](const auto& owned) { return owned.get() == doc; });
  if (it != documents_.end()) {
    std::unique_ptr<FileDocument> owned = std::move(*it);
    documents_.erase(it);
  }
  return true;
}

// Stops at the first refusal and closes nothing; documents handled before that stay saved. It
// walks a copy of the list, so a change to the list does not break the loop.
bool MdiDocManager::SaveAllModified() {
  for (FileDocument* doc : Documents())
    if (!doc->SaveModified()) return false;
  return true;
}

// Closes from the newest back. CloseDocument takes the document off the list, which is what ends
// the loop.
void MdiDocManager::CloseAllDocuments() {
  while (!documents_.empty()) CloseDocument(documents_.back()->AsDocument());
}

std::vector<FileDocument*> MdiDocManager::Documents() const {
  std::vector<FileDocument*> list;
  for (const auto& doc : documents_) list.push_back(doc.get());
  return list;
}

FileDocument* MdiDocManager::FindOpenDocument(const std::string& path) const {
  const std::string canonical = CanonicalPath(path);
  for (const auto& doc : documents_)
    if (doc->ShowsFile(canonical)) return doc.get();
  return nullptr;
}

// Null when no window is active or when the active one is not a ChildFrame.
ChildFrame* MdiDocManager::ActiveFrame() const {
  return qobject_cast<ChildFrame*>(area_->activeSubWindow());
}

FileDocument* MdiDocManager::ActiveDocument() const {
  ChildFrame* frame = ActiveFrame();
  return frame ? frame->Document() : nullptr;
}

std::vector<ChildFrame*> MdiDocManager::FramesOf(const FileDocument* doc) const {
  std::vector<ChildFrame*> frames;
  for (QMdiSubWindow* window : area_->subWindowList()) {
    auto* frame = qobject_cast<ChildFrame*>(window);
    if (frame && frame->Document() == doc) frames.push_back(frame);
  }
  return frames;
}

// Adds another window on the same document. Closing either one later asks nothing, as FrameClosing
// still finds the other.
void MdiDocManager::NewWindowOnActive() {
  FileDocument* doc = ActiveDocument();
  if (!doc) return;
  ChildFrame* frame = CreateFrame(doc);
  frame->setWindowTitle(QString::fromStdString(doc->GetTitle()));
  frame->show();
}

// Commands reach the view first, then its document, then the file commands; without an active
// window the chain is empty. An entry is null when the view or document is no CommandTarget, so
// code that walks the chain must expect nulls.
std::vector<CommandTarget*> MdiDocManager::DocumentChain() const {
  std::vector<CommandTarget*> chain;
  if (ChildFrame* frame = ActiveFrame()) {
    chain.push_back(dynamic_cast<CommandTarget*>(frame->ViewWidget()));
    chain.push_back(dynamic_cast<CommandTarget*>(frame->Document()));
    chain.push_back(const_cast<CommandTarget*>(&fileCommands_));
  }
  return chain;
}

}  // namespace platform
