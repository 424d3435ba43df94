// Pictures of a coloured source window and of the Assemble menu's dialogs (saved beside the
// test programs), and the dialogs' checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>

#include "app/add_symbol_dlg.h"
#include "app/assemble_commands.h"
#include "app/assembly_options_dlg.h"
#include "app/open_s19.h"
#include "app/open_s19_mode_dlg.h"
#include "app/program_doc.h"
#include "app/text_format_dlg.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/editor_colors.h"
#include "platform/text_overlay.h"
#include "support/uc_bench.h"

namespace {

// The tests build dialogs and windows directly, without a modal loop, and check what they show and
// store. In most of them the dialog's public fields are set first, OnInitDialog loads them into
// the controls, and a click, an edit or SaveAndValidate brings the result back into the fields.
// The Apply functions then carry the fields into the document and the engine settings, which are
// read through global getters. Message boxes are collected in boxes_, so a refusal is checked by
// its text.
class ProgramWindowsTest : public uctest::UcBench {
 protected:
  static std::filesystem::path Picture(QWidget* widget, const std::string& name,
                                       bool fitContents = true) {
    // The source window passes false here to keep the size it was given; the dialogs take the size
    // of their contents.
    if (fitContents) widget->adjustSize();
    const std::filesystem::path path =
        std::filesystem::current_path() / ("progdoc_" + name + ".png");
    widget->grab().save(QString::fromStdString(path.string()));
    return path;
  }
};

TEST_F(ProgramWindowsTest, ColouredSourceWindow) {
  NewDoc();  // the MC68HC812A4's instructions
  SetColorAfterAssembly(1);
  SetAutoColorMode(1);
  CProgramDoc doc;
  // One program holds labels, directives, binary and hexadecimal numbers, a string, comments and
  // the unknown word zork, so a single picture shows many text classes.
  doc.Editor().ReplaceSel(
      "; Toggle PT0 forever\n"
      "PORTT   equ  $00AE\n"
      "        org  $F000\n"
      "main    ldaa #%00000001\n"
      "loop    eora PORTT      ; flip the pin\n"
      "        staa PORTT\n"
      "        bra  loop\n"
      "        zork 12\n"
      "msg     fcc  \"hello\"\n"
      "        org  $FFFE\n"
      "        fdb  main\n",
      false);
  doc.Recolor();
  CProgramWindow window(&doc);
  window.resize(560, 260);
  window.show();
  // The show and its layout are pending events; they are handled before the picture is grabbed.
  QApplication::processEvents();
  const auto path = Picture(&window, "source_window", false);
  EXPECT_TRUE(std::filesystem::exists(path));
  const long at = doc.Editor().FindText(0, -1, "eora");
  EXPECT_EQ(platform::FromQtFormat(
                platform::ShownCharFormat(*doc.Editor().TextDocument(), static_cast<int>(at)))
                .crTextColor,
            GetOpcodeTextFormat().crTextColor);
  doc.OnCloseDocument();
}

TEST_F(ProgramWindowsTest, AssemblyOptionsRefusesAnErrorLimitOutsideOneToTwenty) {
  CAsmOptionsDlg dlg;
  FillAssemblyOptions(dlg);
  // 7 matches no mode, so the dialog has to fall back to button 2.
  dlg.AutoColorMode = 7;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.ColorModeButton(2)->isChecked());
  Picture(&dlg, "assembly_options");
  // Just below the range, just above it, and no number at all; all three give the same message.
  // The list of boxes is emptied on each pass, so a size of 1 means one message per refusal.
  for (const char* bad : {"0", "21", "x"}) {
    boxes_->shown.clear();
    dlg.MaxErrorsEdit()->setText(bad);
    EXPECT_FALSE(dlg.SaveAndValidate()) << bad;
    ASSERT_EQ(boxes_->shown.size(), 1u);
    EXPECT_EQ(boxes_->shown[0].text, "Please enter an integer between 1 and 20.");
  }
  dlg.MaxErrorsEdit()->setText("20");
  EXPECT_TRUE(dlg.SaveAndValidate());
  EXPECT_EQ(dlg.MaxErrors, 20u);
}

TEST_F(ProgramWindowsTest, AssemblyOptionsSetTheListingColumns) {
  CProgramDoc doc;
  doc.Extension = "RTF";
  CAsmOptionsDlg dlg;
  dlg.ShowCycleCount = 1;
  dlg.ShowCycleTotal = 1;
  dlg.ShowCycleTypes = 1;
  dlg.MaxErrors = 5;
  ApplyAssemblyOptions(doc, dlg);
  // With the three cycle options on, the label column is 26 + 5 + 12 = 43, while the address
  // column stays at 1.
  EXPECT_EQ(GetListingLabelColumn(), 26u + 5u + 12u);
  EXPECT_EQ(GetListingAddressColumn(), 1u);
  EXPECT_EQ(GetMaxErrors(), 5u);
}

TEST_F(ProgramWindowsTest, TextFormatKeepsOtherEffectsAndStoresTheTenFormats) {
  CProgramDoc doc;
  CAsmTextFormatDlg dlg;
  FillTextFormat(doc, dlg);
  EXPECT_TRUE(dlg.IllegalNumberBold);
  // The colour picker is a replaceable callback; a fixed answer keeps OnColorButton from waiting
  // for a user.
  dlg.ChooseColor = [](const QColor&) { return QColor(1, 2, 3); };
  dlg.OnInitDialog();
  dlg.OnColorButton(CAsmTextFormatDlg::kLabel);
  Picture(&dlg, "text_format");
  // These two are set in the fields and not in the controls: ApplyTextFormat works from the fields
  // alone.
  dlg.CommentItalic = true;
  dlg.IllegalNumberBold = false;
  ApplyTextFormat(doc, dlg);
  EXPECT_EQ(GetLabelTextFormat().crTextColor, platform::MakeColorRef(1, 2, 3));
  EXPECT_TRUE(GetCommentTextFormat().dwEffects & platform::kEffectItalic);
  EXPECT_FALSE(GetIllegalNumberTextFormat().dwEffects & platform::kEffectBold);
  // The opcode colour was not touched, so it must pass through the dialog unchanged.
  EXPECT_EQ(GetOpcodeTextFormat().crTextColor,
            DefaultEditorTextFormat(EditorTextClass::Opcode).crTextColor);
}

TEST_F(ProgramWindowsTest, OpenS19ModeSnapsBackToAbsoluteForMetrowerks) {
  COpenS19ModeDlg dlg;
  dlg.ImportMetrowerks = 1;
  dlg.AbsoluteAddresses = 1;
  dlg.ListingExtension = "LST";
  dlg.OnInitDialog();
  Picture(&dlg, "open_s19_mode");
  // While ImportMetrowerks is 1 the click is undone at once: the absolute button is checked again
  // and the field keeps its 1.
  dlg.RelativeButton()->click();
  EXPECT_TRUE(dlg.AbsoluteButton()->isChecked());
  EXPECT_EQ(dlg.AbsoluteAddresses, 1u);
  // The edit holds three characters at most, and text set from code is cut as well.
  dlg.ListingExtensionEdit()->setText("LISTING");
  EXPECT_EQ(dlg.ListingExtensionEdit()->text(), "LIS");
}

TEST_F(ProgramWindowsTest, OpenS19ModeReportsEachBadEntryAndAppliesTheRest) {
  CUCDoc& doc = NewDoc();
  COpenS19ModeDlg dlg;
  dlg.ListingExtension = "l:t";
  // Address 10 and label 12 count as a bad pair: a label column two to the right of the address
  // column is too close.
  dlg.CAddressColumn = 10;
  dlg.CLabelColumn = 12;
  dlg.MapExtension = "map";
  dlg.AsmAddressColumn = 1;
  dlg.AsmLabelColumn = 20;
  ApplyOpenS19Mode(doc, dlg);
  // The messages come in the order of the checks, and a bad entry does not stop the later ones.
  ASSERT_EQ(boxes_->shown.size(), 3u);
  EXPECT_EQ(boxes_->shown[0].text, "Irregular file extensions\nTry LST");
  EXPECT_EQ(boxes_->shown[1].text, "Address column must be before label columm");
  EXPECT_EQ(boxes_->shown[2].text,
            "To import the symbol table from a MAP file,\nyou need to specify a Search String.");
  EXPECT_EQ(GetListingAddressColumn(), 2u);
  EXPECT_EQ(GetListingLabelColumn(), 16u);
  // Without a Search String the MAP extension is dropped, whereas the valid assembler columns
  // below are still applied.
  EXPECT_EQ(GetMapExtension(), "");
  EXPECT_EQ(GetAsmListingLabelColumn(), 20u);
}

TEST_F(ProgramWindowsTest, AddSymbolChecksItsMode) {
  CAddSymbolDlg dlg;
  dlg.SymbolMode = 2;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.ModeButton(2)->isChecked());
  Picture(&dlg, "add_symbol");
  // The click alone updates SymbolMode; no SaveAndValidate is needed.
  dlg.ModeButton(3)->click();
  EXPECT_EQ(dlg.SymbolMode, 3u);
}

}  // namespace
