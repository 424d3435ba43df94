/*
 * Builds the main window around an MDI area and ties the document manager, the command binder and
 * the menu tables together. The frame registers handlers for its own commands, and the binder gets
 * the current targets from CommandChain, which starts with the active document's. When another
 * subwindow is activated, ChildActivated has ShowMenusOf swap the menu bar for that document
 * type's. The constructor registers handlers and connects signals before OnCreate builds the
 * toolbar, panes, keys and first menus. Closing asks the close query first, then saves the bar
 * state and closes the documents.
 */
#include "app/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include "app/artwork.h"
#include "app/keyboard_locks.h"
#include "app/menu_tables.h"
#include "app/splash_window.h"
#include "platform/command_ids.h"
#include "platform/help_topics.h"
#include "platform/ini_profile.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/window_menu.h"

namespace {
// Marks the actions that RefreshRecentFiles adds, so that its next run can remove them and leave
// the placeholder from the menu table in place.
constexpr const char* kMruExtraProperty = "murgoMruExtra";
}

// Members are initialised in the order the header declares them, so mdiArea_ exists before
// docManager_ takes it. The binder gets a function and not a list, because the chain changes with
// the active document and has to be built anew when it is asked for.
CMainFrame::CMainFrame(platform::IniProfile* profile, OuterChain outer, RecentFiles recent,
                       QWidget* parent)
    : QMainWindow(parent),
      profile_(profile),
      outer_(std::move(outer)),
      recent_(std::move(recent)),
      mdiArea_(new platform::DocumentArea(this)),
      docManager_(new platform::MdiDocManager(mdiArea_)),
      binder_(new platform::CommandBinder([this] { return CommandChain(); }, this)) {
  setCentralWidget(mdiArea_);
  // Windows that do not fit (Window/Tile of more than the area holds at their smallest, one
  // dragged away) are reached by scrolling: the document area never makes the main window grow.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWindowIcon(ProgramIcon());
  binder_->SetPrompts(CommandPrompts());
  binder_->SetIconProvider(ToolbarIcon);

  AddCommand(
      cmd::kViewToolbar, [this](unsigned) { toolbar_->setVisible(!toolbar_->isVisible()); },
      [this](platform::CommandUpdate& u) {
        u.Enable();
        u.SetCheck(!toolbar_->isHidden());
      });
  AddCommand(
      cmd::kViewStatusBar, [this](unsigned) { statusBar()->setVisible(!statusBar()->isVisible()); },
      [this](platform::CommandUpdate& u) {
        u.Enable();
        u.SetCheck(!statusBar()->isHidden());
      });
  AddCommand(cmd::kWindowCascade, [this](unsigned) { mdiArea_->cascadeSubWindows(); });
  AddCommand(cmd::kWindowTile, [this](unsigned) { mdiArea_->tileSubWindows(); });
  AddCommand(cmd::kWindowArrange, [this](unsigned) { mdiArea_->tileSubWindows(); });
  AddCommand(cmd::kHelpFinder, [](unsigned) { platform::ShowHelpContents(); });
  AddCommand(cmd::kDefaultHelp, [](unsigned) { platform::ShowHelpContents(); });
  AddCommand(cmd::kHelp, [](unsigned) { platform::ShowHelpContents(); });
  AddCommand(cmd::kContextHelp, [](unsigned) { QWhatsThis::enterWhatsThisMode(); });

  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { ChildActivated(); });
  connect(binder_, &platform::CommandBinder::PromptChanged, this,
          [this](const QString& prompt) { statusBar()->showMessage(prompt); });
  // This comes last, since the toolbar, keys and menus are built through binder_ with the
  // handlers, prompts and icons set above.
  OnCreate();
}

// The manager goes while mdiArea_ still exists, as Qt deletes the child widgets later, in the base
// destructor. The null then makes CommandChain and ChildActivated pass over the documents.
CMainFrame::~CMainFrame() {
  delete docManager_;
  docManager_ = nullptr;
}

void CMainFrame::OnCreate() {
  toolbar_ = addToolBar(kMainToolbarTitle);
  toolbar_->setObjectName("MainToolbar");
  toolbar_->setWindowTitle(kMainToolbarTitle);
  toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
  toolbar_->setIconSize(QSize(22, 22));
  binder_->BuildToolbar(toolbar_, MainToolbarTable());

  // Panes: message, instruction description (300 px), caret line, Caps Lock, Num Lock.
  statusBar()->showMessage("Ready");
  const struct {
    unsigned id;
    const char* text;
    int width;
  } panes[] = {{cmd::kIndicatorOpcodeHelp, " ", 300},
               {cmd::kIndicatorLine, "Line 00000", 0},
               {cmd::kIndicatorCaps, "", 32},
               {cmd::kIndicatorNum, "", 32}};
  // A width of 0 leaves the pane as wide as its content asks. Each label is kept with its id in
  // panes_, where Pane looks it up; the status bar owns the label.
  for (const auto& pane : panes) {
    auto* label = new QLabel(pane.text);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (pane.width) label->setFixedWidth(pane.width);
    statusBar()->addPermanentWidget(label);
    panes_.emplace_back(pane.id, label);
  }

  binder_->BuildAccelerators(this, AcceleratorTable());
  // menuResource_ starts at ~0u, so this first call gets past the test for an unchanged id and
  // builds the frame's menus.
  ShowMenusOf(0);
  resize(1024, 720);
  CSplashWindow::ShowSplash(this);
}

QLabel* CMainFrame::Pane(unsigned id) const {
  for (const auto& [paneId, label] : panes_)
    if (paneId == id) return label;
  return nullptr;
}

std::vector<platform::CommandTarget*> CMainFrame::CommandChain() const {
  std::vector<platform::CommandTarget*> chain;
  if (docManager_) chain = docManager_->DocumentChain();
  // The frame is in the chain even with no manager and no outer chain. The cast is needed because
  // this method is const while the chain holds non-const targets.
  chain.push_back(const_cast<CMainFrame*>(this));
  if (outer_)
    for (platform::CommandTarget* target : outer_()) chain.push_back(target);
  return chain;
}

void CMainFrame::ShowMenusOf(unsigned resourceId) {
  // Going from one window to another of the same type (129 to 129) stops here and keeps the menu
  // bar; going from 129 to 130 rebuilds it.
  if (resourceId == menuResource_) return;
  menuResource_ = resourceId;
  // Every registered type has its menus (a test holds the tables to that); should one lack
  // them, the frame's menus still let the user reach File and Help.
  std::span<const platform::MenuSpec> menus = MenuTable(resourceId);
  if (menus.empty()) menus = MenuTable(0);
  binder_->BuildMenuBar(menuBar(), menus);
  // FindMenu compares the whole title with its ampersand, so a title changed in the tables but not
  // here would end the refresh without any error.
  if (QMenu* file = FindMenu("&File")) {
    connect(file, &QMenu::aboutToShow, this, [this, file] { RefreshRecentFiles(file); });
    RefreshRecentFiles(file);
  }
  // The frame's own menus have no Window menu, so this step is skipped for them.
  if (QMenu* window = FindMenu("&Window")) {
    connect(window, &QMenu::aboutToShow, this,
            [this, window] { platform::RefreshWindowList(window, mdiArea_); });
    platform::RefreshWindowList(window, mdiArea_);
  }
}

QMenu* CMainFrame::FindMenu(const QString& title) const {
  for (QAction* action : menuBar()->actions())
    if (action->menu() && action->text() == title) return action->menu();
  return nullptr;
}

void CMainFrame::ChildActivated() {
  if (!docManager_) return;
  platform::FileDocument* doc = docManager_->ActiveDocument();
  // No active document, or one without a template, leads to id 0 and so to the frame's own menus.
  platform::DocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
  ShowMenusOf(docTemplate ? docTemplate->ResourceId() : 0);
}

void CMainFrame::RefreshRecentFiles(QMenu* fileMenu) {
  QAction* placeholder = nullptr;
  // actions() returns a copy of the list, so the loop may remove actions from the menu.
  // deleteLater keeps a removed action alive until control is back in the event loop, in case its
  // own signal is still being handled.
  for (QAction* action : fileMenu->actions()) {
    if (action->property(kMruExtraProperty).toBool()) {
      fileMenu->removeAction(action);
      action->deleteLater();
    } else if (platform::CommandIdOf(action) == cmd::kFileMruFirst) {
      placeholder = action;
    }
  }
  if (!placeholder) return;
  const std::vector<std::string> files = recent_ ? recent_() : std::vector<std::string>();
  if (files.empty()) {
    // The placeholder stays in the menu, greyed out, so that a later refresh finds it again by its
    // command id.
    placeholder->setText("Recent File");
    placeholder->setEnabled(false);
    return;
  }
  placeholder->setText(QString("&1 %1").arg(QString::fromStdString(files[0])));
  placeholder->setEnabled(true);
  QAction* before = nullptr;
  const QList<QAction*> actions = fileMenu->actions();
  const int at = actions.indexOf(placeholder);
  if (at + 1 < actions.size()) before = actions[at + 1];
  // With files a, b and c, the placeholder shows a as number 1, b gets kFileMruFirst + 1 and c
  // gets kFileMruFirst + 2. Each is inserted before the same action, which keeps them in list
  // order; a null "before" appends at the end. Files whose id would pass kFileMruLast are left
  // out.
  for (std::size_t i = 1; i < files.size() && cmd::kFileMruFirst + i <= cmd::kFileMruLast; ++i) {
    const unsigned id = cmd::kFileMruFirst + static_cast<unsigned>(i);
    auto* action =
        new QAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])), fileMenu);
    action->setProperty(kMruExtraProperty, true);
    connect(action, &QAction::triggered, this, [this, id] { binder_->Execute(id); });
    fileMenu->insertAction(before, action);
  }
}

void CMainFrame::UpdateToolbar() {
  if (toolbar_) binder_->UpdateToolbar(toolbar_);
  UpdateLockPanes();
}

void CMainFrame::UpdateLockPanes() {
  const std::optional<KeyboardLocks> locks = ReadKeyboardLocks();
  // true stands for the Caps Lock pane and false for Num Lock. When the locks cannot be read, both
  // panes are cleared and do not keep an old state.
  for (const bool caps : {true, false}) {
    QLabel* pane = Pane(caps ? cmd::kIndicatorCaps : cmd::kIndicatorNum);
    const QString text = locks ? QString::fromStdString(LockPaneText(*locks, caps)) : QString();
    if (pane && pane->text() != text) pane->setText(text);
  }
}

// Qt delivers the later drop only if the drag was accepted, so data without local files is turned
// away here.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (files.empty() || !docManager_) return;
  event->acceptProposedAction();
  activateWindow();
  // Each file opens as if chosen in File/Open.
  for (const std::string& path : files) docManager_->OpenDocumentFile(path);
}

std::vector<std::string> CMainFrame::DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  // A name written a%FF.txt keeps the single byte FF. An address with host "server" and path
  // /share/a.txt becomes //server/share/a.txt.
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    // The name's bytes from the address's own %-escapes: a name that is no UTF-8 stays its
    // file's name (toLocalFile would put U+FFFD in its place).
    if (url.host().isEmpty())
      files.push_back(
          QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    else
      files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

void CMainFrame::UpdateMenus() {
  for (QAction* action : menuBar()->actions())
    if (action->menu()) binder_->UpdateMenu(action->menu());
  // This follows UpdateMenu, so the text and enabled state taken from the recent-file list are the
  // last ones set on the placeholder.
  if (QMenu* file = FindMenu("&File")) RefreshRecentFiles(file);
  if (QMenu* window = FindMenu("&Window")) platform::RefreshWindowList(window, mdiArea_);
}

void CMainFrame::SaveBarState() {
  if (!profile_) return;
  const std::string base = kBarSettingsName;
  // isHidden tells whether the bar itself was hidden. isVisible is also false while the frame is
  // not shown, and would then record a bar in use as hidden.
  const struct {
    unsigned id;
    bool visible;
  } bars[] = {{kToolbarBarId, toolbar_ && !toolbar_->isHidden()},
              {kStatusBarBarId, !statusBar()->isHidden()}};
  int index = 0;
  for (const auto& bar : bars) {
    // Gives BarSettings-Bar0 for the toolbar and BarSettings-Bar1 for the status bar; index ends
    // at 2, the count written to BarSettings-Summary.
    const std::string section = base + "-Bar" + std::to_string(index++);
    profile_->WriteProfileInt(section, "BarID", static_cast<int>(bar.id));
    profile_->WriteProfileInt(section, "Visible", bar.visible ? 1 : 0);
  }
  profile_->WriteProfileInt(base + "-Summary", "Bars", index);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A refused close returns before anything is saved or closed. With no query set, the close goes
  // ahead.
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  SaveBarState();
  if (docManager_) docManager_->CloseAllDocuments();
  event->accept();
  // Help windows go with the main window, so that the program ends now.
  platform::CloseHelpWindows();
}
