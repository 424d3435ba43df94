// The program's main window: a multiple-document frame with the main toolbar, the status bar,
// the menus of the active window's document type and the shortcut keys.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/widgets/command_tables.h"

class QLabel;
class QMdiArea;
class QMenu;
class QMimeData;
class QToolBar;

namespace platform {
class IniProfile;
class MdiDocManager;
}  // namespace platform

inline constexpr const char* kMainToolbarTitle = "Main Toolbar";
inline constexpr const char* kBarSettingsName = "BarSettings";
inline constexpr unsigned kToolbarBarId = 59392;    // the framework's toolbar id
inline constexpr unsigned kStatusBarBarId = 59393;  // the framework's status bar id

class CMainFrame : public QMainWindow, public platform::CommandTarget {
  Q_OBJECT
 public:
  // The chain after the document's targets (the frame itself comes first in it, then these).
  using OuterChain = std::function<std::vector<platform::CommandTarget*>()>;
  // The recent-file list as it stands, most recent first.
  using RecentFiles = std::function<std::vector<std::string>()>;

  CMainFrame(platform::IniProfile* profile, OuterChain outer, RecentFiles recent,
             QWidget* parent = nullptr);
  ~CMainFrame() override;

  platform::MdiDocManager* DocManager() const { return docManager_; }
  platform::CommandBinder* Binder() const { return binder_; }
  QToolBar* Toolbar() const { return toolbar_; }
  QLabel* Pane(unsigned id) const;

  // The full command chain: active view, its document, document file commands, this frame,
  // then the outer chain (the application).
  std::vector<platform::CommandTarget*> CommandChain() const;

  // Shows the menus of a document type (resource id); the frame's own menus for 0.
  void ShowMenusOf(unsigned resourceId);
  unsigned MenuResource() const { return menuResource_; }
  // The menu of the menu bar with that title ("&Help"); null when there is none.
  QMenu* FindMenu(const QString& title) const;
  // Runs the update handlers of the toolbar (at idle) and of every menu.
  void UpdateToolbar();
  void UpdateMenus();
  // The Caps Lock and Num Lock panes from the keyboard (empty where it cannot be read).
  void UpdateLockPanes();
  // The local files of dropped data.
  static std::vector<std::string> DroppedFiles(const QMimeData* data);

  // Called when the frame is asked to close: false keeps it open. Set by the application.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
  // Writes the bar state under "BarSettings".
  void SaveBarState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Files dropped on the window open as if chosen in File/Open.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void OnCreate();
  void ChildActivated();
  void RefreshRecentFiles(QMenu* fileMenu);

  platform::IniProfile* profile_;
  OuterChain outer_;
  RecentFiles recent_;
  QMdiArea* mdiArea_;
  platform::MdiDocManager* docManager_;
  platform::CommandBinder* binder_;
  QToolBar* toolbar_ = nullptr;
  std::vector<std::pair<unsigned, QLabel*>> panes_;
  unsigned menuResource_ = ~0u;
  std::function<bool()> closeQuery_;
};
