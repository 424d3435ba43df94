/*
 * Tests the plot documents from three sides: the bytes of their files, the document's own
 * operations, and the window that draws them and takes the mouse. Lines enter a document by
 * AddLine, AddPoint, BeginLine with MoveLine, or a drag in the view, and leave it through the file
 * encoder, the window's picture or a printed page. Open documents are counted globally, up to
 * four, so the tests close those they opened. Message boxes are captured, which lets refusals be
 * checked by their text. Some tests leave PNG and PDF pictures in the current folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <iterator>
#include <filesystem>
#include <string>
#include <functional>
#include <fstream>
#include <unistd.h>

#include "engine/engine_state.h"
#include "engine/scope_slots.h"
#include "iodevices/plot_doc.h"
#include "iodevices/plot_file.h"
#include "iodevices/plot_view.h"
#include "platform/message_box.h"

namespace {

// A file in the temporary folder that no other run of these tests uses at the same time.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
      .string();
}

// Lowest byte first, as the file stores numbers: 400 is 0x190 and becomes 90 01 00 00. The casts
// drop the higher bits.
std::vector<std::uint8_t> Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The file of one segment from (10, 10) to (100, 50), width 16, red.
std::vector<std::uint8_t> OneLineFile() {
  // A 16-bit count of 1, the new-class tag FF FF, schema 1, name length 5 and the name: 13 bytes.
  // Six 32-bit numbers follow, which makes the 37 bytes that the tests below count on.
  std::vector<std::uint8_t> bytes = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00,
                                     'C',  'L',  'i',  'n',  'e'};
  for (std::uint32_t v : {10u, 10u, 100u, 50u, 16u, 0x0000FFu}) {
    const auto le = Le32(v);
    bytes.insert(bytes.end(), le.begin(), le.end());
  }
  return bytes;
}

// Binary mode keeps the bytes as they are, without line-end conversion on platforms that have one.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlotFile, EmptyAndOneLine) {
  EXPECT_EQ(EncodePlotFile({}), (std::vector<std::uint8_t>{0x00, 0x00}));
  const CLine line{10, 10, 100, 50, 16, 0x0000FF};
  EXPECT_EQ(EncodePlotFile(std::vector<CLine>{line}), OneLineFile());
  EXPECT_EQ(OneLineFile().size(), 37u);
}

TEST(PlotFile, LaterLinesCarryTheClassTag) {
  // Negative coordinates, a zero-length line and colour 0 are included, so the round trip also
  // covers the sign and the plain zeros.
  const std::vector<CLine> lines = {{1, 2, 3, 4, 8, 0xFF0000}, {5, 5, 5, 5, 32, 0x00FF00},
                                    {-7, 400, 9, -1, 1, 0}};
  const std::vector<std::uint8_t> bytes = EncodePlotFile(lines);
  // The second line starts right after the 37 bytes of the first. Its tag 0x8001, low byte first,
  // refers back to the class already named, so the name is not written again.
  EXPECT_EQ(bytes[37], 0x01);
  EXPECT_EQ(bytes[38], 0x80);
  const auto back = DecodePlotFile(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, lines);
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> damage;
};

// Two lines encode to 37 + 26 = 63 bytes, and each case spoils one property of them. Offsets 2 and
// 37 hold the elements' tags, 4 the schema, 8 the first letter of the class name, and 0 the count.
// A refusal must also give a reason.
TEST(PlotFile, DamagedFilesAreRefused) {
  const std::vector<CLine> two = {{1, 2, 3, 4, 8, 0xFF0000}, {5, 6, 7, 8, 16, 0x00FF00}};
  const DamageCase cases[] = {
      {"Truncated", [](auto& b) { b.resize(b.size() - 3); }},
      {"NullElement", [](auto& b) { b[2] = 0x00, b[3] = 0x00; }},
      {"BackReference", [](auto& b) { b[37] = 0x01, b[38] = 0x00; }},
      {"WrongName", [](auto& b) { b[8] = 'K'; }},
      {"Schema2", [](auto& b) { b[4] = 0x02; }},
      {"CountTooLarge", [](auto& b) { b[0] = 0x03; }},
      {"CountFarTooLarge", [](auto& b) { b[0] = 0xFF, b[1] = 0xFF; }},
  };
  for (const DamageCase& c : cases) {
    // Encoded anew for each case, so the damage does not add up.
    std::vector<std::uint8_t> bytes = EncodePlotFile(two);
    c.damage(bytes);
    PlotFileProblem problem;
    EXPECT_FALSE(DecodePlotFile(bytes, &problem)) << c.name;
    EXPECT_FALSE(problem.reason.empty()) << c.name;
  }
}

class PlotDocTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  // A window on the document, shown.
  static std::unique_ptr<CPlotView> Show(CPlotDoc& doc) {
    auto view = std::make_unique<CPlotView>(&doc);
    view->resize(400, 400);
    view->show();
    // Lets the pending show and paint events run, so that the view has been drawn before a test
    // reads its picture or sends it the mouse.
    QApplication::processEvents();
    return view;
  }
  // A left-button event at a point in plot units.
  static void Mouse(CPlotView& view, QEvent::Type type, QPointF logical) {
    // Tests speak in plot units while Qt expects viewport pixels, so the point is scaled by the
    // view's current factor.
    const QPointF at = logical * view.Scale();
    // Qt reports the buttons still held after the event, hence none for a release. The event goes
    // to the viewport, since that is where a scroll area receives its mouse input.
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
  }
  // Collects message boxes for the length of each test, so a refusal can be read from shown
  // instead of waiting for a user.
  platform::CapturedMessageBoxes boxes_;
};

TEST_F(PlotDocTest, DragAddsASegmentWithTheCurrentPen) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // Cleared here so that IsModified below proves that the drag itself marked the document.
  doc.SetModifiedFlag(false);
  const auto view = Show(doc);
  const auto send = [&](QEvent::Type type, QPointF logical) { Mouse(*view, type, logical); };
  send(QEvent::MouseButtonPress, {10, 10});
  send(QEvent::MouseMove, {60, 30});
  // Two moves but one stored line: a move shifts the end of the line begun by the press instead of
  // adding another.
  send(QEvent::MouseMove, {100, 50});
  send(QEvent::MouseButtonRelease, {100, 50});
  ASSERT_EQ(doc.GetLineCount(), 1u);
  EXPECT_EQ(doc.GetLine(0), (CLine{10, 10, 100, 50, 16, 0x0000FF}));
  EXPECT_TRUE(doc.IsModified());
  const std::string path = TempPath("murgo_plot_drag.PLT");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(ReadBytes(path), OneLineFile());
  std::filesystem::remove(path);
  // A click without a move leaves a dot.
  send(QEvent::MouseButtonPress, {200, 200});
  send(QEvent::MouseButtonRelease, {200, 200});
  EXPECT_EQ(doc.GetLine(1), (CLine{200, 200, 200, 200, 16, 0x0000FF}));
  doc.OnCloseDocument();
}

TEST_F(PlotDocTest, SavedAndReopenedWithTheDefaultPen) {
  const std::string path = TempPath("murgo_plot_test.PLT");
  {
    CPlotDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnCommand(124));  // Very Thick
    ASSERT_TRUE(doc.OnCommand(15132));  // Green
    doc.AddLine(1, 2, 3, 4);
    // A point is stored as a line whose ends coincide, and it brings its own width and colour
    // instead of using the current pen.
    doc.AddPoint(50, 60, 8, 0xFF0000);
    doc.AddLine(300, 10, 10, 300);
    EXPECT_EQ(doc.GetLine(0).width, 32u);
    EXPECT_EQ(doc.GetLine(0).color, 0x00FF00u);
    // The command of the chosen width is reported as checked and that of another width is not,
    // which is how a menu shows the current pen.
    const auto update = platform::RouteUpdate(std::array<platform::CommandTarget*, 1>{&doc}, 124);
    EXPECT_TRUE(update.IsChecked());
    EXPECT_FALSE(
        platform::RouteUpdate(std::array<platform::CommandTarget*, 1>{&doc}, 122).IsChecked());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.OnCloseDocument();
  }
  CPlotDoc again;
  ASSERT_TRUE(again.OnOpenDocument(path));
  ASSERT_EQ(again.GetLineCount(), 3u);
  EXPECT_EQ(again.GetLine(1), (CLine{50, 60, 50, 60, 8, 0xFF0000}));
  // The pen is not part of the file: although very thick and green were chosen before saving, the
  // reopened document starts with the default indices.
  EXPECT_EQ(again.WidthIndex(), 2u);
  EXPECT_EQ(again.ColorIndex(), 4u);
  again.OnCloseDocument();
  std::filesystem::remove(path);
}

TEST_F(PlotDocTest, ANewPlotSavesAnEmptyArray) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const std::string path = TempPath("murgo_plot_new.PLT");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  // Without lines only the 16-bit count is written, with no class tag or name.
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{0x00, 0x00}));
  EXPECT_FALSE(doc.IsModified());
  doc.OnCloseDocument();
  std::filesystem::remove(path);
}

TEST_F(PlotDocTest, ThreeSegmentsSaveWithTheClassTagAndReadBackInOrder) {
  const std::string path = TempPath("murgo_plot_three.PLT");
  std::vector<CLine> drawn;
  {
    CPlotDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddLine(10, 20, 30, 40);
    doc.AddPoint(200, 200, 24, 0x000000);
    doc.OnCommand(kPlotColorFirst + 1);
    doc.AddLine(-5, 400, 350, 0);
    for (std::size_t i = 0; i < doc.GetLineCount(); ++i) drawn.push_back(doc.GetLine(i));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.OnCloseDocument();
  }
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  // The count takes 2 bytes, the class introduction 11, and its six numbers 24. The two later
  // lines need a 2-byte tag and 24 bytes each, so the total is 89 and their tags lie at 37 and 63.
  ASSERT_EQ(bytes.size(), 2u + 11 + 24 + 2 * (2 + 24));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 2),
            (std::vector<std::uint8_t>{0x03, 0x00}));
  for (std::size_t at : {37u, 63u}) {
    EXPECT_EQ(bytes[at], 0x01) << at;
    EXPECT_EQ(bytes[at + 1], 0x80) << at;
  }
  CPlotDoc again;
  ASSERT_TRUE(again.OnOpenDocument(path));
  ASSERT_EQ(again.GetLineCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(again.GetLine(i), drawn[i]) << i;
  EXPECT_FALSE(again.IsModified());
  again.OnCloseDocument();
  std::filesystem::remove(path);
}

TEST_F(PlotDocTest, ADamagedFileIsRefusedWithAMessageAndNothingLoaded) {
  const std::string path = TempPath("murgo_plot_damaged.PLT");
  std::vector<std::uint8_t> bytes =
      EncodePlotFile(std::vector<CLine>{{1, 2, 3, 4, 8, 0xFF0000}, {5, 6, 7, 8, 16, 0}});
  // Losing the last byte of the last colour is enough to refuse the whole file, the intact first
  // line included.
  bytes.resize(bytes.size() - 1);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  CPlotDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(path));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("was not opened"), std::string::npos)
      << boxes_.shown[0].text;
  EXPECT_EQ(doc.GetLineCount(), 0u);
  // A document whose file was refused must not be found as an open plot either.
  EXPECT_EQ(GetFirstPlotDoc(), nullptr);
  std::filesystem::remove(path);
}

TEST_F(PlotDocTest, AFifthPlotIsRefused) {
  std::array<CPlotDoc, 5> docs;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(docs[static_cast<std::size_t>(i)].OnNewDocument());
  EXPECT_FALSE(docs[4].OnNewDocument());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Only four plot documents can be open at a time!");
  for (int i = 0; i < 4; ++i) docs[static_cast<std::size_t>(i)].OnCloseDocument();
}

TEST_F(PlotDocTest, MoveLineNeedsABegunLine) {
  CPlotDoc doc;
  EXPECT_FALSE(doc.MoveLine(1, 1, 2, 2));
  doc.BeginLine(0, 0, 10, 10, 8, 0xFF0000);
  EXPECT_EQ(doc.MoveLine(0, 0, 20, 20), 0u);
  EXPECT_EQ(doc.GetLine(0), (CLine{0, 0, 20, 20, 8, 0xFF0000}));
  // Clearing the contents also forgets the begun line, so a later move cannot reach a line that is
  // gone.
  doc.DeleteContents();
  EXPECT_FALSE(doc.MoveLine(1, 1, 2, 2));
}

TEST_F(PlotDocTest, AMovedLineLeavesItsEarlierPlacesUntilTheNextFullRepaint) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const auto shown = Show(doc);
  CPlotView& view = *shown;
  const double scale = view.Scale();
  // Reads the view's picture at a point in plot units.
  const auto at = [&](int x, int y) {
    return view.Picture().pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
  };
  doc.BeginLine(20, 100, 40, 100, 8, 0x0000FF);
  doc.UpdateAllViews(nullptr);
  // Seven moves, the last from 280 to 300. Each paints the new place without erasing the old one,
  // so both 30 and 290 are red afterwards.
  for (int x = 60; x <= 300; x += 40) doc.MoveLine(x - 20, 100, x, 100);
  EXPECT_EQ(at(30, 100), QColor(Qt::red));  // the first place is still there
  EXPECT_EQ(at(290, 100), QColor(Qt::red));
  for (const auto& [name, repaint] :
       std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"update", [&] { doc.UpdateAllViews(nullptr); }},
           {"resize", [&] { view.resize(380, 380); }}}) {
    // The previous round's repaint has removed the trace at 30, so it is made again. The assertion
    // on red keeps the check for white from passing on an untouched spot.
    doc.MoveLine(20, 100, 40, 100);
    doc.MoveLine(280, 100, 300, 100);
    ASSERT_EQ(at(30, 100), QColor(Qt::red)) << name;
    repaint();
    QApplication::processEvents();
    EXPECT_EQ(at(30, 100), QColor(Qt::white)) << name;
    EXPECT_EQ(at(290, 100), QColor(Qt::red)) << name;
  }
  doc.OnCloseDocument();
}

TEST_F(PlotDocTest, UnreasonableValuesFromAFileAreTamedForDrawingOnly) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // The width does not fit a signed 32-bit integer. Drawn 1000 wide, the dot reaches 500 from (50,
  // 50), and (350, 10) is only about 303 away.
  doc.AddPoint(50, 50, 4000000000u, 0x00FF00);                       // a pen of 1000 at most
  // The ends lie 4,000,000,000 apart on each axis, more than a signed 32-bit difference can hold.
  // The line passes through (200, 200) and is drawn after the dot, so it shows blue there.
  doc.BeginLine(-2000000000, -2000000000, 2000000000, 2000000000, 2, 0xFF0000);  // clipped
  const auto shown = Show(doc);
  const double scale = shown->Scale();
  const auto at = [&](int x, int y) {
    return shown->Picture().pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
  };
  EXPECT_EQ(at(350, 10), QColor(Qt::green));  // 1000 wide covers the field
  EXPECT_EQ(at(200, 200), QColor(Qt::blue));
  EXPECT_EQ(doc.GetLine(0).width, 4000000000u);  // the stored values stay
  EXPECT_EQ(doc.GetLine(1).x1, -2000000000);
  doc.OnCloseDocument();
}

// Width and colour chosen from the pop-up menu, lines drawn with the mouse; the picture shows
// the plot with its menu and the colour menu open over it.
TEST_F(PlotDocTest, PictureOfAMouseDrawingWithItsMenuOpen) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const auto shown = Show(doc);
  CPlotView& view = *shown;
  const auto send = [&](QEvent::Type type, QPointF logical) { Mouse(view, type, logical); };
  const auto choose = [&](int submenu, int item) {
    // Built without a parent, so the caller owns the menu and must free it. Submenu 0 holds the
    // widths and submenu 1 the colours; triggering an entry sets the pen for the next press.
    std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
    menu->actions()[submenu]->menu()->actions()[item]->trigger();
  };
  struct Stroke {
    int width, color;
    QPointF from, to;
  };
  const Stroke strokes[] = {
      {0, 0, {20, 30}, {330, 40}},   {1, 1, {20, 80}, {330, 100}},
      {2, 2, {20, 140}, {200, 250}}, {3, 5, {250, 150}, {330, 330}},
      {4, 6, {40, 320}, {180, 300}}, {4, 3, {120, 200}, {120, 200}},
  };
  for (const Stroke& stroke : strokes) {
    choose(0, stroke.width);
    choose(1, stroke.color);
    send(QEvent::MouseButtonPress, stroke.from);
    send(QEvent::MouseMove, (stroke.from + stroke.to) / 2);
    send(QEvent::MouseMove, stroke.to);
    send(QEvent::MouseButtonRelease, stroke.to);
  }
  ASSERT_EQ(doc.GetLineCount(), std::size(strokes));
  EXPECT_EQ(doc.GetLine(4).width, 32u);
  EXPECT_EQ(doc.GetLine(4).color, 0x00FFFFu);
  EXPECT_EQ(doc.GetLine(5).x1, doc.GetLine(5).x2);
  QApplication::processEvents();
  // Built anew after the last stroke, because its check marks must show the pen chosen last: width
  // 4 and colour 3.
  std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
  QMenu* colors = menu->actions()[1]->menu();
  const QPoint at(150, 120);
  menu->popup(view.mapToGlobal(at));
  colors->popup(view.mapToGlobal(at) + QPoint(menu->sizeHint().width(), 20));
  QApplication::processEvents();
  QPixmap picture = view.grab();
  {
    // Popups are windows of their own and do not appear in the grab of the view, so they are
    // painted in at the places where they were opened. The block ends the painter before the
    // pixmap is saved.
    QPainter painter(&picture);
    painter.drawPixmap(at, menu->grab());
    painter.drawPixmap(at + QPoint(menu->sizeHint().width(), 20), colors->grab());
  }
  ASSERT_TRUE(picture.save(QDir::current().absoluteFilePath("plot_mouse_drawing_menu.png")));
  // The current pen is checked in the menus.
  EXPECT_TRUE(menu->actions()[0]->menu()->actions()[4]->isChecked());
  EXPECT_TRUE(colors->actions()[3]->isChecked());
  doc.OnCloseDocument();
}

TEST_F(PlotDocTest, PicturesOfADrawingItsMenuAndItsPage) {
  CPlotDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // Declared after the document it points to, so it is destroyed first.
  CPlotView view(&doc);
  view.resize(400, 400);
  view.show();
  for (std::uint32_t w = 0; w < kPlotWidths.size(); ++w) {
    doc.OnCommand(kPlotWidthFirst + w);
    doc.OnCommand(kPlotColorFirst + w + 1);
    doc.AddLine(20, 30 + 60 * static_cast<int>(w), 330, 50 + 60 * static_cast<int>(w));
  }
  doc.AddPoint(180, 330, 24, 0x000000);
  doc.AddLine(-100000, -100000, 100000, 100000);   // clipped before painting
  doc.BeginLine(40, 300, 60, 300, 4000000000u, 0x00FFFF);  // drawn no wider than 1000
  // Everything drawn so far, the oversized lines included, is dropped; the picture shows only what
  // is drawn after this.
  doc.DeleteContents();
  for (std::uint32_t w = 0; w < kPlotWidths.size(); ++w) {
    doc.OnCommand(kPlotWidthFirst + w);
    doc.OnCommand(kPlotColorFirst + w + 1);
    // One line for each width, 60 units apart: index 4 runs from y = 270 to 290.
    doc.AddLine(20, 30 + 60 * static_cast<int>(w), 330, 50 + 60 * static_cast<int>(w));
  }
  doc.AddPoint(180, 330, 24, 0x000000);
  doc.AddLine(-100000, -100000, 100000, 100000);
  doc.UpdateAllViews(nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(view.grab().save(QDir::current().absoluteFilePath("plot_drawing.png")));
  std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
  menu->actions()[0]->menu()->popup(QPoint(0, 0));
  QApplication::processEvents();
  ASSERT_TRUE(menu->actions()[0]->menu()->grab().save(
      QDir::current().absoluteFilePath("plot_width_menu.png")));
  menu->actions()[1]->menu()->popup(QPoint(0, 0));
  QApplication::processEvents();
  ASSERT_TRUE(menu->actions()[1]->menu()->grab().save(
      QDir::current().absoluteFilePath("plot_color_menu.png")));
  const std::string pdf = QDir::current().absoluteFilePath("plot_printed.pdf").toStdString();
  EXPECT_TRUE(PrintPlotPage(doc, pdf));
  doc.OnCloseDocument();
}

}  // namespace
