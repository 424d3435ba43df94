// The oscilloscope window in the program: its template makes the document and the window, the
// window carries the Scope, Mode and Action menus, the simulation commands reach the
// microcomputer document from it, and a third oscilloscope is refused.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <QMenu>
#include <QMenuBar>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "iodevices/scope_doc.h"
#include "iodevices/scope_view.h"
#include "output/document_registry.h"
#include "platform/widgets/strip_chart_widget.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

using ScopeWindow = AppFixture;

// The order of the steps matters: the first scope is checked while no microcomputer document
// exists, the same commands are queried again once one does, and the third scope is requested only
// when two are open.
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
  // Opening another scope after the microcomputer window means the queries and the reset below
  // start from a scope window, so they pass only if the commands are forwarded to the
  // microcomputer document.
  platform::Document* second = app_->DocManager()->NewDocument(kIdrScopeType);
  ASSERT_NE(second, nullptr);
  for (unsigned id : {cmd::kScopeAttach, cmd::kScopeProperties, cmd::kReset, cmd::kRunMode})
    EXPECT_TRUE(Query(id).IsEnabled()) << id;
  EXPECT_TRUE(Execute(cmd::kReset));
  SavePicture(app_->MainFrame(), "scope_window_in_frame");

  // The capture has to exist before the refused call, and starting it this late keeps earlier
  // boxes out of the count of one.
  platform::CapturedMessageBoxes boxes;
  EXPECT_EQ(app_->DocManager()->NewDocument(kIdrScopeType), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Only two oscilloscopes can be open at a time!");
}

TEST_F(ScopeWindow, AnOpenedFileIsShown) {
  Start();
  ScopeChannels channels = DefaultScopeChannels();
  // Only channel 1 departs from the defaults; its legend on the chart is checked below.
  channels[1] = {"PT1", 0xAE, 0x02, kScopeColors[5], 1};
  ScopeSettings settings;
  settings.range = 6.0;
  settings.offset = 2.0;
  settings.analogMode = 0;
  settings.samplePeriod = 50;
  settings.panWrap = 1;
  settings.running = 0;
  const std::string path = (std::filesystem::current_path() / "shown.SCP").string();
  {
    const std::vector<std::uint8_t> bytes = EncodeScopeFile(channels, settings);
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the document is opened from it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A dynamic_cast of null gives null, so the one assertion below catches both a failed open and a
  // document of another type.
  auto* doc = dynamic_cast<CScopeDoc*>(app_->DocManager()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<CScopeView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Controls(), (ScopeControls{false, false, false, 6.0, 2.0, 5}));
  // The offset is the middle of the chart and the range its full height: 2.0 + 6.0 / 2 = 5.0 at
  // the top, 2.0 - 6.0 / 2 = -1.0 at the bottom.
  EXPECT_EQ(view->Chart()->Top(), 5.0);
  EXPECT_EQ(view->Chart()->Bottom(), -1.0);
  EXPECT_TRUE(view->Chart()->GetTrace(1).legendShown);
  EXPECT_EQ(GetScopeSamplePeriod(0), 50u);
  // Carrying the loaded values into the controls and the chart must not count as an edit.
  EXPECT_FALSE(doc->IsModified());
  std::filesystem::remove(path);
}

}  // namespace
