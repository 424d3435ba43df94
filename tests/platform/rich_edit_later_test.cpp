// Long texts written into a view a few lines at a time while a window shows it: the same text
// and formats as writing them at once, written turn by turn from the event loop, finished first
// by anything that reads the text or sets the selection, and not by moving the caret in the
// window; text and formats written meanwhile go in behind them, as if written after them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextCursor>
#include <memory>
#include <string>

#include "platform/rich_edit_view.h"
#include "platform/rtf_writer.h"
#include "platform/widgets/rich_edit_widget.h"
#include "tests/platform/support/document_runs.h"

namespace {

using platform::CharFormat;
using platform::RichEditView;
using platformtest::DocumentRuns;

CharFormat Colour(platform::ColorRef color) {
  CharFormat format;
  format.dwMask = platform::kMaskColor | platform::kMaskBold;
  format.crTextColor = color;
  return format;
}

// Line i in two pieces of two colours, as a logged bus cycle is written.
void WriteLine(RichEditView& view, int i) {
  view.SetSelectionCharFormat(Colour(0x000000));
  view.ReplaceSel("Opcode fetch   ");
  view.SetSelectionCharFormat(Colour(i % 2 ? 0x0000FF : 0xFF0000));
  view.ReplaceSel("R 0x" + std::to_string(1000 + i) + " from RAM\n");
}

// A writer of lines first..end-1 that counts its turns.
struct Lines {
  int next = 0;
  int end = 0;
  int turns = 0;
};
RichEditView::LaterWriter WriterOf(std::shared_ptr<Lines> lines) {
  return [lines](RichEditView& view, std::size_t count) {
    ++lines->turns;
    view.CaretToEnd();
    for (std::size_t i = 0; i < count && lines->next < lines->end; ++i) WriteLine(view, lines->next++);
    return lines->next < lines->end;
  };
}

std::string Reference(int lines, const std::string& after = {}) {
  RichEditView view;
  view.ReplaceSel("before\n");
  for (int i = 0; i < lines; ++i) WriteLine(view, i);
  view.CaretToEnd();
  view.ReplaceSel(after);
  return view.GetText();
}

constexpr int kLines = 20000;

TEST(RichEditLater, WithoutAWindowEverythingIsWrittenAtOnce) {
  RichEditView view;
  view.ReplaceSel("before\n");
  auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
  view.WriteLater(WriterOf(lines));
  EXPECT_FALSE(view.IsWritingLater());
  EXPECT_EQ(lines->turns, 1);
  EXPECT_EQ(view.GetText(), Reference(kLines));
}

TEST(RichEditLater, AWindowGetsTheLinesTurnByTurnFromTheEventLoop) {
  RichEditView reference;
  reference.ReplaceSel("before\n");
  for (int i = 0; i < kLines; ++i) WriteLine(reference, i);

  RichEditView view;
  view.ReplaceSel("before\n");
  platform::RichEditWidget window(&view);
  window.resize(600, 400);
  window.show();
  auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
  view.WriteLater(WriterOf(lines));
  // One turn at once, the rest later.
  EXPECT_TRUE(view.IsWritingLater());
  EXPECT_EQ(lines->turns, 1);
  EXPECT_GT(lines->next, 0);
  // The caret may move meanwhile without waiting for the lines.
  QTextCursor caret = window.textCursor();
  caret.setPosition(3);
  window.setTextCursor(caret);
  long start = 0, end = 0;
  view.GetSel(start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(view.LineFromChar(-1), 0);
  EXPECT_TRUE(view.IsWritingLater());
  for (int i = 0; i < 100000 && view.IsWritingLater(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(view.IsWritingLater());
  EXPECT_GT(lines->turns, 2);
  EXPECT_EQ(lines->next, kLines);
  EXPECT_TRUE(DocumentRuns(*view.TextDocument()) == DocumentRuns(*reference.TextDocument()));
}

TEST(RichEditLater, ReadingOrWritingFinishesTheLinesFirst) {
  const std::string reference = Reference(kLines, "after\n");
  for (int reader = 0; reader < 3; ++reader) {
    RichEditView view;
    view.ReplaceSel("before\n");
    platform::RichEditWidget window(&view);
    window.show();
    auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
    view.WriteLater(WriterOf(lines));
    ASSERT_TRUE(view.IsWritingLater());
    switch (reader) {
      case 0:
        EXPECT_EQ(view.GetText(), Reference(kLines));
        break;
      case 1:
        EXPECT_EQ(view.GetTextLength(), static_cast<long>(Reference(kLines).size()));
        break;
      default:
        view.SetSel(0, 0);
        EXPECT_FALSE(view.IsWritingLater());
        break;
    }
    EXPECT_FALSE(view.IsWritingLater());
    view.CaretToEnd();
    view.ReplaceSel("after\n");
    EXPECT_EQ(view.GetText(), reference) << reader;
  }
}

// Text and formats written while the lines go in, as a single step or an assembly writes to the
// log, in the order they were written and at the end.
void WriteMeanwhile(RichEditView& view) {
  view.SetSelectionCharFormat(Colour(0x008000));
  view.ReplaceSel("Simulate one instruction\n");
  CharFormat bold = Colour(0x000000);
  bold.dwEffects = platform::kEffectBold;
  view.SetSelectionCharFormat(bold);
  view.ReplaceSel("Pass 1");
  view.ReplaceSel(" symbols\n");
  for (int i = 0; i < 300; ++i) WriteLine(view, kLines + i);
  view.SetSelectionCharFormat(Colour(0x0000FF));
  view.ReplaceSel("");
  view.ReplaceSel("end\n");
}

TEST(RichEditLater, TextWrittenMeanwhileGoesInBehindTheLines) {
  RichEditView reference;
  reference.ReplaceSel("before\n");
  for (int i = 0; i < kLines; ++i) WriteLine(reference, i);
  reference.CaretToEnd();
  WriteMeanwhile(reference);
  WriteMeanwhile(reference);
  const std::string rtf = platform::WriteRtf(*reference.TextDocument());

  RichEditView view;
  view.ReplaceSel("before\n");
  platform::RichEditWidget window(&view);
  window.resize(600, 400);
  window.show();
  auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
  view.WriteLater(WriterOf(lines));
  ASSERT_TRUE(view.IsWritingLater());
  // The user's caret elsewhere does not move where the text goes.
  QTextCursor caret = window.textCursor();
  caret.setPosition(3);
  window.setTextCursor(caret);
  WriteMeanwhile(view);
  EXPECT_TRUE(view.IsWritingLater());
  EXPECT_LT(lines->next, kLines);
  // Some turns later, more.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  WriteMeanwhile(view);
  EXPECT_TRUE(view.IsWritingLater());
  for (int i = 0; i < 100000 && view.IsWritingLater(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(view.IsWritingLater());
  EXPECT_EQ(platform::WriteRtf(*view.TextDocument()), rtf);
  // A reader takes the lines and the text behind them at once; later text goes last.
  view.WriteLater(WriterOf(std::make_shared<Lines>(Lines{0, kLines, 0})));
  WriteMeanwhile(view);
  reference.CaretToEnd();
  for (int i = 0; i < kLines; ++i) WriteLine(reference, i);
  WriteMeanwhile(reference);
  EXPECT_EQ(view.GetText(), reference.GetText());
  EXPECT_FALSE(view.IsWritingLater());
  view.ReplaceSel("last\n");
  reference.ReplaceSel("last\n");
  EXPECT_EQ(platform::WriteRtf(*view.TextDocument()), platform::WriteRtf(*reference.TextDocument()));
}

TEST(RichEditLater, ClearingDropsTextWrittenMeanwhileToo) {
  RichEditView view;
  platform::RichEditWidget window(&view);
  window.show();
  view.WriteLater(WriterOf(std::make_shared<Lines>(Lines{0, kLines, 0})));
  ASSERT_TRUE(view.IsWritingLater());
  view.ReplaceSel("meanwhile\n");
  view.Clear();
  EXPECT_FALSE(view.IsWritingLater());
  view.ReplaceSel("new");
  EXPECT_EQ(view.GetText(), "new");
}

TEST(RichEditLater, WritersQueueInTheOrderTheyCame) {
  RichEditView view;
  view.ReplaceSel("before\n");
  platform::RichEditWidget window(&view);
  window.show();
  auto first = std::make_shared<Lines>(Lines{0, kLines / 2, 0});
  auto second = std::make_shared<Lines>(Lines{kLines / 2, kLines, 0});
  view.WriteLater(WriterOf(first));
  view.WriteLater(WriterOf(second));
  EXPECT_EQ(second->turns, 0);
  EXPECT_EQ(view.GetText(), Reference(kLines));
}

TEST(RichEditLater, ClearingDropsTheLinesStillWaiting) {
  RichEditView view;
  platform::RichEditWidget window(&view);
  window.show();
  auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
  view.WriteLater(WriterOf(lines));
  ASSERT_TRUE(view.IsWritingLater());
  view.Clear();
  EXPECT_FALSE(view.IsWritingLater());
  EXPECT_EQ(view.GetText(), "");
  view.ReplaceSel("new");
  EXPECT_EQ(view.GetText(), "new");
}

TEST(RichEditLater, AViewClosedWhileWritingDropsTheRest) {
  auto lines = std::make_shared<Lines>(Lines{0, kLines, 0});
  {
    RichEditView view;
    platform::RichEditWidget window(&view);
    window.show();
    view.WriteLater(WriterOf(lines));
    ASSERT_TRUE(view.IsWritingLater());
  }
  const int written = lines->next;
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(lines->next, written);
  EXPECT_EQ(lines.use_count(), 1);
}

}  // namespace
