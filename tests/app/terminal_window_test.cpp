// The terminal window as a terminal, and the keys of every document window: control keys reach
// the simulated serial receiver, the program's shortcut keys keep their commands, no key the
// program does not give closes or switches a document window, Ctrl+F4 and the close button
// close the active one, printed text keeps the caret in view, and typing into a full key ring
// says so once. Pictures of the terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextBlock>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/murgo_app.h"
#include "app/uc_doc.h"
#include "app/program_edit_view.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

constexpr std::uint32_t kPortS = 0x00D6;  // MC68HC812A4: RxD PS0, TxD PS1
constexpr std::uint8_t kRxdPin = 0x01;
constexpr std::uint8_t kTxdPin = 0x02;
constexpr std::uint32_t kBitCycles = 833;  // 9600 baud at an E period of 125 ns

class TerminalWindow : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }

  // The application with the terminal, a source and the log and listing windows.
  void StartWithTerminal() {
    Start();
    Frame()->resize(900, 640);
    std::ofstream(dir_ / "TheCRT.RTF", std::ios::binary) << "";
    std::ofstream(dir_ / "lab1.asm", std::ios::binary) << "        org  $0800\n";
    ASSERT_NE(Manager()->OpenDocumentFile((dir_ / "TheCRT.RTF").string()), nullptr);
    source_ = Manager()->OpenDocumentFile((dir_ / "lab1.asm").string());
    ASSERT_NE(source_, nullptr);
    ASSERT_NE(GetTerminalDoc(), nullptr);
    QApplication::setActiveWindow(Frame());
    Pump();
  }
  // The window of the document, active and holding the keyboard focus.
  QWidget* Focus(platform::Document* doc) {
    QWidget* view = ActivateWindowOf(doc);
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setFocus();
    Pump();
    return view;
  }
  CMurgoView* Terminal() { return dynamic_cast<CMurgoView*>(Focus(GetTerminalDoc())); }
  std::size_t WindowCount() { return Manager()->Area()->subWindowList().size(); }
  // The bytes typed keys left in the receiver's key ring since the receiver was made busy.
  static std::vector<std::uint8_t> WaitingKeys() {
    std::vector<std::uint8_t> keys;
    std::uint8_t key = 0;
    while (TerminalKeyPop(key)) keys.push_back(key);
    return keys;
  }
  // An idle receiver takes the first key at once; with one frame on its way, every typed key
  // waits in the ring, where the test reads it.
  static void MakeReceiverBusy() {
    SciReset();
    WaitingKeys();
    ASSERT_EQ(TerminalKey('!'), 1u);
    ASSERT_EQ(IsSciReceiverBusy(), 1u);
  }
  // The serial transmitter wired to the terminal at the terminal's rate, as a program sets it.
  static void WireTransmitter() {
    SetBaseCycleTime(125);
    SetTerminalTxD(1, kPortS, kTxdPin);
    SetTerminalRxD(1, kPortS, kRxdPin);
    SetTerminalBaud(9600);
    SetSciBitCycles(kBitCycles);
    SciReset();
    SetSciTransmitterControl(1, 0, 0xFFD6);
    SetSciReceiverControl(1, 0, 0xFFD4);
  }
  // The text through the transmitter, one frame after the other, as a program prints it.
  static void Print(const std::string& text) {
    for (char c : text) {
      SciWriteTDR(static_cast<std::uint8_t>(c));
      TickDevices(10 * kBitCycles);
    }
  }
  std::string TerminalText() { return GetTerminalView()->GetText(); }

  platform::Document* source_ = nullptr;
};

// --- Control keys ------------------------------------------------------------------------------

struct ControlKeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::uint8_t byte;
};

const ControlKeyCase kControlKeyCases[] = {
    {Qt::Key_G, Qt::ControlModifier, 0x07},
    {Qt::Key_I, Qt::ControlModifier, 0x09},
    {Qt::Key_J, Qt::ControlModifier, 0x0A},  // a monitor's "next address"
    {Qt::Key_K, Qt::ControlModifier, 0x0B},
    {Qt::Key_M, Qt::ControlModifier, 0x0D},
    {Qt::Key_Q, Qt::ControlModifier, 0x11},
    {Qt::Key_R, Qt::ControlModifier, 0x12},
    {Qt::Key_U, Qt::ControlModifier, 0x15},
    {Qt::Key_W, Qt::ControlModifier, 0x17},  // a monitor's "wait": the window stays open
    {Qt::Key_Y, Qt::ControlModifier, 0x19},
    {Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier, 0x0A},
    {Qt::Key_Return, Qt::NoModifier, 0x0D},
    {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
    {Qt::Key_Tab, Qt::NoModifier, 0x09},
    {Qt::Key_Backspace, Qt::NoModifier, 0x08},
    {Qt::Key_Escape, Qt::NoModifier, 0x1B},
    {Qt::Key_Delete, Qt::NoModifier, 0x7F},
    {Qt::Key_A, Qt::NoModifier, 'a'},
};

TEST_F(TerminalWindow, EveryControlKeyReachesTheReceiverAsItsByte) {
  StartWithTerminal();
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  ASSERT_EQ(GetTerminalMode(), 0u);
  const std::size_t windows = WindowCount();
  for (const ControlKeyCase& c : kControlKeyCases) {
    SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
    MakeReceiverBusy();
    QTest::keyClick(terminal, c.key, c.modifiers);
    EXPECT_EQ(WaitingKeys(), std::vector<std::uint8_t>{c.byte});
    EXPECT_EQ(WindowCount(), windows);
    EXPECT_EQ(Manager()->ActiveDocument(),
              dynamic_cast<platform::FileDocument*>(GetTerminalDoc()));
  }
  // Nothing typed went into the window itself: the program's echo shows what was typed.
  EXPECT_EQ(TerminalText(), "");
}

TEST_F(TerminalWindow, ShortcutKeysKeepTheirCommandsAndSendNothing) {
  StartWithTerminal();
  WireTransmitter();
  Print("sign-on\r");
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  MakeReceiverBusy();
  QTest::keyClick(terminal, Qt::Key_A, Qt::ControlModifier);  // Select All
  EXPECT_TRUE(terminal->textCursor().hasSelection());
  QTest::keyClick(terminal, Qt::Key_C, Qt::ControlModifier);  // Copy
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("sign-on"));
  EXPECT_EQ(WaitingKeys(), std::vector<std::uint8_t>{});
}

TEST_F(TerminalWindow, NumbersModeKeepsItsLineEditing) {
  StartWithTerminal();
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  SetTerminalMode(kTerminalHex);
  MakeReceiverBusy();
  QTest::keyClicks(terminal, "1F");
  QTest::keyClick(terminal, Qt::Key_Backspace);
  QTest::keyClick(terminal, Qt::Key_Return);
  EXPECT_EQ(WaitingKeys(), std::vector<std::uint8_t>{0x01});
  EXPECT_EQ(TerminalText(), "1\n");
}

// --- Keys of the document windows ---------------------------------------------------------------

struct WindowKeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The toolkit's own keys for closing and switching document windows.
const WindowKeyCase kToolkitWindowKeys[] = {
    {Qt::Key_W, Qt::ControlModifier},
    {Qt::Key_Tab, Qt::ControlModifier},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_F6, Qt::ControlModifier},
    {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_F4, Qt::AltModifier},
    {Qt::Key_Minus, Qt::AltModifier},
};

TEST_F(TerminalWindow, ToolkitWindowKeysLeaveEveryDocumentWindowOpenAndActive) {
  StartWithTerminal();
  for (platform::Document* doc :
       {GetTerminalDoc(), source_, GetLogDoc(), GetListingDoc()}) {
    for (const WindowKeyCase& c : kToolkitWindowKeys) {
      SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
      QWidget* view = Focus(doc);
      ASSERT_NE(view, nullptr);
      const std::size_t windows = WindowCount();
      QTest::keyClick(view, c.key, c.modifiers);
      Pump(20);
      EXPECT_EQ(WindowCount(), windows);
      EXPECT_EQ(Manager()->ActiveDocument(), dynamic_cast<platform::FileDocument*>(doc));
    }
  }
  // No item of a document window's own menu has a key left.
  for (QMdiSubWindow* window : Manager()->Area()->subWindowList())
    for (QAction* action : window->systemMenu()->actions())
      EXPECT_TRUE(action->shortcuts().isEmpty()) << action->text().toStdString();
}

TEST_F(TerminalWindow, CtrlF4ClosesTheActiveDocumentWindow) {
  StartWithTerminal();
  QWidget* view = Focus(source_);
  ASSERT_NE(view, nullptr);
  const std::size_t windows = WindowCount();
  QTest::keyClick(view, Qt::Key_F4, Qt::ControlModifier);
  Pump(20);
  EXPECT_EQ(WindowCount(), windows - 1);
  EXPECT_EQ(Manager()->FindOpenDocument((dir_ / "lab1.asm").string()), nullptr);
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  QTest::keyClick(terminal, Qt::Key_F4, Qt::ControlModifier);
  Pump(20);
  EXPECT_EQ(GetTerminalDoc(), nullptr);
}

TEST_F(TerminalWindow, TheCloseButtonClosesTheActiveWindowAtTheFirstClick) {
  StartWithTerminal();
  for (platform::Document* doc : {source_, GetTerminalDoc()}) {
    Focus(doc);
    QMdiSubWindow* window = Manager()->Area()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isMaximized());
    QStyleOptionTitleBar title;
    title.initFrom(window);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = window->windowFlags();
    title.titleBarState = window->windowState();
    title.state |= QStyle::State_Active;
    title.rect = QRect(0, 0, window->width(),
                       window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, window));
    const QRect button = window->style()->subControlRect(QStyle::CC_TitleBar, &title,
                                                         QStyle::SC_TitleBarCloseButton, window);
    ASSERT_TRUE(button.isValid());
    const std::size_t windows = WindowCount();
    // No pointer move comes first: the click alone closes it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, button.center());
    Pump(20);
    EXPECT_EQ(WindowCount(), windows - 1);
  }
  EXPECT_EQ(GetTerminalDoc(), nullptr);
}

// --- Printed text and the caret ----------------------------------------------------------------

std::string Numbered(int line) { return "line " + std::to_string(line) + "\r"; }

TEST_F(TerminalWindow, PrintedLinesFollowACaretAtTheEnd) {
  StartWithTerminal();
  WireTransmitter();
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  for (int line = 1; line <= 500; ++line) Print(Numbered(line));
  Pump(20);
  // The caret went along with every line, at the end; the last line is in sight.
  EXPECT_EQ(terminal->textCursor().position(), GetTerminalView()->GetTextLength());
  const QTextCursor last = terminal->cursorForPosition(
      QPoint(2, terminal->viewport()->height() - terminal->fontMetrics().height()));
  EXPECT_GE(last.blockNumber(), 498);
  EXPECT_TRUE(terminal->viewport()->rect().contains(terminal->cursorRect().center()));
  SavePicture(terminal->window(), "terminal_after_500_lines");
}

TEST_F(TerminalWindow, AUserWhoMovedTheCaretKeepsTheirPlace) {
  StartWithTerminal();
  WireTransmitter();
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  for (int line = 1; line <= 100; ++line) Print(Numbered(line));
  Pump(20);
  // The user goes back to line 10 and reads there.
  QTextCursor place(terminal->document()->findBlockByNumber(9));
  terminal->setTextCursor(place);
  terminal->ensureCursorVisible();
  Pump(20);
  const int scrolled = terminal->verticalScrollBar()->value();
  for (int line = 101; line <= 500; ++line) Print(Numbered(line));
  Pump(20);
  // The text went in where the caret is, and the caret stayed in sight with it.
  const int caretLine = terminal->textCursor().blockNumber();
  const QRect caret = terminal->cursorRect();
  EXPECT_TRUE(terminal->viewport()->rect().contains(caret.center())) << caretLine;
  EXPECT_LT(terminal->verticalScrollBar()->value(), terminal->verticalScrollBar()->maximum());
  EXPECT_GE(terminal->verticalScrollBar()->value(), scrolled);
}

TEST_F(TerminalWindow, TheLogFollowsItsEndUnlessTheUserMovedTheCaret) {
  StartWithTerminal();
  auto* log = dynamic_cast<CMurgoView*>(Focus(GetLogDoc()));
  ASSERT_NE(log, nullptr);
  log->moveCursor(QTextCursor::End);
  for (int line = 1; line <= 500; ++line) LogText("log line " + std::to_string(line) + "\n");
  Pump(20);
  EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect().center()));
  EXPECT_GT(log->verticalScrollBar()->value(), 0);
  // Reading further up: the log's text still goes to its end, and the window stays.
  log->setTextCursor(QTextCursor(log->document()->findBlockByNumber(20)));
  log->ensureCursorVisible();
  Pump(20);
  const int reading = log->verticalScrollBar()->value();
  for (int line = 501; line <= 600; ++line) LogText("log line " + std::to_string(line) + "\n");
  Pump(20);
  EXPECT_EQ(log->verticalScrollBar()->value(), reading);
  EXPECT_EQ(log->textCursor().blockNumber(), 20);
}

// --- The terminal window comes forward ---------------------------------------------------------

// The program's first text brings the terminal window in front of the others, without taking
// the keyboard from the window the user works in; later text leaves the windows as the user put
// them, until the simulation is reset.
TEST_F(TerminalWindow, ItsFirstTextBringsItForwardAndLeavesTheKeyboard) {
  StartWithTerminal();
  QMdiArea* area = Manager()->Area();
  QMdiSubWindow* terminal = Manager()->FramesOf(dynamic_cast<platform::FileDocument*>(GetTerminalDoc())).front();
  QMdiSubWindow* source = Manager()->FramesOf(dynamic_cast<platform::FileDocument*>(source_)).front();
  const auto front = [area] { return area->subWindowList(QMdiArea::StackingOrder).back(); };
  // The source window lies over the terminal and holds the keyboard.
  const auto coverTheTerminal = [&] {
    source->setGeometry(terminal->geometry());
    QWidget* view = Focus(source_);
    ASSERT_NE(view, nullptr);
    source->raise();
    ASSERT_EQ(front(), source);
  };
  coverTheTerminal();
  QWidget* typing = QApplication::focusWidget();
  // A reset, and the program wires the transmitter and prints.
  ResetSimulation();
  WireTransmitter();
  Print("HC12");
  Pump();
  EXPECT_EQ(front(), terminal);
  EXPECT_EQ(area->activeSubWindow(), source);
  EXPECT_EQ(QApplication::focusWidget(), typing);
  SavePicture(Frame(), "terminal_brought_forward");
  // The user puts the source in front again: more text leaves it there.
  coverTheTerminal();
  Print(" more");
  Pump();
  EXPECT_EQ(front(), source);
  // After a reset the first text shows the terminal again.
  ResetSimulation();
  WireTransmitter();
  Print("again");
  Pump();
  EXPECT_EQ(front(), terminal);
  EXPECT_EQ(area->activeSubWindow(), source);
  EXPECT_NE(TerminalText().find("HC12 moreagain"), std::string::npos) << TerminalText();
}

// --- Typing faster than the receiver takes ------------------------------------------------------

TEST_F(TerminalWindow, AKeyBurstIntoAFullRingSaysSoOnce) {
  StartWithTerminal();
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  SciReset();
  WaitingKeys();
  // The receiver stands still (no simulation runs): the first key is in its shifter, 63 wait.
  for (int i = 0; i < 100; ++i) QTest::keyClick(terminal, static_cast<char>('a' + i % 26));
  EXPECT_EQ(WaitingKeys().size(), kTerminalKeyRingSize - 1);
  std::string text = TerminalText();
  EXPECT_EQ(text, kTypedKeysDropped);
  // A key that finds room again ends the overflow; the next one is reported again, once.
  QTest::keyClick(terminal, 'x');
  for (int i = 0; i < 70; ++i) QTest::keyClick(terminal, 'y');
  EXPECT_EQ(TerminalText(), std::string(kTypedKeysDropped) + kTypedKeysDropped);
  SavePicture(terminal->window(), "terminal_keys_dropped");
}

// --- A monitor session --------------------------------------------------------------------------

// A small monitor on the SCI: a sign-on, a prompt, echo; d dumps eight bytes, Ctrl+J the next.
constexpr const char* kMonitor =
    "        org  $F000\n"
    "main    lds  #$0C00\n"
    "        movb #0,$C0\n"
    "        movb #52,$C1\n"
    "        movb #$0C,$C3\n"
    "        ldy  #$F000\n"
    "        ldx  #signon\n"
    "        jsr  puts\n"
    "prompt  ldx  #prmt\n"
    "        jsr  puts\n"
    "loop    jsr  getc\n"
    "        cmpb #$0D\n"
    "        beq  prompt\n"
    "        cmpb #$0A\n"
    "        beq  dump\n"
    "        cmpb #'d'\n"
    "        beq  dumpd\n"
    "        jsr  putc\n"
    "        bra  loop\n"
    "dumpd   jsr  putc\n"
    "dump    ldab #$0D\n"
    "        jsr  putc\n"
    "        tfr  y,d\n"
    "        jsr  puthexw\n"
    "        ldab #':'\n"
    "        jsr  putc\n"
    "        ldaa #8\n"
    "dl      ldab #' '\n"
    "        jsr  putc\n"
    "        ldab 1,y+\n"
    "        jsr  puthexb\n"
    "        dbne a,dl\n"
    "        bra  loop\n"
    "getc    ldab $C4\n"
    "        bitb #$20\n"
    "        beq  getc\n"
    "        ldab $C7\n"
    "        rts\n"
    "putc    psha\n"
    "pc1     ldaa $C4\n"
    "        bita #$80\n"
    "        beq  pc1\n"
    "        pula\n"
    "        stab $C7\n"
    "        rts\n"
    "puts    ldab 1,x+\n"
    "        beq  pdone\n"
    "        jsr  putc\n"
    "        bra  puts\n"
    "pdone   rts\n"
    "puthexw pshb\n"
    "        tfr  a,b\n"
    "        jsr  puthexb\n"
    "        pulb\n"
    "puthexb pshb\n"
    "        lsrb\n"
    "        lsrb\n"
    "        lsrb\n"
    "        lsrb\n"
    "        jsr  nib\n"
    "        pulb\n"
    "        andb #$0F\n"
    "nib     cmpb #10\n"
    "        blo  dig\n"
    "        addb #7\n"
    "dig     addb #'0'\n"
    "        bra  putc\n"
    "signon  fcc  \"Murgo mini monitor 1.0\"\n"
    "        fcb  0\n"
    "prmt    fcb  $0D\n"
    "        fcc  \"> \"\n"
    "        fcb  0\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

TEST_F(TerminalWindow, AMonitorSessionThroughTheTerminal) {
  StartWithTerminal();
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  std::ofstream(dir_ / "monitor.asm", std::ios::binary) << kMonitor;
  platform::Document* monitor = Manager()->OpenDocumentFile((dir_ / "monitor.asm").string());
  ASSERT_NE(monitor, nullptr);
  // The terminal on the SCI's pins at 9600 baud, as the I/O window attaches it.
  SetTerminalTxD(1, kPortS, kTxdPin);
  SetTerminalRxD(1, kPortS, kRxdPin);
  SetTerminalBaud(9600);
  Focus(monitor);
  ASSERT_TRUE(Execute(cmd::kAssemble));
  ASSERT_EQ(IsProgramReady(), 1u);
  CMurgoView* terminal = Terminal();
  ASSERT_NE(terminal, nullptr);
  // At full speed: no trace of every cycle and instruction in the log.
  SetCycleView(0);
  SetInstructionView(0);
  SetFollowPc(0);
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  ASSERT_NE(uc, nullptr);
  uc->InstructionsPerUpdate = 20000;
  ASSERT_TRUE(Execute(cmd::kGo));
  const auto waitFor = [this](const std::string& text) {
    for (int i = 0; i < 1000 && TerminalText().find(text) == std::string::npos; ++i) Pump(10);
    return TerminalText().find(text) != std::string::npos;
  };
  ASSERT_TRUE(waitFor("> ")) << TerminalText() << "|" << IsRunning() << "|"
                             << GetLogView()->GetText() << "|" << GetCycleCounter();
  // At typing speed: each key after the program's answer to the one before.
  const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(terminal, key, modifiers);
  };
  type(Qt::Key_D);
  EXPECT_TRUE(waitFor("F000:"));
  type(Qt::Key_J, Qt::ControlModifier);
  EXPECT_TRUE(waitFor("F008:"));
  type(Qt::Key_J, Qt::ControlModifier);
  EXPECT_TRUE(waitFor("F010: 00 C3 CD F0 00 CE F0 92"));
  type(Qt::Key_Return);
  EXPECT_TRUE(waitFor("92\n> "));
  type(Qt::Key_H);
  EXPECT_TRUE(waitFor("> h"));
  type(Qt::Key_I);
  EXPECT_TRUE(waitFor("> hi")) << TerminalText();
  // Ctrl+W is the program's key here: the window stays, and the run goes on.
  type(Qt::Key_W, Qt::ControlModifier);
  EXPECT_NE(GetTerminalDoc(), nullptr);
  EXPECT_EQ(IsRunning(), 1u);
  Execute(cmd::kStop);
  Pump(50);
  // The first dump line holds the program's first bytes: lds #$0C00.
  EXPECT_NE(TerminalText().find("F000: CF 0C 00"), std::string::npos) << TerminalText();
  SavePicture(Frame(), "terminal_monitor_session");
}

}  // namespace
