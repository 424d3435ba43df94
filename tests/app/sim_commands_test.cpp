// The simulation commands of the microcomputer document on an MC68HC812A4: what they execute,
// what they report in the log (colours and class digits), breakpoints, and BackDump.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "tests/app/support/uc_bench.h"

namespace {

using uctest::TextRun;

// Colours hold red in the lowest byte, so 0x0000FF is red and 0x808000 is half green plus half
// blue. The tests tell kinds of log output apart by them: purple for trace lines, teal for memory
// warnings, green for breakpoints and red for a failed connection.
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kGreen = 0x008000;
constexpr platform::ColorRef kTeal = 0x808000;
constexpr platform::ColorRef kPurple = 0x800080;

// $F000 lds #$0BFF / $F003 jsr $F010 / $F006 ldaa #5 / $F008 bra * /
// $F010 ldaa $0800 / $F013 rts / $F020 staa $F100 / $F023 bra *
const std::vector<std::uint8_t> kMain = {0xCF, 0x0B, 0xFF, 0x16, 0xF0,
                                         0x10, 0x86, 0x05, 0x20, 0xFE};
// The load reads $0800, which SetUp leaves unwritten. A test that executes it gets the
// uninitialized-RAM warning unless it first programs a byte there.
const std::vector<std::uint8_t> kSubroutine = {0xB6, 0x08, 0x00, 0x3D};
// The bytes 20 FE are a branch with offset -2: it stands at $F023, the next instruction would be
// at $F025, and $F025 - 2 leads back to $F023.
const std::vector<std::uint8_t> kRomWrite = {0x7A, 0xF1, 0x00, 0x20, 0xFE};

class SimCommands : public uctest::UcBench {
 protected:
  // The order matters: the code and the vector at $FFFE (high byte first, giving $F000) must be in
  // memory before OnReset loads PC from them. The log is cleared last, so that each test finds
  // just its own output there.
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    Program(0xF000, kMain);
    Program(0xF010, kSubroutine);
    Program(0xF020, kRomWrite);
    Program(0xFFFE, {0xF0, 0x00});
    SetProgramReady();
    doc_->OnReset();
    log_->View().Clear();
  }

  // True when the log shows the text somewhere in that colour and weight throughout.
  bool LogHasRun(const TextRun& wanted) {
    // The runs are joined into one string with one format entry per character, so a wanted text is
    // found even when the log splits it over several runs.
    std::string text;
    std::vector<std::pair<platform::ColorRef, bool>> formats;
    for (const TextRun& run : log_->Runs()) {
      text += run.text;
      formats.insert(formats.end(), run.text.size(), {run.color, run.bold});
    }
    // The search goes on one character after a failed match, because an earlier occurrence in
    // another colour or weight must not hide a later one that fits. An empty wanted text would
    // match at once.
    for (std::size_t at = text.find(wanted.text); at != std::string::npos;
         at = text.find(wanted.text, at + 1)) {
      bool same = true;
      for (std::size_t i = at; i < at + wanted.text.size(); ++i)
        same = same && formats[i] == std::make_pair(wanted.color, wanted.bold);
      if (same) return true;
    }
    return false;
  }
  // Weight is ignored and log order kept, so front() is the earliest run of that colour.
  std::vector<TextRun> RunsOfColor(platform::ColorRef color) {
    std::vector<TextRun> out;
    for (const TextRun& run : log_->Runs())
      if (run.color == color) out.push_back(run);
    return out;
  }
};

// SetUp has already programmed memory and reset, and neither may mark the document as modified. An
// offset of 0 means that SP itself addresses the top stack item.
TEST_F(SimCommands, NewDocumentStartsFromTheDerivativesResetAndRegisters) {
  EXPECT_EQ(GetUCDoc(), doc_.get());
  EXPECT_EQ(doc_->DerivativeName, "MC68HC812A4");
  EXPECT_EQ(doc_->StackTopOffset, 0u);
  EXPECT_EQ(GetRegPC(), 0xF000u);
  EXPECT_FALSE(doc_->IsModified());
}

// PC is moved away and a run started first, so that both later checks depend on the reset and not
// on the state SetUp left.
TEST_F(SimCommands, ResetTakesTheVectorAndEndsARun) {
  SetRegPC(0x1234);
  StartRun(0, -1);
  // Counted after StartRun, so that a view update caused by starting the run cannot pass for the
  // one that the reset must send.
  const int updates = view_.updates;
  doc_->OnReset();
  EXPECT_EQ(GetRegPC(), 0xF000u);
  EXPECT_FALSE(IsRunning());
  EXPECT_GT(view_.updates, updates);
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(SimCommands, StepExecutesOneInstructionAndSaysSoInBlack) {
  doc_->OnStep();
  EXPECT_EQ(GetRegPC(), 0xF003u);
  EXPECT_EQ(GetRegSP(), 0x0BFFu);
  EXPECT_TRUE(LogHasRun({"Simulate one instruction\n", kBlack, true}));
  // The trace line comes first, in purple.
  const std::vector<TextRun> purple = RunsOfColor(kPurple);
  ASSERT_FALSE(purple.empty());
  // rfind with position 0 can match at the very start alone, which makes this a test for a prefix.
  EXPECT_EQ(purple.front().text.rfind("0xF000", 0), 0u);
  EXPECT_LT(log_->Text().find("0xF000"), log_->Text().find("Simulate one instruction"));
  EXPECT_FALSE(IsRunning());
}

// The memory warnings by class digit: reported (digit turned into a blank, teal, bold) only
// while Halt on Error and the option of the class are on; otherwise discarded.
struct ClassCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Where the single step executes: $F010 reads the unwritten RAM byte, $F020 writes into the
  // program's ROM.
  std::uint32_t pc;
  std::uint32_t haltOnError;
  // The engine's setter for the option under test; a plain function pointer lets a single test
  // body serve both warning classes.
  void (*setClassOption)(std::uint32_t);
  std::uint32_t classOption;
  const char* report;  // null: nothing reported
};

// The rows switch off one condition at a time. The row with a report expects a leading blank where
// the digit stood. A reported ROM write has its own test below, which does not fix the wording.
const ClassCase kClassCases[] = {
    {"RamReadReported", 0xF010, 1, SetHaltOnUninitializedRamRead, 1,
     " Read from uninitialized RAM address 0x0800.\n\n"},
    {"RamReadOptionOff", 0xF010, 1, SetHaltOnUninitializedRamRead, 0, nullptr},
    {"RamReadHaltOnErrorOff", 0xF010, 0, SetHaltOnUninitializedRamRead, 1, nullptr},
    {"RomWriteOptionOff", 0xF020, 1, SetHaltOnRomWrite, 0, nullptr},
    {"RomWriteHaltOnErrorOff", 0xF020, 0, SetHaltOnRomWrite, 1, nullptr},
};

class ClassDigits : public SimCommands, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassDigits, ReportOrDiscard) {
  const ClassCase& c = GetParam();
  SetHaltOnError(c.haltOnError);
  c.setClassOption(c.classOption);
  // The case starts past the lds at $F000 that would load SP, so SP is given the same value by
  // hand.
  SetRegSP(0x0BFF);
  SetRegPC(c.pc);
  doc_->OnStep();
  const std::string text = log_->Text();
  if (c.report) {
    EXPECT_TRUE(LogHasRun({c.report, kTeal, true}));
    // The warning has to follow the step's own message, although the instruction that caused it
    // belongs to that step.
    EXPECT_LT(text.find("Simulate one instruction\n"), text.find(c.report));
    EXPECT_TRUE(HasSimError());  // pending until the next command clears it
  } else {
    // No teal text at all may appear, so a warning with different wording would fail here too.
    EXPECT_TRUE(RunsOfColor(kTeal).empty()) << text;
    EXPECT_FALSE(HasSimError());
  }
}

INSTANTIATE_TEST_SUITE_P(SimCommands, ClassDigits, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Halt on Error is not set here, so the test relies on it being on already. Exactly one teal run
// is expected, and its first character must be the blank that replaced the class digit.
TEST_F(SimCommands, RomWriteIsReportedWithoutItsDigitWhenItsOptionIsOn) {
  SetHaltOnRomWrite(1);
  SetRegPC(0xF020);
  doc_->OnStep();
  const std::vector<TextRun> teal = RunsOfColor(kTeal);
  ASSERT_EQ(teal.size(), 1u) << log_->Text();
  EXPECT_EQ(teal[0].text[0], ' ');
  EXPECT_TRUE(teal[0].bold);
}

TEST_F(SimCommands, WithoutALogWindowReportsGoToAMessageBox) {
  // Destroying the log window before the step is what sends the report to the message box. There
  // the text ends in one line break, while the log's version ends in two.
  log_.reset();
  SetRegSP(0x0BFF);
  SetRegPC(0xF010);
  doc_->OnStep();
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, " Read from uninitialized RAM address 0x0800.\n");
}

TEST_F(SimCommands, StepOverACallRunsTheRoutineAndStopsAfterTheCall) {
  // Writing $0800 makes it initialized, so the routine's load raises no warning, and $42 in A
  // later proves that the routine ran.
  Program(0x0800, {0x42});
  doc_->OnStep();  // lds
  // At the jsr this starts a run, which RunLoop then carries out. The stop comes at $F003 + 3 =
  // $F006, before ldaa #5 could replace the $42 in A, and with SP back at $0BFF.
  doc_->OnStepOver();
  EXPECT_TRUE(IsRunning());
  RunLoop();
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(GetRegPC(), 0xF006u);
  EXPECT_EQ(GetRegA(), 0x42u);
  EXPECT_EQ(GetRegSP(), 0x0BFFu);
  // Only the first Step said it.
  const std::string text = log_->Text();
  // First and last occurrence coincide, so the message is there once.
  EXPECT_EQ(text.find("Simulate one instruction"), text.rfind("Simulate one instruction"));
}

// The instruction at $F000 is lds, not a call, so it is finished when OnStepOver returns: no run
// is left active and RunLoop is not needed.
TEST_F(SimCommands, StepOverAnythingElseIsOneQuietStep) {
  doc_->OnStepOver();
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(GetRegPC(), 0xF003u);
  EXPECT_EQ(log_->Text().find("Simulate one instruction"), std::string::npos);
}

TEST_F(SimCommands, StepOverACallThatHitsABreakpointStops) {
  doc_->BreakScanPoints = {"$0BFE"};  // the return address is stacked there
  // The entries are texts; they have no effect on execution until they are resolved into the
  // engine's breakpoint list.
  doc_->ResolveBreakpoints();
  doc_->OnStep();
  doc_->OnStepOver();
  // RunLoop is not called: the jsr executes within OnStepOver, and the breakpoint hit by its stack
  // write keeps the run from continuing. PC at $F010 shows that the call itself was completed.
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(GetRegPC(), 0xF010u);
  EXPECT_FALSE(RunsOfColor(kGreen).empty());
}

TEST_F(SimCommands, StepOutRunsUntilTheRoutineReturns) {
  Program(0x0800, {0x42});
  doc_->OnStep();
  doc_->OnStep();  // into the routine
  ASSERT_EQ(GetRegPC(), 0xF010u);
  doc_->OnStepOut();
  // The jsr pushed two bytes, so SP on entry is $0BFF - 2 = $0BFD. Step Out remembers this value
  // to recognise the return; the two instructions counted next are ldaa and rts.
  EXPECT_EQ(GetStepOutSp(), 0x0BFDu);
  EXPECT_EQ(RunLoop(), 2);
  EXPECT_EQ(GetRegPC(), 0xF006u);
}

TEST_F(SimCommands, AFewRunsFewCountInstructions) {
  Program(0x0800, {0x42});
  doc_->FewCount = 3;
  doc_->OnAFew();
  // The three instructions are lds, jsr and the routine's ldaa $0800, which leaves PC on the rts
  // at $F013.
  EXPECT_EQ(RunLoop(), 3);
  EXPECT_EQ(GetRegPC(), 0xF013u);
}

TEST_F(SimCommands, GoStartsAndGoAgainStops) {
  doc_->OnGo();
  EXPECT_TRUE(IsRunning());
  // A countdown of -1, the largest unsigned value, stands for a run without a chosen length. The
  // same command then acts as the halt.
  EXPECT_EQ(GetInstructionCountdown(), static_cast<std::uint32_t>(-1));
  doc_->OnGo();
  EXPECT_FALSE(IsRunning());
}

TEST_F(SimCommands, BreakModeHaltsAndReportsInGreen) {
  Program(0x0800, {0x42});
  // The opcode fetch at $F006 counts as a read, so an address in the code stops the run and is
  // reported as a read breakpoint.
  doc_->BreakScanPoints = {"$F006"};
  doc_->ResolveBreakpoints();
  doc_->OnStart();
  RunLoop();
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(LogHasRun({"Read breakpoint at address 0xF006.\n\n", kGreen, true}));
  // Once reported, the message must be gone, or it could be shown again later.
  EXPECT_FALSE(HasBreakMessage());
}

TEST_F(SimCommands, ScanModeLogsTheViewBoxRecordAndRunsOn) {
  Program(0x0800, {0x42});
  // Zero selects scan mode, in which a hit writes a record and the run goes on.
  SetBreakMode(0);
  doc_->ViewBox = {{"A", "h"}};
  doc_->BreakScanPoints = {"$F006"};
  doc_->ResolveBreakpoints();
  // Six instructions are lds, jsr, ldaa, rts, ldaa #5 and bra. The hit comes with the fifth, so a
  // full count of six proves that it did not stop the run.
  doc_->FewCount = 6;
  doc_->OnAFew();
  EXPECT_EQ(RunLoop(), 6);
  // The record of the step that fetched at the scan point (ldaa #5 has run).
  EXPECT_TRUE(LogHasRun({"A=$05 \n", kBlack, false})) << log_->Text();
  EXPECT_TRUE(RunsOfColor(kGreen).empty());
}

// The text list and the engine's list may differ in length: an entry that cannot be evaluated
// keeps its place in the texts and is passed over when breakpoints are set.
TEST_F(SimCommands, EntriesThatDoNotEvaluateStayButSetNoBreakpoint) {
  doc_->BreakScanPoints = {"nowhere", "$F006"};
  doc_->ResolveBreakpoints();
  EXPECT_EQ(doc_->BreakScanPoints, (std::vector<std::string>{"nowhere", "$F006"}));
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0xF006}));
}

TEST_F(SimCommands, BackDumpWritesTraceLinesInPurpleAndRecordsInBlack) {
  doc_->ViewBox = {{"A", "h"}, {"SP", "H"}};
  doc_->OnStep();
  doc_->OnStep();
  // The two steps have already written trace lines of their own; without clearing, they would be
  // counted together with those of BackDump.
  log_->View().Clear();
  doc_->OnBackDump();
  std::vector<std::string> purple, black;
  for (const TextRun& run : log_->Runs()) {
    (run.color == kPurple ? purple : black).push_back(run.text);
  }
  ASSERT_EQ(purple.size(), 2u) << log_->Text();
  EXPECT_EQ(purple[0].rfind("0xF000", 0), 0u);
  EXPECT_EQ(purple[1].rfind("0xF003", 0), 0u);
  // Each trace line is followed by the View Box record of its step.
  EXPECT_NE(log_->Text().find("A=$00 SP=$0BFF \n"), std::string::npos);
  // SP tells the records apart: $0BFF after the lds, $0BFD after the jsr has stacked its return
  // address. A stays $00, as neither step loads it.
  EXPECT_NE(log_->Text().find("A=$00 SP=$0BFD \n"), std::string::npos);
}

// With a count of 1 the older of the two steps, the one at $F000, must be left out.
TEST_F(SimCommands, BackDumpWritesOnlyItsCount) {
  doc_->BackDumpCount = 1;
  doc_->OnStep();
  doc_->OnStep();
  log_->View().Clear();
  doc_->OnBackDump();
  EXPECT_EQ(log_->Text().find("0xF000"), std::string::npos);
}

class ListingCommands : public SimCommands {
 protected:
  void SetUp() override {
    SimCommands::SetUp();
    listing_ = std::make_unique<uctest::OutputWindow>(uctest::OutputWindow::Listing);
    listing_->View().ReplaceSel(
        " F000 CF0BFF          lds  #$0BFF\n"
        " F003 16F010          jsr  sub\n"
        " F006 8605            ldaa #5\n"
        "                      ; no address here\n"
        " F010 B60800                               sub  ldaa $0800\n");
  }
  // The listing window goes before the base class takes down the rest of the bench.
  void TearDown() override {
    listing_.reset();
    SimCommands::TearDown();
  }
  // An empty selection at the line's first character places the caret there.
  void CaretOnLine(long line) {
    const long start = listing_->View().LineIndex(line);
    listing_->View().SetSel(start, start);
  }
  std::unique_ptr<uctest::OutputWindow> listing_;
};

TEST_F(ListingCommands, RunToCursorStopsBeforeTheCaretLine) {
  Program(0x0800, {0x42});
  CaretOnLine(2);
  doc_->OnRunToCursor();
  EXPECT_TRUE(IsRunning());
  RunLoop();
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(GetRegPC(), 0xF006u);
  EXPECT_EQ(GetRegA(), 0x42u);  // ldaa #5 not executed
}

// The target equals PC, so the run has to end before its first instruction; otherwise PC would be
// $F003.
TEST_F(ListingCommands, RunToCursorOnThePcStopsAtOnce) {
  CaretOnLine(0);
  doc_->OnRunToCursor();
  RunLoop();
  EXPECT_EQ(GetRegPC(), 0xF000u);
}

TEST_F(ListingCommands, RunToCursorOnALineWithoutAddressDoesNothing) {
  CaretOnLine(3);
  doc_->OnRunToCursor();
  EXPECT_FALSE(IsRunning());
}

TEST_F(ListingCommands, BreakAtCursorAddsOnceAndTellsTheWindow) {
  CaretOnLine(2);
  doc_->OnBreakAtCursor();
  // The repeated call must change nothing: one text, one resolved breakpoint and one hint to the
  // views. The breakpoint is active without a separate call of ResolveBreakpoints.
  doc_->OnBreakAtCursor();
  EXPECT_EQ(doc_->BreakScanPoints, (std::vector<std::string>{"$F006"}));
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0xF006}));
  ASSERT_EQ(view_.hints.size(), 1u);
  EXPECT_EQ(view_.hints[0], std::make_pair(kHintBreakScanPointAdded, 0u));
  EXPECT_FALSE(doc_->IsModified());

  CaretOnLine(3);
  doc_->OnBreakAtCursor();
  EXPECT_EQ(doc_->BreakScanPoints.size(), 1u);
}

// A label on the line is preferred to its address, so the entry reads sub and not $F010.
TEST_F(ListingCommands, BreakAtCursorTakesTheLabel) {
  CaretOnLine(4);
  doc_->OnBreakAtCursor();
  EXPECT_EQ(doc_->BreakScanPoints, (std::vector<std::string>{"sub"}));
}

// The enable rules of the Action menu.
TEST_F(ListingCommands, CommandsAreEnabledByRunStateProgramAndWindows) {
  // Sends a menu update through a chain that holds just this document, so the answers come from
  // its own enable rules.
  auto update = [this](unsigned id) {
    platform::CommandTarget* chain[] = {doc_.get()};
    return platform::RouteUpdate(chain, id);
  };
  CaretOnLine(2);
  for (unsigned id : {cmd::kStep, cmd::kStepOver, cmd::kStepOut, cmd::kAFew, cmd::kStart,
                      cmd::kRunToCursor, cmd::kReset, cmd::kBreakAtCursor, cmd::kBackDump})
    EXPECT_TRUE(update(id).IsEnabled()) << id;
  EXPECT_FALSE(update(cmd::kStop).IsEnabled());
  EXPECT_EQ(update(cmd::kGo).Text(), "&Go\tF12");

  StartRun(0, -1);
  for (unsigned id :
       {cmd::kStep, cmd::kStepOver, cmd::kStepOut, cmd::kAFew, cmd::kStart, cmd::kRunToCursor})
    EXPECT_FALSE(update(id).IsEnabled()) << id;
  EXPECT_TRUE(update(cmd::kStop).IsEnabled());
  EXPECT_TRUE(update(cmd::kGo).IsEnabled());
  EXPECT_EQ(update(cmd::kGo).Text(), "&Halt\tF12");
  // The run is ended before the program is withdrawn, so that the disabled commands that follow
  // are due to the missing program and not to a run.
  HaltSimulation();

  ClearProgramReady();
  EXPECT_FALSE(update(cmd::kStep).IsEnabled());
  EXPECT_FALSE(update(cmd::kGo).IsEnabled());
  EXPECT_TRUE(update(cmd::kReset).IsEnabled());

  CaretOnLine(3);
  EXPECT_FALSE(update(cmd::kBreakAtCursor).IsEnabled());
  SetReal9S12Mode(1);
  EXPECT_FALSE(update(cmd::kBackDump).IsEnabled());
  // The mode is set through a free function and not held in the document, so it is put back by
  // hand.
  SetReal9S12Mode(0);
}

TEST_F(SimCommands, RealModeWithoutABoardSaysSoAndExecutesNothing) {
  SetMicrocomputer(kMc9s12dp512);
  SetReal9S12Mode(1);
  doc_->OnStep();
  EXPECT_EQ(GetRegPC(), 0xF000u);
  EXPECT_TRUE(LogHasRun({"Failed to connect to the 9S12\n", kRed, true}));
  log_->View().Clear();
  doc_->OnStart();
  EXPECT_FALSE(IsRunning());
  // The whole log is compared: Start may add nothing beyond the connection failure, not even the
  // message of a simulated step.
  EXPECT_EQ(log_->Text(), "Failed to connect to the 9S12\n");
  SetReal9S12Mode(0);
}

TEST_F(SimCommands, ASecondComputerIsRefusedAndChangesNothing) {
  doc_->BreakScanPoints = {"$F006"};
  doc_->ResolveBreakpoints();
  CUCDoc second;
  EXPECT_FALSE(second.OnNewDocument());
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, kOnlyOneComputer);
  EXPECT_EQ(GetUCDoc(), doc_.get());
  // Starts at 0, so the $CF expected below can come from PeekByte alone.
  std::uint8_t byte = 0;
  ASSERT_TRUE(PeekByte(0xF000, byte));
  EXPECT_EQ(byte, 0xCF);  // the program is still there
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0xF006}));
}

}  // namespace
