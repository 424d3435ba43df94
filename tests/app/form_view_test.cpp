// The microcomputer form: View Box entries and their lines, register sets per format, typed
// values, the Break/Scan Points list and its messages, the run indicator and the mode switch,
// and pictures of the window during a run of a small program.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "app/run_loop.h"
#include "app/uc_form_view.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/widgets/led_widget.h"
#include "platform/widgets/toggle_switch_widget.h"
#include "tests/app/support/uc_bench.h"

namespace {

using ucform::kAddressEdit;
using ucform::kBreakEdit;
using ucform::kBreakList;
using ucform::kDataEdit;
using ucform::kFormatEdit;
using ucform::kViewBoxList;
using Lines = std::vector<std::string>;

// $F000 ldaa #1 / $F002 inca / $F003 staa $0800 / $F006 bra $F002
const std::vector<std::uint8_t> kCountLoop = {0x86, 0x01, 0x42, 0x7A, 0x08, 0x00, 0x20, 0xFA};

// Each test gets a fresh document with the counting loop in memory, and drives the form through
// its fields, lists and handlers as a user would. The checks then read both the form's text and
// the document's ViewBox and BreakScanPoints, since the two must agree.
class FormView : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    Program(0xF000, kCountLoop);
    // The reset vector, high byte first, names $F000. It must be in memory before OnReset below,
    // so that the run starts at the ldaa.
    Program(0xFFFE, {0xF0, 0x00});
    SetProgramReady();
    SetInstructionView(0);
    SetCycleView(0);
    SetLogRecord(0);
    doc_->OnReset();
    doc_->RemoveView(&view_);  // the form is the document's first view
    form_ = std::make_unique<CUCView>(doc_.get());
    // Cleared last, so that IsModified in a test tells only of that test's own edits.
    doc_->SetModifiedFlag(false);
  }
  void TearDown() override {
    // The form was built on a raw pointer to the document, so it goes before the base class tears
    // the bench down.
    form_.reset();
    UcBench::TearDown();
  }

  void Type(unsigned id, const std::string& text) {
    form_->Edit(id)->setText(QString::fromStdString(text));
  }
  std::string Field(unsigned id) { return form_->Edit(id)->text().toStdString(); }
  // Fills all three fields on every call. The empty default for data also clears what an earlier
  // call typed, which would otherwise be written again to the new name.
  void Enter(const std::string& name, const std::string& format, const std::string& data = "") {
    Type(kAddressEdit, name);
    Type(kFormatEdit, format);
    Type(kDataEdit, data);
    form_->OnEnter();
  }
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& shown : boxes_->shown) texts.push_back(shown.text);
    return texts;
  }
  // A failed ASSERT leaves only this helper: the test is marked as failed but its remaining lines
  // still run.
  void SavePicture(const std::string& name) {
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name + ".png"));
    ASSERT_TRUE(form_->grab().save(path)) << path.toStdString();
  }

  // Held by pointer because the form can be built only once SetUp has made the document, and must
  // be gone before the document is.
  std::unique_ptr<CUCView> form_;
};

// The View Box is keyed by name, so the second entry of A only changes its format from h to b. Two
// entries remain out of three, and A keeps its place before B.
TEST_F(FormView, EnteringANameTwiceReplacesItsLine) {
  Enter("A", "h");
  Enter("B", "d");
  Enter("A", "b");
  EXPECT_EQ(form_->Lines(kViewBoxList), (Lines{"A=%00000000", "B=0"}));
  EXPECT_EQ(doc_->ViewBox.size(), 2u);
  EXPECT_TRUE(doc_->IsModified());
}

// Return in the Address field enters the name and selects it, so the next name typed replaces
// it.
TEST_F(FormView, TheNextNameTypedAfterReturnReplacesTheEnteredOne) {
  QLineEdit* address = form_->Edit(kAddressEdit);
  form_->show();
  address->setFocus();
  for (const char* name : {"count", "ticks"}) {
    // The keys go in without clearing the field. On the second round "ticks" overwrites the
    // selected "count"; were the name not selected, the field would hold both words and the second
    // line would be wrong.
    QTest::keyClicks(address, name);
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(address->selectedText().toStdString(), name);
  }
  EXPECT_EQ(form_->Lines(kViewBoxList), (Lines{"count=not defined", "ticks=not defined"}));
}

// The form itself puts texts such as "not defined" or asterisks in the Data field, so entering
// with one of them still there must leave memory alone. Each pass therefore finds the $20 of the
// first entry, and no message appears.
TEST_F(FormView, TypedDataIsWrittenUnlessItIsAShownValueText) {
  Enter("$0810", "h", "$20");
  std::uint8_t byte = 0;
  ASSERT_TRUE(PeekByte(0x0810, byte));
  EXPECT_EQ(byte, 0x20);
  EXPECT_EQ(form_->Lines(kViewBoxList), (Lines{"$0810=$20"}));
  for (const char* shown : {"not defined", "***", "*****"}) {
    Enter("$0810", "h", shown);
    ASSERT_TRUE(PeekByte(0x0810, byte));
    EXPECT_EQ(byte, 0x20) << shown;
  }
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(FormView, FindShowsFormatAndValueAndRefusesUnknownNames) {
  SetRegA(0x3F);
  Enter("A", "h");
  Type(kAddressEdit, "A");
  // Emptied so that the "h" found afterwards can only have come from the list entry.
  Type(kFormatEdit, "");
  form_->OnFind();
  EXPECT_EQ(Field(kFormatEdit), "h");
  EXPECT_EQ(Field(kDataEdit), "$3F");
  Type(kAddressEdit, "B");
  form_->OnFind();
  // Find and Remove both look up the name in the Address field. B was never entered, so each shows
  // the same message and the entry for A stays.
  form_->OnRemove();
  EXPECT_EQ(MessageTexts(), (Lines{kAddressNotInList, kAddressNotInList}));
  EXPECT_EQ(form_->Lines(kViewBoxList).size(), 1u);
}

TEST_F(FormView, SelectingALineFindsIt) {
  SetRegB(7);
  Enter("B", "d");
  form_->List(kViewBoxList)->setCurrentRow(0);
  EXPECT_EQ(Field(kAddressEdit), "B");
  EXPECT_EQ(Field(kDataEdit), "7");
}

// Remove goes by the name in the Address field and needs no selected line, whereas Remove All
// empties the list and the document's map together.
TEST_F(FormView, RemoveAndRemoveAll) {
  Enter("A", "h");
  Enter("B", "h");
  Type(kAddressEdit, "A");
  form_->OnRemove();
  EXPECT_EQ(form_->Lines(kViewBoxList), (Lines{"B=$00"}));
  form_->OnRemoveAll();
  EXPECT_TRUE(form_->Lines(kViewBoxList).empty());
  EXPECT_TRUE(doc_->ViewBox.empty());
}

// Eight-bit registers take the typed h and sixteen-bit ones its capital H, so X shows four digits
// and A two. NZVC gets b4 whatever is typed. The Format field is kept and the Address field is
// left empty.
TEST_F(FormView, RegistersOnTheCpu12TakeTheFormatAndItsWordForm) {
  SetRegA(0x12);
  SetRegX(0x1234);
  Type(kFormatEdit, "h");
  form_->OnRegisters();
  const std::map<std::string, std::string> expected = {{"A", "h"},     {"CC", "h"}, {"B", "h"},
                                                       {"NZVC", "b4"}, {"X", "H"},  {"Y", "H"},
                                                       {"PC", "H"},    {"SP", "H"}};
  EXPECT_EQ(doc_->ViewBox, expected);
  EXPECT_EQ(Field(kFormatEdit), "h");
  EXPECT_EQ(Field(kAddressEdit), "");
  const Lines lines = form_->Lines(kViewBoxList);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X=$1234"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "A=$12"), lines.end());
}

// The typed format is split into a byte form and a word form: "2h" gives h for A and H for X and
// PC, while "D" gives d and D. Only the bit-field code is also wiped from the field; the others
// stay as typed.
TEST_F(FormView, RegisterSetFormatsArePrepared) {
  struct Case {
    const char* typed;
    std::string byteFormat, wordFormat, fieldAfter;
  } cases[] = {
      {"b4", "", "", ""},      // a bit-field code is dropped
      {"2h", "h", "H", "2h"},  // the repeat count goes
      {"s", "h", "H", "s"},    // the stack format
      {"c", "c", "H", "c"},    // characters: words in hex
      {"D", "d", "D", "D"},
  };
  for (const Case& c : cases) {
    form_->OnRemoveAll();
    Type(kFormatEdit, c.typed);
    form_->OnDxy();
    EXPECT_EQ(doc_->ViewBox["X"], c.wordFormat) << c.typed;
    EXPECT_EQ(Field(kFormatEdit), c.fieldAfter) << c.typed;
    form_->OnRemoveAll();
    // Typed again because the first button may have changed the field: after "b4" it is empty.
    Type(kFormatEdit, c.typed);
    form_->OnRegisters();
    EXPECT_EQ(doc_->ViewBox["A"], c.byteFormat) << c.typed;
    EXPECT_EQ(doc_->ViewBox["PC"], c.wordFormat) << c.typed;
  }
}

// Four adds give one point and two messages: the first $F002 is taken, the second is a duplicate,
// "nowhere+" is not valid, and an empty field is ignored without a message.
TEST_F(FormView, BreakScanPointsAddCheckAndRemove) {
  Type(kBreakEdit, "$F002");
  form_->OnAdd();
  Type(kBreakEdit, "$F002");
  form_->OnAdd();
  Type(kBreakEdit, "nowhere+");
  form_->OnAdd();
  Type(kBreakEdit, "");
  form_->OnAdd();
  EXPECT_EQ(MessageTexts(), (Lines{kBreakpointExists, kBreakpointNotValid}));
  EXPECT_EQ(doc_->BreakScanPoints, (Lines{"$F002"}));
  EXPECT_EQ(form_->Lines(kBreakList), (Lines{"$F002"}));

  boxes_->shown.clear();
  form_->List(kBreakList)->clearSelection();
  // Row -1 leaves the list without a current line, the state in which Remove has nothing to act on
  // and must ask for a selection.
  form_->List(kBreakList)->setCurrentRow(-1);
  form_->OnBreakRemove();
  EXPECT_EQ(MessageTexts(), (Lines{kSelectBreakpointFirst}));
  form_->List(kBreakList)->setCurrentRow(0);
  EXPECT_EQ(Field(kBreakEdit), "$F002");
  form_->OnBreakRemove();
  EXPECT_TRUE(doc_->BreakScanPoints.empty());
  EXPECT_TRUE(form_->Lines(kBreakList).empty());
}

TEST_F(FormView, ABreakpointAddedInTheFormStopsTheRun) {
  Type(kBreakEdit, "$F006");
  form_->OnAdd();
  SetBreakMode(1);
  doc_->OnGo();
  // Calls 2 to 5 run the four instructions, and the post-increment leaves count at 6. The limit of
  // 100 ends the loop should the breakpoint never stop the run.
  long count = 2;
  while (IsRunning() && count < 100) RunLoopOnIdle(count++);
  EXPECT_FALSE(IsRunning());
  // The first pass over $F006: ldaa, inca, staa, bra.
  EXPECT_EQ(count, 6);
  EXPECT_EQ(GetRegA(), 2u);
}

TEST_F(FormView, TheModeSwitchMovesOnlyForTheBoardParts) {
  // With the bench's own part the click is refused: the switch falls back, and the mode, the
  // document and the loaded program are untouched.
  form_->ModeSwitch()->Click();
  EXPECT_FALSE(IsReal9S12Mode());
  EXPECT_FALSE(form_->ModeSwitch()->Value());
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_TRUE(IsProgramReady());

  // Part 712 allows the change. Entering real mode also drops the program-ready state, so a
  // program loaded for simulation does not count as ready there.
  SetMicrocomputer(712);
  form_->ModeSwitch()->Click();
  EXPECT_TRUE(IsReal9S12Mode());
  EXPECT_TRUE(form_->ModeSwitch()->Value());
  EXPECT_FALSE(IsProgramReady());
  EXPECT_NE(log_->Text().find("Now in real 9S12 mode\n"), std::string::npos);
  form_->ModeSwitch()->Click();
  EXPECT_FALSE(IsReal9S12Mode());
  EXPECT_NE(log_->Text().find("Now in simulation mode\n"), std::string::npos);
}

TEST_F(FormView, PicturesDuringARunShowTheViewBox) {
  Type(kFormatEdit, "h");
  form_->OnRegisters();
  Enter("$0800", "d");
  Type(kBreakEdit, "$F006");
  form_->OnAdd();
  SetBreakMode(0);  // scan: record and go on
  // The 40 steps below make eight whole groups of five, so the lines are compared at the end of a
  // group.
  doc_->InstructionsPerUpdate = 5;
  form_->show();
  doc_->OnGo();
  EXPECT_TRUE(form_->RunIndicator()->IsLit());
  for (long count = 2; count <= 41; ++count) RunLoopOnIdle(count);
  // 40 steps: ldaa, then 13 rounds of inca/staa/bra: A = 14, stored at $0800.
  SavePicture("uc_form_running");
  const Lines lines = form_->Lines(kViewBoxList);
  // The last step is the bra, which puts PC back at $F002. A and $0800 hold the same 14, shown as
  // $0E in format h and as 14 in format d.
  for (const char* wanted : {"$0800=14", "A=$0E", "PC=$F002"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
  EXPECT_TRUE(form_->RunIndicator()->IsLit());
  doc_->OnStop();
  EXPECT_FALSE(form_->RunIndicator()->IsLit());
  SavePicture("uc_form_stopped");
}

}  // namespace
