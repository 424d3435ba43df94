// The plot window in the program: its template makes the document and the window, the
// simulation commands reach the microcomputer document from it, its pen commands and printing
// are its own, and a fifth plot is refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_file.h"
#include "iodevices/plot_doc.h"
#include "iodevices/plot_file.h"
#include "iodevices/plot_view.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

using PlotWindow = AppFixture;

TEST_F(PlotWindow, ForwardsTheSimulationCommandsAndKeepsItsPen) {
  Start();
  auto* plot = dynamic_cast<CPlotDoc*>(app_->DocManager()->NewDocument(kIdrPlotType));
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(dynamic_cast<CPlotView*>(ActivateWindowOf(plot)), nullptr);
  EXPECT_EQ(GetFirstPlotDoc(), plot);
  EXPECT_EQ(app_->MainFrame()->MenuResource(), kIdrPlotWindowType);
  EXPECT_EQ(MenuTitles(),
            (QStringList{"&File", "&View", "&Window", "&Mode", "&Action", "&Help"}));
  // Without a microcomputer window the simulation commands are disabled.
  for (unsigned id : {cmd::kStep, cmd::kReset, cmd::kGo, cmd::kRunMode})
    EXPECT_FALSE(Query(id).IsEnabled()) << id;
  EXPECT_TRUE(Query(cmd::kFilePrint).IsEnabled());
  EXPECT_TRUE(Query(kPlotWidthFirst + 4).IsEnabled());

  platform::Document* uc = app_->DocManager()->NewDocument(kIdrUcType);
  ASSERT_NE(uc, nullptr);
  ActivateWindowOf(plot);
  for (unsigned id : {cmd::kReset, cmd::kRunMode, cmd::kOpenS19})
    EXPECT_TRUE(Query(id).IsEnabled()) << id;
  SetRegPC(0x1234);
  EXPECT_TRUE(Execute(cmd::kReset));
  EXPECT_NE(GetRegPC(), 0x1234u);
  // The pen commands are the plot's own.
  EXPECT_TRUE(Execute(kPlotWidthFirst + 4));
  EXPECT_TRUE(Query(kPlotWidthFirst + 4).IsChecked());
  plot->AddLine(10, 10, 100, 50);
  EXPECT_EQ(plot->GetLine(0).width, 32u);
  SavePicture(app_->MainFrame(), "plot_window_in_frame");
}

TEST_F(PlotWindow, AFifthPlotIsRefused) {
  Start();
  for (int i = 0; i < 4; ++i)
    ASSERT_NE(app_->DocManager()->NewDocument(kIdrPlotType), nullptr) << i;
  platform::CapturedMessageBoxes boxes;
  EXPECT_EQ(app_->DocManager()->NewDocument(kIdrPlotType), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Only four plot documents can be open at a time!");
}

TEST_F(PlotWindow, AnOpenedFileIsShown) {
  Start();
  const std::string path = (std::filesystem::current_path() / "shown.PLT").string();
  {
    const std::vector<std::uint8_t> bytes =
        EncodePlotFile(std::vector<CLine>{{20, 20, 340, 340, 24, 0xFF0000}});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  auto* doc = dynamic_cast<CPlotDoc*>(app_->DocManager()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetLineCount(), 1u);
  auto* view = dynamic_cast<CPlotView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  // The blue diagonal is in the view's picture.
  const double scale = view->Scale();
  EXPECT_EQ(view->Picture().pixelColor(static_cast<int>(180 * scale), static_cast<int>(180 * scale)),
            QColor(0, 0, 255));
  EXPECT_FALSE(doc->IsModified());
  std::filesystem::remove(path);
}

TEST_F(PlotWindow, OpeningAPlotBringsItsCompanions) {
  Start();
  const std::filesystem::path plotPath = std::filesystem::current_path() / "Lab3.PLT";
  const std::vector<std::uint8_t> plotBytes = EncodePlotFile({});
  std::ofstream(plotPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(plotBytes.data()),
             static_cast<std::streamsize>(plotBytes.size()));
  // The extension in another letter case, the name in its own.
  const std::vector<std::uint8_t> ioBytes = EncodeIoFile(IoDevices(), {}, 0);
  std::ofstream(std::filesystem::current_path() / "Lab3.io", std::ios::binary)
      .write(reinterpret_cast<const char*>(ioBytes.data()),
             static_cast<std::streamsize>(ioBytes.size()));
  ASSERT_NE(app_->DocManager()->OpenDocumentFile(plotPath.string()), nullptr);
  ASSERT_NE(GetIODoc(), nullptr);
  EXPECT_EQ(dynamic_cast<platform::FileDocument*>(GetIODoc())->GetPathName(),
            (std::filesystem::current_path() / "Lab3.io").string());
}

// A line follower: both wheels on while both track sensors see the track, one wheel alone to
// turn back when a sensor leaves it, and clockwise (the ring's way) when both have lost it.
// PT2 carries the right-hand sensor, PT3 the left-hand one.
constexpr const char* kLineFollower =
    "        org  $F000\n"
    "main    lds  #$0C00\n"
    "        ldaa #$FF\n"
    "        staa $02\n"
    "        clr  $00AF\n"
    "        clr  $0800\n"
    "        clr  $0801\n"
    "loop    ldab $AE\n"
    "        andb #$0C\n"
    "        beq  right\n"
    "        cmpb #$08\n"
    "        beq  left\n"
    "        cmpb #$04\n"
    "        beq  right\n"
    "        inc  $0800\n"
    "        inc  $0801\n"
    "        bra  out\n"
    "left    inc  $0801\n"
    "        bra  out\n"
    "right   inc  $0800\n"
    "out     ldx  #steps\n"
    "        ldab $0800\n"
    "        andb #3\n"
    "        ldaa b,x\n"
    "        staa $0802\n"
    "        ldab $0801\n"
    "        andb #3\n"
    "        ldaa b,x\n"
    "        lsla\n"
    "        lsla\n"
    "        lsla\n"
    "        lsla\n"
    "        oraa $0802\n"
    "        staa $00\n"
    "        bra  loop\n"
    "steps   fcb  5,6,10,9\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

TEST_F(PlotWindow, AProgramDrivesTheCarAlongATrack) {
  Start();
  std::ofstream(dir_ / "follow.asm", std::ios::binary) << kLineFollower;
  platform::Document* source = app_->DocManager()->OpenDocumentFile((dir_ / "follow.asm").string());
  ASSERT_NE(source, nullptr);
  auto* uc = dynamic_cast<CUCDoc*>(app_->DocManager()->NewDocument(kIdrUcType));
  ASSERT_NE(uc, nullptr);
  auto* io = dynamic_cast<CIODoc*>(app_->DocManager()->NewDocument(kIdrIoType));
  ASSERT_NE(io, nullptr);
  auto* plot = dynamic_cast<CPlotDoc*>(app_->DocManager()->NewDocument(kIdrPlotType));
  ASSERT_NE(plot, nullptr);

  RobotCarSlot& car = io->Devices.robot;
  car.leftStepper = {"PA0", 0x00, 0x0F};
  car.rightStepper = {"PA4", 0x00, 0xF0};
  car.frontSensor = {"PT0", 0xAE, 0x01};
  car.leftTrackSensor = {"PT2", 0xAE, 0x04};
  car.rightTrackSensor = {"PT3", 0xAE, 0x08};
  car.tireCircumference = 50;
  car.steps = 36;
  car.wheelbase = 10;
  car.carLength = 10;
  car.maxSpeed = 1000000;
  car.mapWidth = 40;
  // A ring of track around the field's centre, radius 162.5 and some 30 wide; a wall inside.
  const double cell = 500.0 / 40;
  for (std::size_t c = 0; c < 40; ++c)
    for (std::size_t r = 0; r < 40; ++r) {
      const double x = (static_cast<double>(c) + 0.5) * cell - 250;
      const double y = 250 - (static_cast<double>(r) + 0.5) * cell;
      const double distance = std::hypot(x, y);
      if (distance > 147 && distance < 178) car.map[c * kMapSide + r] = '2';
      if (distance < 60) car.map[c * kMapSide + r] = 'W';
    }
  car.map[20 * kMapSide + 7] = '0';  // the start, at the top, heading right

  ActivateWindowOf(source);
  ASSERT_TRUE(Execute(cmd::kAssemble));
  ASSERT_EQ(IsProgramReady(), 1u);
  uc->OnReset();
  ASSERT_EQ(GetRegPC(), 0xF000u);
  EXPECT_NEAR(io->Robot().State().y, 162.5, 1e-9);
  // Without a log line per bus cycle and instruction: the run is long.
  SetCycleView(0);
  SetInstructionView(0);
  StartRun(0, -1);
  // The car stays on the ring all the way round to the bottom and back up the other side.
  double nearest = 250, farthest = 0, lowest = 250;
  for (int i = 0; i < 60000 && IsRunning(); ++i) {
    ExecuteInstruction();
    const RobotCarState& s = io->Robot().State();
    const double distance = std::hypot(s.x, s.y);
    nearest = std::min(nearest, distance);
    farthest = std::max(farthest, distance);
    lowest = std::min(lowest, s.y);
  }
  StopRunning();
  io->UpdateAllViews(nullptr);
  auto* view = dynamic_cast<CPlotView*>(ActivateWindowOf(plot));
  ASSERT_NE(view, nullptr);
  Pump();
  // The whole field as the window keeps it, and the window in the frame.
  ASSERT_TRUE(view->Picture().save(QString::fromStdString(
      (std::filesystem::path(SavePicture(view, "plot_car_on_track")).parent_path() /
       "plot_car_on_track_field.png")
          .string())));
  SavePicture(app_->MainFrame(), "plot_car_on_track_in_frame");
  EXPECT_GT(nearest, 135.0);
  EXPECT_LT(farthest, 190.0);
  EXPECT_LT(lowest, -150.0);
  ASSERT_GT(plot->GetLineCount(), 1u);
  EXPECT_EQ(plot->GetLine(plot->GetLineCount() - 1).color, 0x0000FFu);
  EXPECT_FALSE(io->Robot().State().frontHit);
}

}  // namespace
