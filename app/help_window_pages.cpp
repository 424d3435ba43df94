// The pages of the microcomputer window's controls and of the two Run Mode dialogs' controls,
// each a few sentences of our own, and the Getting Started page made from the README.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

#include "app/control_help.h"
#include "app/help_page_kit.h"
#include "app/help_pages.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/uc_form_view.h"

// The README as the build embedded it (app/readme_text.cpp, made from README.md).
extern const char kReadmeText[];

namespace {

// One help page as a row of a constant table. Adding a row is enough to make the page open by its
// topic and, where the contents walk that table, to list it there.
struct ControlPage {
  // The number that opens the page. WindowTopicPage searches the tables in a fixed order and
  // FindTopic stops at the first hit, so if a number occurs twice, the earlier row is shown.
  unsigned topic;
  // Plain text: it is escaped both where it becomes a link and where HelpPageHtml writes the
  // heading, so an entity written here would show up literally.
  const char* title;
  // Goes into the page as it stands, so a literal ampersand or angle bracket has to be written as
  // an entity, and each paragraph brings its own tags.
  const char* text;  // HTML paragraphs
};

// The microcomputer window: its View Box, its Break/Scan Points and what sits below them.
constexpr ControlPage kFormPages[] = {
    {FormControlTopic(ucform::kAddressEdit), "Address field",
     "<p>Type a register name (A, B, D, X, Y, PC, SP, CC and the family's others), a symbol of "
     "the assembled program or an address such as $0800 or 2048. Enter adds it to the View Box; "
     "Find and Remove look for it there.</p>"},
    {FormControlTopic(ucform::kFormatEdit), "Format field",
     "<p>How the View Box shows the value: h hex byte, H hex word, d and D unsigned decimal, "
     "+d and +D signed decimal, b and B binary, c a character, cc the condition-code letters "
     "(upper case for a bit that is set). A lower-case code reads bytes, an upper-case one 16-bit "
     "words, high byte first. A leading digit repeats the value: 4h shows four bytes from the "
     "address.</p>"},
    {FormControlTopic(ucform::kDataEdit), "Data field",
     "<p>Find shows the present value of the Address field's entry here. To change a register or "
     "memory, type the new value here before Enter: it is written in the Format field's form "
     "before the entry is shown again.</p>"},
    {0x12, "Enter",
     "<p>Adds the Address field's entry to the View Box in the Format field's format, or changes "
     "the format of an entry already there. When the Data field holds a value, that value is "
     "written into the register or memory first. Enter is the window's default button: the Enter "
     "key does the same.</p>"},
    {0x13, "Find",
     "<p>Looks up the Address field's entry in the View Box and shows its format and its present "
     "value in the Format and Data fields. Clicking a line of the View Box does the same.</p>"},
    {0x14, "Registers",
     "<p>Adds every register of the selected CPU to the View Box at once: the accumulators, the "
     "condition codes (as letters), the index registers, PC and SP, in the Format field's "
     "format.</p>"},
    {0x15, "D,X,Y",
     "<p>Adds the 16-bit registers the program most often works with to the View Box: D, X and Y "
     "on the 6811 and CPU12, A, X and H on the 6808, A and X on the 6805.</p>"},
    {0x16, "Remove",
     "<p>Takes the Address field's entry out of the View Box. An entry that is not there is "
     "reported as \"Address not in list\".</p>"},
    {0x17, "Remove All",
     "<p>Empties the View Box: every watched register, symbol and address goes. The View Box is "
     "part of the microcomputer file, so the change is kept when the file is saved.</p>"},
    {0x18, "View Box list",
     "<p>One line per watched entry: its name, \"=\" and its value in the chosen format. The "
     "values are shown again after every step and, while running, at each screen update. Click a "
     "line to put it into the fields above. With Log Record on, the lines are also written into "
     "the log at each update.</p>"},
    {FormControlTopic(ucform::kBreakEdit), "Break/Scan address field",
     "<p>Type the address of a break or scan point: a label of the program, a number or an "
     "expression. Add puts it into the list.</p>"},
    {0x19, "Add",
     "<p>Adds the Break/Scan address field's point to the list. The address is worked out as the "
     "assembler works out an operand; a symbol the program does not define, or a point already "
     "in the list, is refused with a message.</p>"},
    {0x1A, "Break/Scan Points list",
     "<p>The addresses where a run stops (Break mode) or records the View Box in the log and "
     "goes on (Scan mode); the Run Mode dialog chooses which. A point is met when an instruction "
     "reads or writes its address, and acts once that instruction has finished. Click a line to "
     "select it for Remove.</p>"},
    {0x1B, "Remove (Break/Scan)",
     "<p>Takes the selected line out of the Break/Scan Points list. Select a line first.</p>"},
    {0x1C, "Remove All (Break/Scan)",
     "<p>Empties the Break/Scan Points list; no address stops a run any more.</p>"},
    {FormControlTopic(ucform::kRunIndicator), "Run indicator",
     "<p>Lit while the program runs (Go or A Few); it goes out when the run stops, for whatever "
     "reason.</p>"},
    {FormControlTopic(ucform::kModeSwitch), "Real 9S12 / Simulation switch",
     "<p>Chooses between the simulated part and a real 9S12 board on a serial port. Only the "
     "MC9S12C32 and the MC9S12DP512 can run on the board; Mode/Real 9S12 does the same.</p>"},
    {FormControlTopic(ucform::kSampleButton), "Sample (F5)",
     "<p>In real 9S12 mode, reads the board's registers and the View Box's memory once and shows "
     "them.</p>"},
};

// The pane pages: the Help buttons of the two panes and Help in the window's pop-up menu.
constexpr ControlPage kFormPanePages[] = {
    {kViewBoxHelpTopic, "The View Box",
     "<p>The View Box watches registers, symbols and memory while the program steps and runs. "
     "Type a name or an address into the Address field, a format into the Format field and "
     "press Enter. To change a value, type it into the Data field before Enter.</p>"},
    {kBreakScanHelpTopic, "Break/Scan Points",
     "<p>At one of these addresses a run either stops (Break mode) or writes the View Box into "
     "the log and goes on (Scan mode), as the Run Mode dialog says. Type an address or label "
     "into the field, then Add. Break at Cursor (Alt+5) in the listing adds the cursor line's "
     "address.</p>"
     "<p>In the simulation a point is met by any bus access to its address: the fetch of an op "
     "code or operand byte there, or a read or write of data there. The instruction that made "
     "the access is finished first; then the run stops, and Murgo names the access "
     "(\"Read breakpoint at address 0xD01C.\"). A point on an instruction's first byte "
     "therefore stops the run after that instruction, with the PC on the next one.</p>"
     "<p>Some instructions also read the byte that follows them, and do nothing with it:</p>"
     "<ul><li>6811: every instruction without an operand except mul and idiv (rts, rti, swi, "
     "wai, nop, inca, psha, pula, inx, tab, ...); bsr reads the first byte of the routine it "
     "calls.</li>"
     "<li>6805: rts, rti, swi, wait, jsr, the indexed jmp, and the instructions that change, "
     "test or clear A or X (inca, lslx, tsta, clrx, ...).</li>"
     "<li>6808: rts, rti, swi, wait, daa, tap, tsx, txs, and the indexed jmp and jsr.</li>"
     "<li>CPU12: none.</li></ul>"
     "<p>On the 6805, 6808 and 6811 an interrupt's entry, too, reads the byte where the program "
     "goes on afterwards. A point on the line after one of these instructions stops the run as "
     "soon as that instruction has run, before the line's own instruction; on the line after an "
     "rts or rti, at every return, with the PC already back in the caller. So put a point on the "
     "first byte of the instruction you want to stop after, not on the line after a return.</p>"
     "<p>Run to Cursor (Alt+1) sets no point: its run stops when the PC reaches the cursor "
     "line's address, before the instruction there runs.</p>"},
    {kFormHelpTopic, "The microcomputer window",
     "<p>The microcomputer window belongs to the microcomputer file (.uc): the part, its View "
     "Box, its Break/Scan Points and the run options are saved in it. Assemble needs it open, and "
     "every simulation key (F9 Reset, F10 Step, F11 A Few, F12 Go, Alt+1 Run to Cursor, ...) works "
     "from any window while it is open. Its right-click menu offers Cut, Copy and Paste for the "
     "field that has the focus.</p>"},
};

// Both Run Mode dialogs. Topics 10, 11 and 14 belong to controls that the dialogs no longer
// show; their pages say where the setting went.
constexpr ControlPage kRunModePages[] = {
    {2, "A Few: instructions executed",
     "<p>How many instructions Action/A Few (F11) runs before it stops: 1 to 1000 in the "
     "simulation, 1 to 25 on a real 9S12 board.</p>"},
    {3, "Follow PC",
     "<p>With Follow PC on, the listing window marks the instruction at the program counter and "
     "scrolls to it while the program runs (on a real board: after each step). Off, the listing "
     "stays where it is, which lets long runs go faster.</p>"},
    {4, "Halt on memory error",
     "<p>Stops a run at a memory error of the kinds ticked below it: reading RAM that was never "
     "written, reading ROM that the program did not fill, writing to ROM. The log names the "
     "address.</p>"},
    {5, "Break mode",
     "<p>When an instruction of the simulation reads or writes an address of the Break/Scan "
     "Points list (its op code fetch included), the run stops once that instruction has "
     "finished, with the windows showing the state at that point. Some instructions also read "
     "the byte after them; the Break/Scan Points page names them.</p>"},
    {6, "Scan mode",
     "<p>When an instruction of the simulation reads or writes an address of the Break/Scan "
     "Points list, the run writes the View Box into the log once that instruction has finished, "
     "shows the windows again and goes on: a trace of chosen points without stopping.</p>"},
    {7, "Cycle View",
     "<p>Writes every bus cycle of every instruction into the log: the address, the data and "
     "whether it was a read or a write. Useful to see what an instruction does on the bus; it "
     "makes runs much slower and the log long.</p>"},
    {8, "BackDump: number of lines",
     "<p>How many of the last instructions Action/BackDump (Alt+4) writes into the log, 1 to "
     "200: the instruction history, newest last.</p>"},
    {9, "Log Record",
     "<p>Writes the View Box into the log at every screen update, so that the log keeps a "
     "record of the watched values over a run. Mode/Log Record (Ctrl+L) switches it too.</p>"},
    {10, "Listing address column",
     "<p>The column where an imported listing file holds its addresses; it is set in Mode/Open "
     "S19 Mode..., beside the listing file's other settings.</p>"},
    {11, "Listing label column",
     "<p>The column where an imported listing file holds its labels; it is set in Mode/Open S19 "
     "Mode..., beside the listing file's other settings.</p>"},
    {12, "Colour by execution count",
     "<p>Colours each instruction line of the listing by how many times it has been executed, so "
     "that the busy parts of a program stand out.</p>"},
    {13, "Instruction View",
     "<p>Writes each instruction into the log while the program runs: its address, op code and "
     "operand and the registers after it.</p>"},
    {14, "Run Mode settings",
     "<p>The Run Mode dialog holds the run options of the microcomputer file; see "
     "the dialog's own page for the list.</p>"},
    {15, "OK",
     "<p>Checks the numbers typed (a value out of range is named and the dialog stays open), "
     "keeps the settings in the microcomputer file and closes the dialog.</p>"},
    {16, "Cancel", "<p>Closes the dialog and keeps the settings as they were.</p>"},
    {17, "Help", "<p>Opens the page of the whole dialog.</p>"},
    {29, "Unimplemented I/O: halt execution",
     "<p>With this on, a read or write of an on-chip register that the simulation does not model "
     "is an error that stops the run and is named in the log. Off, such registers act as plain "
     "memory.</p>"},
    {30, "Effect of RESET: clear RAM",
     "<p>Reset (F9) also clears the RAM, and Assemble erases ROM and EEPROM before it loads the "
     "program. Off, RAM keeps what the last run left in it, as a real part's RAM does over a "
     "reset.</p>"},
    {31, "Illegal instruction: halt simulation",
     "<p>With this on, an op code that the CPU does not have stops the run with a message. Off, "
     "the CPU does what the part does with it (the 6811 and the CPU12 take their trap "
     "interrupt). Changing it sets the part up again, so assemble the program again "
     "afterwards.</p>"},
    {320, "COM port",
     "<p>The serial port of the 9S12 board, COM1 to COM9: by default COM1 to COM5 are "
     "/dev/ttyUSB0 to /dev/ttyUSB4 and COM6 to COM9 /dev/ttyACM0 to /dev/ttyACM3 (the profile's "
     "\"Serial Ports\" section may name others). 0 tries each of them until a board "
     "answers.</p>"},
    {323, "Time-out delay",
     "<p>How long, in milliseconds (50 to 3000), Murgo waits for the board to answer before it "
     "says the board does not answer and ends the run.</p>"},
    {324, "Debugger communication activity",
     "<p>Writes every exchange between Murgo and the board's monitor into the log, to see what "
     "the link does when something goes wrong.</p>"},
};

// Kept apart from the control rows because these pages are built differently: WindowTopicPage puts
// a list of the dialog's controls under the text instead of a line saying where the control sits.
constexpr ControlPage kRunModeDialogPages[] = {
    {kRunModeHelpTopic, "The Run Mode dialog",
     "<p>Mode/Run Mode... sets how the simulation runs: the A Few count, the BackDump length, "
     "what a Break/Scan point does, which memory errors stop a run, what the log records and "
     "what Reset does. The settings are kept in the microcomputer file.</p>"},
    {kRunModeRealHelpTopic, "The Run Mode dialog for a real 9S12",
     "<p>In real 9S12 mode Mode/Run Mode... sets how Murgo drives the board: the A Few count, "
     "what a Break/Scan point does, Follow PC, colouring and Log Record, and the serial link "
     "(port, time-out and the log of its traffic). The board cannot report cycles, instructions "
     "or memory errors, so those options are not offered.</p>"},
};

// A control's page: its text, then where the control sits (HTML).
HelpPage PageOf(const ControlPage& row, const std::string& where) {
  // `where` is inserted unescaped, since its callers pass links in it. The title stays plain, as
  // HelpPageHtml escapes it later.
  return {row.title, std::string(row.text) + "<p>" + where + "</p>"};
}

// The closing line for a single control's page, leading back to the page of the window that holds
// the control.
std::string InTheForm() { return "In " + TopicLink(kFormHelpTopic, "the microcomputer window") + "."; }

// Takes the table by reference to an array, so its length N is deduced and tables of different
// sizes share one search. The row returned belongs to the table itself, which lasts as long as the
// program, so callers may keep the pointer. A null result means the topic is not in this table,
// and the caller goes on to the next one.
template <std::size_t N>
const ControlPage* FindTopic(const ControlPage (&rows)[N], unsigned topic) {
  for (const ControlPage& row : rows)
    if (row.topic == topic) return &row;
  return nullptr;
}

// The controls of one Run Mode dialog as links, in the order of the dialog's own control table.
// That table says which controls the dialog has and kRunModePages supplies their titles, so the
// two dialogs can share the texts and still list different controls.
std::string ControlList(std::span<const ControlTopic> table) {
  std::string out = "<ul>";
  for (const ControlTopic& control : table) {
    // A control whose topic has no row in kRunModePages is passed over, since there would be no
    // title to show for it.
    if (const ControlPage* row = FindTopic(kRunModePages, control.topic))
      out += "<li>" + TopicLink(control.topic, row->title) + "</li>";
  }
  return out + "</ul>";
}

// Unlike ControlList this walks the page table itself, so every row of kFormPages gets a link, in
// table order. Both the pane pages and the contents page use it.
std::string FormControlList() {
  std::string out = "<ul>";
  for (const ControlPage& row : kFormPages) {
    out += "<li>" + TopicLink(row.topic, row.title) + "</li>";
  }
  return out + "</ul>";
}

// Shows a folder the way the platform writes it. The path is escaped because a folder name may
// contain an ampersand or an angle bracket, which would otherwise be read as markup.
std::string TtPath(const QString& path) {
  return "<tt>" + QDir::toNativeSeparators(path).toHtmlEscaped().toStdString() + "</tt>";
}

// Where the student's examples are: the Murgo folder's copy, which scripts/run.sh makes, never
// the source checkout, so that a student's changes stay out of it. The checkout's folder (the
// build names it) is named only as where the copies come from.
std::string ExamplesFolderParagraph() {
  // A path under the home folder, so each user of the computer is pointed to their own copies.
  const QString copies = QDir::homePath() + QStringLiteral("/Murgo/examples");
  // Tested each time the page is made, so once the script has copied the folder, the next opening
  // of the page names it without a restart. A plain file of that name does not count as the
  // folder.
  if (QFileInfo(copies).isDir())
    return "<p>The examples on this computer are in the folder " + TtPath(copies) +
           ": open and change them there.</p>";
  std::string text = "<p>The examples are not in the folder " + TtPath(copies) +
                     " yet: <tt>scripts/run.sh</tt> copies them there";
  // MURGO_EXAMPLES_DIR has to be a string literal given by the build, as QStringLiteral accepts
  // nothing else.
  const QFileInfo originals(QStringLiteral(MURGO_EXAMPLES_DIR));
  // The test comes first because canonicalFilePath returns an empty string for a path that does
  // not exist. Without the folder the sentence simply ends after "copies them there", which is why
  // the full stop is added in the last step.
  if (originals.isDir()) text += " from " + TtPath(originals.canonicalFilePath());
  return text + ". Work on those copies, so that the source folder stays as it was.</p>";
}

}  // namespace

// Looks the topic up in the four tables in turn; the table that has it decides what follows the
// text. Empty means that the topic belongs to none of these windows, and TopicPage then asks the
// next page file.
std::optional<HelpPage> WindowTopicPage(unsigned topic) {
  if (const ControlPage* row = FindTopic(kFormPages, topic)) return PageOf(*row, InTheForm());
  if (const ControlPage* row = FindTopic(kFormPanePages, topic)) {
    HelpPage page = PageOf(*row, "");
    // Each pane page lists all the controls of the window, not just those of its own pane.
    page.body += "<h3>Its controls</h3>" + FormControlList();
    return page;
  }
  if (const ControlPage* row = FindTopic(kRunModeDialogPages, topic)) {
    HelpPage page = PageOf(*row, "");
    // The lookup can have matched only one of the table's two rows, so a topic other than
    // kRunModeHelpTopic is the dialog for the real board.
    page.body += "<h3>Its controls</h3>" + ControlList(topic == kRunModeHelpTopic
                                                            ? RunModeControlTopics()
                                                            : RunModeRealControlTopics());
    return page;
  }
  if (const ControlPage* row = FindTopic(kRunModePages, topic)) {
    // One page serves a control in either dialog, so the closing line links to both of them, even
    // for a control that only one of them has.
    return PageOf(*row, "In the dialogs " + TopicLink(kRunModeHelpTopic, "Run Mode") + " and " +
                            TopicLink(kRunModeRealHelpTopic, "Run Mode for Real 9S12") +
                            " (Mode/Run Mode...).");
  }
  return std::nullopt;
}

// The page lists follow the tables, so a new row appears in the contents without a change here.
// The order is the window's pages, its controls, the two dialogs and then the dialogs' controls.
void AppendWindowContents(std::string& out) {
  out += "<h3>The microcomputer window</h3><ul>";
  for (const ControlPage& row : kFormPanePages)
    out += "<li>" + TopicLink(row.topic, row.title) + "</li>";
  // FormControlList opens and closes a list of its own, so the list of pane pages has to be closed
  // before it.
  out += "</ul>" + FormControlList();
  out += "<h3>The Run Mode dialogs</h3><ul>";
  for (const ControlPage& row : kRunModeDialogPages)
    out += "<li>" + TopicLink(row.topic, row.title) + "</li>";
  out += "</ul><ul>";
  // Goes through kRunModePages itself rather than the dialogs' control tables, so a row is listed
  // here even if neither dialog has its topic.
  for (const ControlPage& row : kRunModePages)
    out += "<li>" + TopicLink(row.topic, row.title) + "</li>";
  out += "</ul>";
}

// Cuts one section out of the embedded README, lets QTextDocument turn the Markdown into HTML,
// takes out the links that cannot be followed, keeps the inside of the body and adds paragraphs
// made for this computer. It returns a page in every case; the optional is there to match the
// other topic functions.
std::optional<HelpPage> GettingStartedPage() {
  // The README's first steps and its examples: from "## First steps" up to the next heading
  // of that level.
  const std::string_view readme = kReadmeText;
  // Without this heading the text is taken from the README's beginning, so the page still shows
  // something. The views here point into kReadmeText and copy nothing.
  const std::size_t start = readme.find("## First steps");
  std::string_view section = start == std::string_view::npos ? readme : readme.substr(start);
  // The space after the two signs matters: a deeper heading has a third sign there and stays in
  // the section. The section's own heading is not found either, because the view begins with it
  // and no line break comes before it.
  const std::size_t end = section.find("\n## ");
  if (end != std::string_view::npos) section = section.substr(0, end);

  QTextDocument document;
  // The length has to be passed: the view ends in the middle of kReadmeText, and reading up to the
  // terminating zero would bring in the rest of the README.
  document.setMarkdown(QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())));
  QString html = document.toHtml();
  // Links to the repository's other files lead nowhere inside the program: keep their text.
  static const QRegularExpression kFileLink("<a href=\"(?!murgo:)[^\"]*\">(.*?)</a>");
  // Takes out the tags inside a link's text, such as the styled span that toHtml puts around it.
  static const QRegularExpression kTag("<[^>]*>");
  // Every replacement changes the length of `html`, so positions after it are out of date and the
  // search is run again on the new text. It resumes where the removed link began, which also finds
  // a link that follows directly. Since each round removes one link and puts in text without tags,
  // the loop comes to an end.
  for (QRegularExpressionMatch link = kFileLink.match(html); link.hasMatch();
       link = kFileLink.match(html, link.capturedStart())) {
    // Already escaped by toHtml, so after its tags are gone it can go back into the page without
    // HtmlText.
    QString text = link.captured(1);
    text.remove(kTag);
    html.replace(link.capturedStart(), link.capturedLength(), text);
  }
  // The page's body alone: the converter writes a whole document.
  const qsizetype bodyStart = html.indexOf("<body");
  // The opening tag may carry attributes, so its end is searched for separately. With no body tag
  // the value is -1, the test below fails and the text is kept whole.
  const qsizetype bodyOpenEnd = bodyStart < 0 ? -1 : html.indexOf('>', bodyStart);
  const qsizetype bodyEnd = html.lastIndexOf("</body>");
  // The part between the two tags is kept, because HelpPageHtml writes its own html and body
  // around it. If the opening tag ends at 200 and the closing one starts at 500, this takes 299
  // characters from 201 on.
  if (bodyOpenEnd >= 0 && bodyEnd > bodyOpenEnd)
    html = html.mid(bodyOpenEnd + 1, bodyEnd - bodyOpenEnd - 1);
  std::string body = html.toStdString();
  // Added after the link loop and the cut, so neither can touch the paragraphs and page links that
  // follow.
  body += ExamplesFolderParagraph();
  body += "<p>Then: " + TopicLink(kFormHelpTopic, "the microcomputer window") + ", " +
          TopicLink(kRunModeHelpTopic, "the Run Mode dialog") + ", " +
          PageLink("contents", "every help page") + ".</p>";
  return HelpPage{"Getting Started", body};
}
