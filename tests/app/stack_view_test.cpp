// The stack window on an MC68HC812A4: the stack list and the Memory Box for several SP values,
// bottoms and formats, the Enter button, the bottom modes, the one-window rule, and a picture
// of the window during a run.
#include "app/stack_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/stack_doc.h"
#include "engine/execution.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "tests/app/support/uc_bench.h"

namespace {

// Returns the rows from top to bottom as UTF-8 strings, so that a test can compare a whole list at
// once and a failure prints its contents.
std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
  return items;
}

// Provides memory with known contents for the table tests and, on request, a stack window. The
// window is not opened in SetUp, because some tests must first bring the microcomputer into a
// certain state.
class StackWindow : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    // RAM $0BF0..$0BFF holds $F0, $F1, ... $FF.
    std::vector<std::uint8_t> bytes;
    // The low digit of each value equals that of its address, so $0BFB holds $FB and a wrong
    // address shows at once in the expected rows.
    for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<std::uint8_t>(0xF0 + i));
    Program(0x0BF0, bytes);
    Program(0x0800, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
  }
  // The view goes first, since it was built with a plain pointer to the document. The document is
  // then closed, which unregisters it, before it is destroyed. Tests that opened no window arrive
  // here with both pointers null.
  void TearDown() override {
    view_.reset();
    if (stack_) stack_->OnCloseDocument();
    stack_.reset();
    UcBench::TearDown();
  }
  // Call it at most once in a test, as a second stack document is refused while the first is open.
  // The reference is valid until TearDown. EXPECT is used because the ASSERT macros need a
  // function returning void.
  CStackView& OpenWindow() {
    stack_ = std::make_unique<CStackDoc>();
    EXPECT_TRUE(stack_->OnNewDocument());
    view_ = std::make_unique<CStackView>(stack_.get());
    view_->resize(320, 520);
    return *view_;
  }
  std::unique_ptr<CStackDoc> stack_;
  // Declared after the document, so it would also be destroyed before it if TearDown did not run.
  std::unique_ptr<CStackView> view_;
};

struct StackCase {
  const char* name;
  std::uint32_t sp;
  // Distance from SP to the top item: with SP $0BFC and offset 1 the list starts at $0BFD.
  std::uint32_t topOffset;
  // The last address to be listed, itself included.
  std::uint32_t bottom;
  // As the rows show, h gives hexadecimal bytes, H hexadecimal words in steps of two, and d
  // decimal bytes.
  const char* format;
  std::vector<std::string> lines;
};

// The limits are covered from both sides. $0BF0 to $0C00 is eight words plus the bottom's own row,
// nine in all. $0C00 - $0B9C is 100 bytes, which already gives an empty list. At $FFFF the list
// must end after one row and not wrap round to address 0.
const StackCase kStackCases[] = {
    // Words up to an unmapped bottom; the bottom's line has small hex letters.
    {"WordsUpToTheBottom",
     0x0BF0,
     0,
     0x0C00,
     "H",
     {"$0BF0->$F0F1", "$0BF2->$F2F3", "$0BF4->$F4F5", "$0BF6->$F6F7", "$0BF8->$F8F9",
      "$0BFA->$FAFB", "$0BFC->$FCFD", "$0BFE->$FEFF", "$0c00->*****"}},
    {"BytesStepByOne",
     0x0BFB,
     0,
     0x0BFF,
     "h",
     {"$0BFB->$FB", "$0BFC->$FC", "$0BFD->$FD", "$0BFE->$FE", "$0bff->$FF"}},
    {"DecimalBytes", 0x0BFE, 0, 0x0BFF, "d", {"$0BFE->254", "$0bff->255"}},
    // The 6811 families' SP points below the top item.
    {"TopOffsetOne", 0x0BFC, 1, 0x0BFF, "h", {"$0BFD->$FD", "$0BFE->$FE", "$0bff->$FF"}},
    {"SpAtTheBottom", 0x0BFF, 0, 0x0BFF, "h", {"$0bff->$FF"}},
    {"SpAboveTheBottom", 0x0C01, 0, 0x0C00, "H", {}},
    {"HundredBytesBelowTheBottom", 0x0B9C, 0, 0x0C00, "H", {}},
    {"TopOfTheAddressSpace", 0xFFFF, 0, 0xFFFF, "h", {"$ffff->$FF"}},
};

class StackListTable : public StackWindow, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackListTable, ListsFromTheTopItemToTheBottom) {
  const StackCase& c = GetParam();
  // SP, offset and bottom are passed in directly, so no register or engine setting has to be
  // prepared; just the memory contents come from SetUp.
  EXPECT_EQ(StackListLines(c.sp, c.topOffset, c.bottom, c.format), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackListTable, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackWindow, NinetyNineBytesBelowTheBottomIsStillListed) {
  // $0C00 - $0B9D is 99, and with both ends listed that makes 100 rows. One byte further down the
  // list is empty rather than cut short.
  EXPECT_EQ(StackListLines(0x0B9D, 0, 0x0C00, "h").size(), 100u);
  EXPECT_TRUE(StackListLines(0x0B9C, 0, 0x0C00, "h").empty());
}

struct BoxCase {
  const char* name;
  // Both bounds are texts that are evaluated as expressions, which is why $0800+2 is accepted and
  // a faulty one can be tried.
  const char* begin;
  const char* end;
  const char* format;
  // Number of rows, not of bytes: eight bytes in the format 4h make two.
  std::size_t count;
  std::string first;
  std::string last;
};

// The end is not included, so $0800 to $0808 is eight bytes. The limit of 512 bytes gives $0800 +
// 511 = $09FF as the last row, and $0BFE + 511 = $0DFD, which is unmapped and shown as stars.
// $FFFF+4 is cut to $FFFF, which leaves the single byte at $FFFE.
const BoxCase kBoxCases[] = {
    {"OneByte", "$0800", "", "h", 1, "0800= 12", "0800= 12"},
    {"FourPerLine", "$0800", "$0808", "4h", 2, "0800= 12 34 56 78", "0804= 9A BC DE F0"},
    {"Words", "$0800", "$0804", "H", 2, "0800= 1234", "0802= 5678"},
    {"LimitedTo512Bytes", "$0800", "$0C00", "h", 512, "0800= 12", "09FF= 00"},
    {"IllegalBeginning", "nowhere+", "$0C00", "h", 1, "illegal address", "illegal address"},
    {"BadEndMeansOneByte", "$0801", "(", "h", 1, "0801= 34", "0801= 34"},
    {"ExpressionBounds", "$0800+2", "$0800+4", "h", 2, "0802= 56", "0803= 78"},
    // An end below the beginning shows the most the box holds from the beginning.
    {"EndBelowBeginning", "$0BFE", "$0800", "h", 512, "0BFE= FE", "0DFD= ***"},
    {"EndClippedAtTheTop", "$FFFE", "$FFFF+4", "h", 1, "FFFE= FF", "FFFE= FF"},
};

class MemoryBoxTable : public StackWindow, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MemoryBoxTable, ShowsTheRangeInTheFormat) {
  const BoxCase& c = GetParam();
  const std::vector<std::string> lines = MemoryBoxLines(c.begin, c.end, c.format);
  // Must be an ASSERT: front() and back() below are undefined on an empty vector.
  ASSERT_EQ(lines.size(), c.count);
  EXPECT_EQ(lines.front(), c.first);
  EXPECT_EQ(lines.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryBoxTable, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackWindow, WindowFillsBothListsAtEveryUpdate) {
  CStackView& view = OpenWindow();
  SetRegSP(0x0BFC);
  SetStackBottom(0x0BFF);
  SetStackFormat("h");
  SetMemoryBoxBegin("$0800");
  SetMemoryBoxEnd("$0802");
  // The setters change the engine alone; this call is what carries the values into the lists and
  // the edit fields.
  RefreshStackDoc();
  EXPECT_EQ(Items(view.StackList()),
            (std::vector<std::string>{"$0BFC->$FC", "$0BFD->$FD", "$0BFE->$FE", "$0bff->$FF"}));
  EXPECT_EQ(Items(view.MemoryBoxList()), (std::vector<std::string>{"0800= 12", "0801= 34"}));
  EXPECT_EQ(view.StackFormatEdit()->text(), "h");
  EXPECT_EQ(view.BottomEdit()->text(), "$0BFF");
}

TEST_F(StackWindow, NothingIsFilledWithoutAMicrocomputer) {
  CStackView& view = OpenWindow();
  SetRegSP(0x0BFE);
  SetStackBottom(0x0BFF);
  RefreshStackDoc();
  // In the word format one row covers both $0BFE and $0BFF.
  ASSERT_EQ(view.StackList()->count(), 1);
  doc_->OnCloseDocument();
  // SP is moved further from the bottom, so a refill would give more than one row and be noticed.
  // Without a microcomputer the old contents have to stay.
  SetRegSP(0x0BF0);
  RefreshStackDoc();
  EXPECT_EQ(view.StackList()->count(), 1);  // left as it was
}

TEST_F(StackWindow, EnterTakesTheFirstWordOfEachChangedText) {
  CStackView& view = OpenWindow();
  SetRegSP(0x0BFE);
  SetStackBottom(0x0BFF);
  // setText leaves the field's modified flag off, so Enter has to notice the change by something
  // other than that flag.
  view.StackFormatEdit()->setText("d extra");
  view.MemoryBoxBeginEdit()->setText("$0804");
  view.MemoryBoxEndEdit()->setText("$0806 ignored");
  view.MemoryBoxFormatEdit()->setText("H");
  view.OnEnter();
  EXPECT_EQ(GetStackFormat(), "d");
  EXPECT_EQ(GetMemoryBoxBegin(), "$0804");
  EXPECT_EQ(GetMemoryBoxEnd(), "$0806");
  EXPECT_EQ(GetMemoryBoxFormat(), "H");
  // The settings belong to the microcomputer document, so that one becomes modified, although the
  // texts were entered in the stack window.
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(Items(view.MemoryBoxList()), (std::vector<std::string>{"0804= 9ABC"}));
  EXPECT_EQ(Items(view.StackList()), (std::vector<std::string>{"$0BFE->254", "$0bff->255"}));
}

// Typed as the user types: Return in any field does what the Enter button does.
TEST_F(StackWindow, ReturnInAnyFieldEnters) {
  CStackView& view = OpenWindow();
  view.show();
  QTest::keyClicks(view.MemoryBoxBeginEdit(), "$0800");
  QTest::keyClicks(view.MemoryBoxEndEdit(), "$0802");
  // Return is pressed in the end field alone, yet the beginning typed before must be taken as
  // well.
  QTest::keyClick(view.MemoryBoxEndEdit(), Qt::Key_Return);
  EXPECT_EQ(GetMemoryBoxBegin(), "$0800");
  EXPECT_EQ(GetMemoryBoxEnd(), "$0802");
  EXPECT_EQ(Items(view.MemoryBoxList()), (std::vector<std::string>{"0800= 12", "0801= 34"}));
  // Each other field: its new text is taken.
  const struct {
    QLineEdit* field;
    const char* text;
    // The engine's getter for the setting that this field edits.
    std::string (*engine)();
  } fields[] = {
      {view.MemoryBoxBeginEdit(), "$0804", GetMemoryBoxBegin},
      {view.MemoryBoxFormatEdit(), "H", GetMemoryBoxFormat},
      {view.StackFormatEdit(), "d", GetStackFormat},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.text);
    // keyClicks adds to the text already present, so the field is emptied first.
    f.field->clear();
    QTest::keyClicks(f.field, f.text);
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.engine(), f.text);
  }
  // Manual mode has to be chosen first; in automatic mode a typed bottom is replaced by the
  // engine's.
  view.ManualRadio()->click();
  view.BottomEdit()->clear();
  QTest::keyClicks(view.BottomEdit(), "$0BF8");
  QTest::keyClick(view.BottomEdit(), Qt::Key_Return);
  EXPECT_EQ(GetStackBottom(), 0x0BF8u);
  EXPECT_TRUE(boxes_->shown.empty());
}

// Stopped inside an interrupt routine, with the registers on the stack: the window shows them
// as it opens, as the next refresh would.
TEST_F(StackWindow, OpeningWhileStoppedShowsTheStack) {
  // $F000 lds #$0BFF / ldaa #$41 / swi; the interrupt routine $F020 bra *
  Program(0xF000, {0xCF, 0x0B, 0xFF, 0x86, 0x41, 0x3F});
  Program(0xF020, {0x20, 0xFE});
  // $FFF6 is the vector of swi, so the third instruction enters the routine at $F020.
  Program(0xFFF6, {0xF0, 0x20});
  Program(0xFFFE, {0xF0, 0x00});
  SetProgramReady();
  doc_->OnReset();
  SetMemoryBoxBegin("$0BF6");
  SetMemoryBoxEnd("$0BF8");
  StartRun(0, 3);
  RunLoop();
  ASSERT_EQ(GetRegPC(), 0xF020u);
  // swi stacks nine bytes: the return address, Y, X and D with two each and the condition codes
  // with one. $0BFF - 9 = $0BF6.
  ASSERT_EQ(GetRegSP(), 0x0BF6u);
  // The window opens after the run has ended and nothing is refreshed before its lists are read,
  // so it has to fill them on its own.
  CStackView& view = OpenWindow();
  const std::vector<std::string> stack = Items(view.StackList());
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.front().substr(0, 7), "$0BF6->");
  EXPECT_EQ(Items(view.MemoryBoxList()).size(), 2u);
  EXPECT_EQ(Items(view.MemoryBoxList()).front().substr(0, 6), "0BF6= ");
  RefreshStackDoc();
  // A refresh in the same state must give the same rows, or the opening would have used other
  // values.
  EXPECT_EQ(Items(view.StackList()), stack);
}

TEST_F(StackWindow, EnterWithUnchangedTextsLeavesTheDocumentUnmodified) {
  CStackView& view = OpenWindow();
  // Cleared so that a flag found afterwards can come from Enter alone.
  doc_->SetModifiedFlag(false);
  view.OnEnter();
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(StackWindow, ManualBottomIsEvaluatedAndABadOneRefused) {
  CStackView& view = OpenWindow();
  SetStackBottom(0x0BFF);
  view.ManualRadio()->click();
  EXPECT_EQ(GetStackBottomAutomatic(), 0u);
  // The text is cut at the first blank and the rest evaluated: $0BF0+8 gives $0BF8.
  view.BottomEdit()->setText("$0BF0+8 rest");
  view.OnEnter();
  EXPECT_EQ(GetStackBottom(), 0x0BF8u);
  EXPECT_TRUE(boxes_->shown.empty());

  // An expression that breaks off after the plus sign cannot be evaluated. The last good bottom
  // stays, one message appears and the choice of manual mode is kept.
  view.BottomEdit()->setText("$0BF0+");
  view.OnEnter();
  EXPECT_EQ(GetStackBottom(), 0x0BF8u);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text,
            "The stack base address is invalid. Choose a valid literal constant.");
  EXPECT_TRUE(view.ManualRadio()->isChecked());
}

TEST_F(StackWindow, AutomaticBottomShowsTheEnginesBottom) {
  CStackView& view = OpenWindow();
  SetStackBottom(0x0A00);
  // In automatic mode this text is not taken: Enter keeps the engine's $0A00 and writes it back
  // over the field.
  view.BottomEdit()->setText("$1234");
  view.OnEnter();
  EXPECT_EQ(GetStackBottom(), 0x0A00u);
  EXPECT_EQ(view.BottomEdit()->text(), "$0A00");
  doc_->SetModifiedFlag(false);
  view.AutomaticRadio()->click();
  EXPECT_EQ(GetStackBottomAutomatic(), 1u);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(StackWindow, TextBeingTypedSurvivesARefresh) {
  CStackView& view = OpenWindow();
  view.MemoryBoxBeginEdit()->setText("$08");
  // Imitates typing: setText clears this flag, and it is the flag that keeps a refresh from
  // replacing an unfinished text.
  view.MemoryBoxBeginEdit()->setModified(true);
  RefreshStackDoc();
  EXPECT_EQ(view.MemoryBoxBeginEdit()->text(), "$08");
}

// The counterpart of the test before: fields the user has not edited follow the engine at the next
// refresh.
TEST_F(StackWindow, FormatsLoadedIntoTheEngineReachTheWindow) {
  CStackView& view = OpenWindow();
  SetStackFormat("b");
  SetMemoryBoxFormat("2H");
  RefreshStackDoc();
  EXPECT_EQ(view.StackFormatEdit()->text(), "b");
  EXPECT_EQ(view.MemoryBoxFormatEdit()->text(), "2H");
}

// New and Open are refused alike, each with its own message box, and the first document remains
// the registered one.
TEST_F(StackWindow, OnlyOneStackWindowMayBeOpen) {
  OpenWindow();
  CStackDoc second;
  EXPECT_FALSE(second.OnNewDocument());
  EXPECT_FALSE(second.OnOpenDocument("/nonexistent/lab1.STK"));
  ASSERT_EQ(boxes_->shown.size(), 2u);
  EXPECT_EQ(boxes_->shown[0].text, "Only one stack window can be open at a time!");
  EXPECT_EQ(GetStackDoc(), stack_.get());
}

TEST_F(StackWindow, ClosingUnregistersTheWindow) {
  OpenWindow();
  // TearDown closes the same document again, so OnCloseDocument has to bear a second call.
  stack_->OnCloseDocument();
  EXPECT_EQ(GetStackDoc(), nullptr);
}

TEST_F(StackWindow, PictureDuringARun) {
  // $F000 lds #$0BFF / ldaa #$41 / psha / ldab #$42 / pshb / ldx #$1234 / pshx / jsr $F020 /
  // $F020 bra *
  Program(0xF000, {0xCF, 0x0B, 0xFF, 0x86, 0x41, 0x36, 0xC6, 0x42, 0x37, 0xCE, 0x12, 0x34, 0x34,
                   0x16, 0xF0, 0x20});
  Program(0xF020, {0x20, 0xFE});
  Program(0xFFFE, {0xF0, 0x00});
  SetProgramReady();
  doc_->OnReset();
  CStackView& view = OpenWindow();
  SetMemoryBoxBegin("$0BF0");
  SetMemoryBoxEnd("$0C00");
  SetMemoryBoxFormat("4h");
  SetStackFormat("h");
  // Eight instructions, up to and including the jsr. They push 1 + 1 + 2 + 2 bytes, which takes SP
  // from $0BFF to $0BF9.
  StartRun(0, 8);
  RunLoop();
  RefreshStackDoc();
  // LDS put the bottom just below the new SP.
  EXPECT_EQ(GetRegSP(), 0x0BF9u);
  EXPECT_EQ(GetStackBottom(), 0x0BFEu);
  // From the top: the return address $F010, which follows the 16 program bytes, then X as $1234, B
  // as $42 and A as $41. A was pushed first and therefore lies at the bottom.
  EXPECT_EQ(Items(view.StackList()),
            (std::vector<std::string>{"$0BF9->$F0", "$0BFA->$10", "$0BFB->$12", "$0BFC->$34",
                                      "$0BFD->$42", "$0bfe->$41"}));
  const QString path = "stack_window_during_run.png";
  EXPECT_TRUE(view.grab().save(path));
}

}  // namespace

namespace {

TEST_F(StackWindow, F10InTheStackWindowStepsTheMicrocomputer) {
  Program(0xF000, {0xCF, 0x0B, 0xFF, 0x86, 0x41});  // lds #$0BFF / ldaa #$41
  Program(0xFFFE, {0xF0, 0x00});
  SetProgramReady();
  doc_->OnReset();
  OpenWindow();
  platform::CommandUpdate step(cmd::kStep);
  // The stack document has to accept the microcomputer's commands, so that the simulation can be
  // stepped while the stack window is the active one.
  ASSERT_TRUE(stack_->OnUpdateCommand(step));
  EXPECT_TRUE(step.IsEnabled());
  EXPECT_TRUE(stack_->OnCommand(cmd::kStep));
  EXPECT_EQ(GetRegPC(), 0xF003u);
  EXPECT_EQ(GetRegSP(), 0x0BFFu);
  platform::CommandUpdate go(cmd::kGo);
  stack_->OnUpdateCommand(go);
  // The menu text is passed on too, not just the enabled state.
  EXPECT_EQ(go.Text(), std::optional<std::string>("&Go\tF12"));
}

}  // namespace
