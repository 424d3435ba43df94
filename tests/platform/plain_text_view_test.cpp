// The plain-text view against the rich-edit view: the same edits, in every kind and at every
// place, leave the same text, lines, selection, searches and modified flag in both. The output
// windows of a program without windows are plain-text views, so what it writes depends on this.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/plain_text_view.h"
#include "platform/program_text.h"
#include "platform/rich_edit_view.h"

namespace {

using platform::PlainTextView;
using platform::RichEditView;
using platform::RichTextControl;

// Texts of every kind the program writes: line breaks of each sort, Windows-1252 single bytes,
// UTF-8 (the markers, a character outside the BMP, the line separator and a frame mark), none.
const std::vector<std::string> kPieces = {"",
                                          "abc",
                                          "Opcode fetch ",
                                          "\n",
                                          "\r\n",
                                          "\r",
                                          "x\ny\nz",
                                          "\xBB",
                                          "\xC2\xBB",
                                          "\xC2\xAB",
                                          "\xA7",
                                          "\xE2\x80\xA8",
                                          "\x80",
                                          "\xF0\x9F\x98\x80",
                                          "\xEF\xB7\x90",
                                          "\t tab",
                                          "$1000 AB   LDAA #1\r\n",
                                          "line\r\nline\rline\n"};

const std::vector<std::string> kNeedles = {"a", "\xBB", "line", "\n", "b\nz", "Op", "A", "$1000"};

struct Pair {
  RichEditView rich;
  PlainTextView plain;
};

void ExpectSame(const Pair& p, const std::string& step) {
  SCOPED_TRACE(step);
  ASSERT_EQ(p.plain.GetText(), p.rich.GetText());
  ASSERT_EQ(p.plain.GetTextLength(), p.rich.GetTextLength());
  ASSERT_EQ(p.plain.GetLineCount(), p.rich.GetLineCount());
  long plainStart = 0, plainEnd = 0, richStart = 0, richEnd = 0;
  p.plain.GetSel(plainStart, plainEnd);
  p.rich.GetSel(richStart, richEnd);
  ASSERT_EQ(plainStart, richStart);
  ASSERT_EQ(plainEnd, richEnd);
  ASSERT_EQ(p.plain.IsModified(), p.rich.IsModified());
  const long lines = p.rich.GetLineCount();
  for (long line = -1; line <= lines + 1; ++line) {
    ASSERT_EQ(p.plain.LineIndex(line), p.rich.LineIndex(line)) << "line " << line;
    ASSERT_EQ(p.plain.GetLine(line), p.rich.GetLine(line)) << "line " << line;
  }
  const long length = p.rich.GetTextLength();
  for (long at = -1; at <= length + 1; ++at)
    ASSERT_EQ(p.plain.LineFromChar(at), p.rich.LineFromChar(at)) << "char " << at;
  for (const std::string& needle : kNeedles) {
    for (long from : {0L, 1L, length / 2}) {
      for (long to : {-1L, length, length / 2 + 3}) {
        ASSERT_EQ(p.plain.FindText(from, to, needle), p.rich.FindText(from, to, needle))
            << needle << " " << from << " " << to;
        ASSERT_EQ(p.plain.FindText(from, to, needle, false),
                  p.rich.FindText(from, to, needle, false))
            << needle << " " << from << " " << to;
      }
    }
  }
}

template <class Edit>
void Both(Pair& p, Edit edit) {
  edit(static_cast<RichTextControl&>(p.rich));
  edit(static_cast<RichTextControl&>(p.plain));
}

TEST(PlainTextViewTest, EveryPieceInsertedAtEveryPlaceAsInTheRichEditView) {
  for (const std::string& first : kPieces) {
    for (const std::string& second : kPieces) {
      Pair p;
      Both(p, [&](RichTextControl& c) { c.ReplaceSel(first); });
      const long length = p.rich.GetTextLength();
      for (long at = 0; at <= length; ++at) {
        Pair q;
        Both(q, [&](RichTextControl& c) {
          c.ReplaceSel(first);
          c.SetSel(at, at);
          c.ReplaceSel(second);
        });
        ExpectSame(q, "insert at " + std::to_string(at));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Random edits with a fixed seed: selections in every order and out of range, replacements,
// deletions, clearing, formats, batches and writers for the end.
TEST(PlainTextViewTest, RandomEditsLeaveTheSameTextLinesSelectionAndFlags) {
  std::mt19937 random(4711);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 40; ++round) {
    Pair p;
    for (int step = 0; step < 60; ++step) {
      const long length = p.rich.GetTextLength();
      const long a = pick(static_cast<int>(length) + 4) - 1;
      const long b = pick(static_cast<int>(length) + 4) - 1;
      const std::string& piece =
          kPieces[static_cast<std::size_t>(pick(static_cast<int>(kPieces.size())))];
      std::string name;
      switch (pick(9)) {
        case 0:
        case 1:
          name = "SetSel " + std::to_string(a) + " " + std::to_string(b);
          Both(p, [&](RichTextControl& c) { c.SetSel(a, b); });
          break;
        case 2:
        case 3:
          name = "ReplaceSel";
          Both(p, [&](RichTextControl& c) { c.ReplaceSel(piece); });
          break;
        case 4:
          name = "CaretToEnd";
          Both(p, [&](RichTextControl& c) { c.CaretToEnd(); });
          break;
        case 5: {
          name = "format";
          platform::CharFormat format;
          format.dwMask = platform::kMaskColor;
          format.crTextColor = static_cast<platform::ColorRef>(random() & 0xFFFFFF);
          Both(p, [&](RichTextControl& c) { c.SetSelectionCharFormat(format); });
          break;
        }
        case 6:
          name = pick(4) == 0 ? "Clear" : "SetModified";
          if (name == "Clear")
            Both(p, [&](RichTextControl& c) { c.Clear(); });
          else
            Both(p, [&](RichTextControl& c) { c.SetModified(false); });
          break;
        case 7:
          name = "batch";
          Both(p, [&](RichTextControl& c) {
            platform::AppendBatch batch(c);
            c.CaretToEnd();
            c.ReplaceSel(piece);
            c.ReplaceSel("tail\n");
          });
          break;
        case 8: {
          name = "writer";
          Both(p, [&](RichTextControl& c) {
            auto left = std::make_shared<int>(3);
            c.WriteAtEndLater([left, piece](RichTextControl& view, std::size_t lines) {
              for (std::size_t k = 0; k < lines && *left > 0; ++k, --*left) {
                view.CaretToEnd();
                view.ReplaceSel(piece + "\n");
              }
              return *left > 0;
            });
          });
          break;
        }
      }
      ExpectSame(p, "round " + std::to_string(round) + " step " + std::to_string(step) + " " +
                        name);
      if (HasFatalFailure()) return;
    }
  }
}

// A listing set whole, as a document takes a text: the same text and lines as the rich-edit
// view's document given the text.
TEST(PlainTextViewTest, SetTextGivesTheTextADocumentTakes) {
  for (const std::string& text :
       {std::string(), std::string("a\r\nb\rc\n"), std::string("\xBB x\n\xEF\xB7\x91y"),
        std::string("$1000 86 01    LDAA #1\n\n")}) {
    RichEditView rich;
    rich.TextDocument()->setPlainText(platform::FromProgramText(text));
    PlainTextView plain;
    plain.SetText(text);
    EXPECT_EQ(plain.GetText(), rich.GetText());
    EXPECT_EQ(plain.GetLineCount(), rich.GetLineCount());
  }
}

struct Counter : platform::TextChangeListener {
  int changes = 0;
  int gone = 0;
  void TextChanged() override { ++changes; }
  void ControlGone() override { ++gone; }
};

// The listener hears every change of the text by anyone, and the control's end.
TEST(PlainTextViewTest, TheListenerHearsEachChangeAndTheEnd) {
  Counter heard;
  {
    PlainTextView plain;
    plain.SetChangeListener(&heard);
    plain.ReplaceSel("ab\n");
    plain.SetSel(0, 1);
    EXPECT_EQ(heard.changes, 1);
    plain.ReplaceSel("");
    plain.Clear();
    EXPECT_EQ(heard.changes, 3);
    EXPECT_EQ(heard.gone, 0);
  }
  EXPECT_EQ(heard.gone, 1);
  Counter richHeard;
  {
    RichEditView rich;
    rich.SetChangeListener(&richHeard);
    rich.ReplaceSel("ab\n");
    EXPECT_GE(richHeard.changes, 1);
  }
  EXPECT_EQ(richHeard.gone, 1);
}

}  // namespace

// A kept selection comes back moved along with the text the program inserts or removes through
// the selection meanwhile, the same in both views.
TEST(PlainTextViewTest, AKeptSelectionFollowsTheEditsMadeMeanwhile) {
  struct Case {
    long start, end;      // the selection kept
    long from, to;        // the edit made through the selection
    const char* text;     // what the edit inserts
    long keptStart, keptEnd;
  };
  const Case cases[] = {
      {5, 5, 2, 2, "ab", 7, 7},   // inserted before the caret
      {5, 5, 5, 5, "ab", 7, 7},   // at the caret: it goes before
      {5, 5, 8, 8, "ab", 5, 5},   // after
      {4, 6, 4, 4, "ab", 6, 8},   // at the start of a selection
      {4, 6, 6, 6, "ab", 4, 8},   // at its end
      {5, 5, 1, 3, "", 3, 3},     // removed before the caret
      {5, 5, 4, 6, "", 4, 4},     // around it
      {4, 6, 5, 7, "", 4, 5},     // over the selection's end
      {4, 6, 7, 9, "", 4, 6},     // after
      {4, 6, 3, 5, "x", 4, 5},    // replaced over its start
  };
  for (const Case& c : cases) {
    Pair p;
    const std::string name = std::to_string(c.start) + "-" + std::to_string(c.end) + " edit " +
                             std::to_string(c.from) + "-" + std::to_string(c.to) + " " + c.text;
    for (RichTextControl* view : {static_cast<RichTextControl*>(&p.rich),
                                  static_cast<RichTextControl*>(&p.plain)}) {
      view->ReplaceSel("0123456789", false);
      view->SetSel(c.start, c.end);
      platform::KeptSelection keep(*view);
      {
        platform::KeptSelection inner(*view);  // only the outermost puts it back
        view->SetSel(c.from, c.to);
        view->ReplaceSel(c.text, false);
      }
      long start = -1, end = -1;
      view->GetSel(start, end);
      EXPECT_EQ(end, c.from + static_cast<long>(std::string(c.text).size())) << name;
    }
    ExpectSame(p, name);
    long start = -1, end = -1;
    p.rich.GetSel(start, end);
    EXPECT_EQ(start, c.keptStart) << name;
    EXPECT_EQ(end, c.keptEnd) << name;
  }
}
