// The Window menu and File/Open as a user meets them: the menu lists the open document windows
// (numbered, the active one checked) and choosing one brings it forward, hidden or covered;
// Tile and Cascade of many windows keep the main window on the screen; File/Open offers the
// sources. Pictures of the menu and of seven tiled windows.
#include "platform/widgets/window_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

class WindowMenu : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }
  QMenu* Menu() {
    QMenu* menu = Frame()->FindMenu("&Window");
    EXPECT_NE(menu, nullptr);
    if (menu) Frame()->UpdateMenus();
    return menu;
  }
  // The texts of the menu's list entries, the checked one marked with a '*'.
  QStringList Entries() {
    QStringList entries;
    bool list = false;
    for (QAction* action : Menu()->actions()) {
      if (action->isSeparator()) {
        list = true;
        continue;
      }
      if (list) entries << action->text() + (action->isChecked() ? "*" : "");
    }
    return entries;
  }
  QAction* Entry(const QString& text) {
    for (QAction* action : Menu()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  // Sources lab1.asm to labN.asm opened; the log and listing windows are open from the start.
  void OpenSources(int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string path = (dir_ / ("lab" + std::to_string(i) + ".asm")).string();
      std::ofstream(path, std::ios::binary) << "        org  $0800\n";
      ASSERT_NE(Manager()->OpenDocumentFile(path), nullptr);
    }
    Pump();
  }
  QMdiSubWindow* WindowTitled(const QString& title) {
    for (QMdiSubWindow* window : Manager()->Area()->subWindowList())
      if (window->windowTitle() == title) return window;
    return nullptr;
  }
};

TEST_F(WindowMenu, ListsTheWindowsNumberedWithTheActiveOneChecked) {
  Start();
  Frame()->showNormal();
  Frame()->resize(900, 640);
  OpenSources(3);
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  Pump();
  const QStringList entries = Entries();
  ASSERT_EQ(entries.size(), 6) << entries.join(", ").toStdString();
  EXPECT_EQ(entries[2], "&3 lab1.asm");
  EXPECT_EQ(entries[4], "&5 lab3.asm");
  EXPECT_TRUE(entries[5].startsWith("&6 ")) << entries[5].toStdString();
  EXPECT_TRUE(entries[5].endsWith("*")) << "the new window is the active one";
  // Choosing an entry activates its window.
  Entry("&3 lab1.asm")->trigger();
  Pump();
  EXPECT_EQ(Manager()->Area()->activeSubWindow(), WindowTitled("lab1.asm"));
  EXPECT_EQ(Entries()[2], "&3 lab1.asm*");
  Menu()->adjustSize();
  SavePicture(Menu(), "window_menu_list");
  SavePicture(Frame(), "window_menu_frame");
  // A hidden window is still listed, and choosing it shows it again.
  QMdiSubWindow* hidden = WindowTitled("lab2.asm");
  hidden->hide();
  Pump();
  Entry("&4 lab2.asm")->trigger();
  Pump();
  EXPECT_TRUE(hidden->isVisible());
  EXPECT_EQ(Manager()->Area()->activeSubWindow(), hidden);
  // A minimised one comes back in its size.
  QMdiSubWindow* small = WindowTitled("lab3.asm");
  small->showMinimized();
  Pump();
  Entry("&5 lab3.asm")->trigger();
  Pump();
  EXPECT_FALSE(small->isMinimized());
  EXPECT_EQ(Manager()->Area()->activeSubWindow(), small);
  // One dragged out of the area comes back into it.
  small->move(5000, 5000);
  Entry("&5 lab3.asm")->trigger();
  Pump();
  EXPECT_TRUE(Manager()->Area()->viewport()->rect().intersects(small->geometry()));
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(WindowMenu, MoreThanNineWindowsEndWithMoreWindows) {
  Start();
  OpenSources(9);
  const QStringList entries = Entries();
  ASSERT_EQ(entries.size(), platform::kListedWindows + 1);
  EXPECT_TRUE(entries[8].startsWith("&9 "));
  EXPECT_EQ(entries.last(), platform::kMoreWindowsText);
}

TEST_F(WindowMenu, ATitleWithAnAmpersandShowsIt) {
  Start();
  const std::string path = (dir_ / "r&d.asm").string();
  std::ofstream(path, std::ios::binary) << "        nop\n";
  ASSERT_NE(Manager()->OpenDocumentFile(path), nullptr);
  EXPECT_TRUE(Entries().contains("&3 r&&d.asm*")) << Entries().join(", ").toStdString();
}

TEST_F(WindowMenu, WithoutWindowsTheMenuHasNoList) {
  Start();
  for (platform::FileDocument* doc : Manager()->Documents())
    Manager()->CloseDocument(doc->AsDocument());
  Frame()->ShowMenusOf(kIdrProgramType);
  EXPECT_TRUE(Entries().isEmpty());
}

// Seven windows tiled, then cascaded (the oscilloscope's is the widest that its controls allow):
// the main window keeps its size and stays on the screen; what does not fit is reached by
// scrolling.
TEST_F(WindowMenu, TileAndCascadeKeepTheMainWindowOnTheScreen) {
  Start();
  const QRect screen = Frame()->screen()->availableGeometry();
  Frame()->showNormal();
  Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
  Pump();
  const QSize before = Frame()->size();
  for (unsigned type : {kIdrUcType, kIdrIoType, kIdrStackType, kIdrPlotType, kIdrScopeType})
    ASSERT_NE(Manager()->NewDocument(type), nullptr) << type;
  Pump();
  ASSERT_EQ(Manager()->Area()->subWindowList().size(), 7);
  for (unsigned command : {cmd::kWindowTile, cmd::kWindowCascade, cmd::kWindowTile}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(Execute(command));
    Pump();
    EXPECT_EQ(Frame()->size().width(), before.width());
    EXPECT_EQ(Frame()->size().height(), before.height());
    EXPECT_TRUE(screen.contains(Frame()->frameGeometry()))
        << Frame()->frameGeometry().width() << "x" << Frame()->frameGeometry().height();
  }
  // Tiled, the windows lie side by side in three columns at their smallest readable size;
  // the area scrolls to those beyond its edges.
  ASSERT_TRUE(Execute(cmd::kWindowTile));
  Pump();
  std::set<int> columns;
  for (QMdiSubWindow* window : Manager()->Area()->subWindowList()) {
    columns.insert(window->x());
    for (QMdiSubWindow* other : Manager()->Area()->subWindowList())
      EXPECT_TRUE(other == window || !other->geometry().intersects(window->geometry()))
          << window->windowTitle().toStdString() << " " << other->windowTitle().toStdString();
  }
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_TRUE(Manager()->Area()->horizontalScrollBar()->isVisible());
  SavePicture(Frame(), "window_tile_seven");
  EXPECT_TRUE(boxes_->shown.empty());
}

// File/Open's first filter lists the sources beside the program files.
TEST_F(WindowMenu, FileOpenOffersTheSourcesBesideTheProgramFiles) {
  Start();
  std::string filters;
  Manager()->SetFileNamePrompt([&](bool, const std::string&, const std::string& offered) {
    filters = offered;
    return std::string();
  });
  ASSERT_TRUE(Execute(cmd::kFileOpen));
  EXPECT_EQ(filters.substr(0, filters.find(";;")), "Program Files (*.rtf *.RTF *.asm *.ASM)");
  EXPECT_NE(filters.find("Microcomputer Files (*.uc *.UC)"), std::string::npos) << filters;
}

}  // namespace
