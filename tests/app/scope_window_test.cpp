// The oscilloscope window in the program: its template makes the document and the window, the
// window carries the Scope, Mode and Action menus, the simulation commands reach the
// microcomputer document from it, and a third oscilloscope is refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "iodevices/scope_doc.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

class ScopeWindow : public AppFixture {
 protected:
  platform::CommandUpdate Query(unsigned id) { return app_->MainFrame()->Binder()->Query(id); }
  bool Execute(unsigned id) { return app_->MainFrame()->Binder()->Execute(id); }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* action : app_->MainFrame()->menuBar()->actions()) titles << action->text();
    return titles;
  }
};

TEST_F(ScopeWindow, MenusForwardingAndTheLimitOfTwo) {
  Start();
  platform::Document* scope = app_->DocManager()->NewDocument(kIdrScopeType);
  ASSERT_NE(dynamic_cast<CScopeDoc*>(scope), nullptr);
  EXPECT_EQ(IsScopeSlotOccupied(0), 1u);
  EXPECT_EQ(app_->MainFrame()->MenuResource(), kIdrScopeWindowType);
  EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&View", "&Window", "&Scope", "&Mode", "&Action",
                                       "&Help"}));
  // Without a microcomputer window the Scope menu and the simulation commands are disabled.
  for (unsigned id : {cmd::kScopeAttach, cmd::kScopeProperties, cmd::kStep, cmd::kReset})
    EXPECT_FALSE(Query(id).IsEnabled()) << id;
  EXPECT_FALSE(Query(cmd::kFilePrint).IsEnabled());

  platform::Document* uc = app_->DocManager()->NewDocument(kIdrUcType);
  ASSERT_NE(uc, nullptr);
  ASSERT_EQ(GetUCDoc(), uc);
  platform::Document* second = app_->DocManager()->NewDocument(kIdrScopeType);
  ASSERT_NE(second, nullptr);
  for (unsigned id : {cmd::kScopeAttach, cmd::kScopeProperties, cmd::kReset, cmd::kRunMode})
    EXPECT_TRUE(Query(id).IsEnabled()) << id;
  EXPECT_TRUE(Execute(cmd::kReset));
  SavePicture(app_->MainFrame(), "scope_window_in_frame");

  platform::CapturedMessageBoxes boxes;
  EXPECT_EQ(app_->DocManager()->NewDocument(kIdrScopeType), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Only two oscilloscopes can be open at a time!");
}

}  // namespace
