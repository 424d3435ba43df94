// Style/Font of the program editor: the dialog starts from the selection's format and its
// choice goes to the selection (the dialog is replaced by a recorded choice).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/program_edit_view.h"
#include "app/style_font_dlg.h"
#include "assembler/assembler_state.h"
#include "engine/engine_state.h"
#include "platform/command_ids.h"
#include "platform/rich_edit_view.h"
#include "support/uc_bench.h"

namespace {

// Each test sets up text with SelectTwo, stores a reply in answer_ and sends the command to view_;
// the installed chooser counts the call, keeps the format it was offered in shown_ and returns the
// reply.
class StyleFont : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    ResetAssemblerState();
    uctest::ApplyStartupSettings();
    doc_ = std::make_unique<CProgramDoc>();
    doc_->OnNewDocument();
    view_ = std::make_unique<CMurgoView>(doc_.get());
    // The lambda captures this, so it may stay installed only while the fixture lives; the chooser
    // it displaces is kept for TearDown.
    previous_ = SetFontChooser([this](const FontChoice& initial) {
      ++dialogs_;
      shown_ = initial;
      return answer_;
    });
  }
  void TearDown() override {
    SetFontChooser(previous_);
    // The view was built on a raw pointer to the document, so it goes first.
    view_.reset();
    doc_.reset();
  }
  // "one two three" with "two" selected in the window, in 10 pt "Courier New" blue.
  void SelectTwo() {
    platform::RichEditView& editor = doc_->Editor();
    editor.ReplaceSel("one two three", false);
    platform::CharFormat start;
    start.dwMask = platform::kMaskAll;
    // yHeight is in twips, twentieths of a point: 10 pt * 20 = 200.
    start.yHeight = 200;
    // The colour is laid out as 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF is red.
    start.crTextColor = 0xFF0000;
    start.szFaceName = "Courier New";
    // 0 to -1 selects the whole text, so all three words get the format before the selection
    // narrows to characters 4 to 6, "two".
    editor.SetSel(0, -1);
    editor.SetSelectionCharFormat(start);
    editor.SetSel(4, 7);
    // The selection was made in the document's editor; the view has a text cursor of its own and
    // needs the same selection before it gets the command.
    view_->setTextCursor(editor.TextCursor());
  }
  // Reading a format moves the editor's selection, so call this only after the command under test
  // has run.
  platform::CharFormat FormatAt(long start, long end) {
    doc_->Editor().SetSel(start, end);
    return doc_->Editor().GetSelectionCharFormat();
  }

  std::unique_ptr<CProgramDoc> doc_;
  std::unique_ptr<CMurgoView> view_;
  FontChooser previous_;
  int dialogs_ = 0;
  FontChoice shown_;
  // Empty until a test fills it, which the chooser returns as a cancelled dialog.
  std::optional<FontChoice> answer_;
};

TEST_F(StyleFont, DialogStartsFromTheSelection) {
  SelectTwo();
  ASSERT_TRUE(view_->OnCommand(cmd::kStyleFont));
  EXPECT_EQ(dialogs_, 1);
  // The dialog counts in tenths of a point, so the 200 twips set by SelectTwo arrive as 200 / 2 =
  // 100.
  EXPECT_EQ(shown_, (FontChoice{"Courier New", 100, false, false, false, false, 0xFF0000}));
}

TEST_F(StyleFont, ChoiceGoesToTheSelectionOnly) {
  SelectTwo();
  answer_ = FontChoice{"Times New Roman", 145, true, true, true, true, 0x0000FF};
  ASSERT_TRUE(view_->OnCommand(cmd::kStyleFont));
  const platform::CharFormat two = FormatAt(4, 7);
  EXPECT_EQ(two.szFaceName, "Times New Roman");
  EXPECT_EQ(two.yHeight, 290);  // tenths of a point times 2
  EXPECT_EQ(two.crTextColor, 0x0000FFu);
  const std::uint32_t effects = platform::kEffectBold | platform::kEffectItalic |
                                platform::kEffectUnderline | platform::kEffectStrikeout;
  EXPECT_EQ(two.dwEffects & effects, effects);
  // "one" lies outside the selection and must keep all that SelectTwo gave it.
  const platform::CharFormat one = FormatAt(0, 3);
  EXPECT_EQ(one.szFaceName, "Courier New");
  EXPECT_EQ(one.yHeight, 200);
  EXPECT_EQ(one.crTextColor, 0xFF0000u);
  EXPECT_EQ(one.dwEffects & effects, 0u);
}

TEST_F(StyleFont, ClearingEffectsTakesThemOff) {
  SelectTwo();
  // The first pass only turns the four effects on, so that the second has something to clear.
  answer_ = FontChoice{"Courier New", 100, true, true, true, true, 0xFF0000};
  ASSERT_TRUE(view_->OnCommand(cmd::kStyleFont));
  answer_ = FontChoice{"Courier New", 120, false, false, false, false, 0x008000};
  ASSERT_TRUE(view_->OnCommand(cmd::kStyleFont));
  // shown_ is overwritten at each call, so it now holds what the second dialog started from: the
  // effects applied by the first.
  EXPECT_TRUE(shown_.bold && shown_.italic && shown_.underline && shown_.strikeout);
  const platform::CharFormat two = FormatAt(4, 7);
  EXPECT_EQ(two.dwEffects & (platform::kEffectBold | platform::kEffectItalic |
                             platform::kEffectUnderline | platform::kEffectStrikeout),
            0u);
  EXPECT_EQ(two.yHeight, 240);
  EXPECT_EQ(two.crTextColor, 0x008000u);
}

TEST_F(StyleFont, CancelChangesNothing) {
  SelectTwo();
  // The HTML form carries the character formats as well as the text, so a change of format alone
  // would also show. answer_ is left empty here.
  const std::string before = doc_->Editor().TextDocument()->toHtml().toStdString();
  ASSERT_TRUE(view_->OnCommand(cmd::kStyleFont));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(doc_->Editor().TextDocument()->toHtml().toStdString(), before);
}

TEST_F(StyleFont, CommandIsAlwaysEnabled) {
  platform::CommandUpdate update(cmd::kStyleFont);
  ASSERT_TRUE(view_->OnUpdateCommand(update));
  EXPECT_TRUE(update.IsEnabled());
}

// A size as chosen and the height expected from it. Within range the height is twice the tenths
// (85 gives 170); 5 would give 10 but is raised to 20, which is 1 pt, and 20000 would give 40000
// but is held at 32760, which is 1638 pt.
struct SizeCase {
  int tenths;
  std::int32_t twips;
};
// Sizes outside what the control shows are brought into its range.
const SizeCase kSizeCases[] = {{100, 200}, {85, 170},      {5, 20},       {0, 20},
                               {-40, 20},  {16380, 32760}, {20000, 32760}};

class StyleFontSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StyleFontSizes, TwipsOfTheChosenSize) {
  FontChoice choice{"Arial", GetParam().tenths};
  const platform::CharFormat format = FormatFromFontChoice(choice);
  EXPECT_EQ(format.yHeight, GetParam().twips);
  EXPECT_TRUE(format.dwMask & platform::kMaskSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, StyleFontSizes, ::testing::ValuesIn(kSizeCases));

TEST(StyleFontFormats, MembersTheSelectionDoesNotAgreeOnStartAtDefaults) {
  platform::CharFormat mixed;
  // Only italic is marked as valid, so the bold bit, the height of 400 and the face name must all
  // be passed over in favour of plain, 100 tenths and an empty name.
  mixed.dwMask = platform::kMaskItalic;
  mixed.dwEffects = platform::kEffectItalic | platform::kEffectBold;  // bold not agreed
  mixed.yHeight = 400;
  mixed.szFaceName = "Ignored";
  EXPECT_EQ(FontChoiceFromFormat(mixed), (FontChoice{"", 100, false, true, false, false, 0}));
}

TEST(StyleFontFormats, NoFaceLeavesTheFacesAlone) {
  // An empty name stands for a selection with several faces. With the face bit out of the mask,
  // applying the format keeps each of them, while the colour is still set.
  const platform::CharFormat format = FormatFromFontChoice(FontChoice{"", 100});
  EXPECT_FALSE(format.dwMask & platform::kMaskFace);
  EXPECT_TRUE(format.dwMask & platform::kMaskColor);
}

}  // namespace
