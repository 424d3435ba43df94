// The help pages: every topic number that a menu, F1 on a control, a Help button or the
// editor's op-code help opens has a page with content; the contents lead to all of them; the
// op-code pages list every instruction row; the part pages list each part's regions and
// registers; Getting Started shows the README's first steps and examples. Pictures of the
// help window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/control_help.h"
#include "app/derivative_setup.h"
#include "app/help_map.h"
#include "app/help_opcode_rows.h"
#include "app/help_page_kit.h"
#include "app/help_pages.h"
#include "app/program_edit_view.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "assembler/assemble_command.h"
#include "assembler/assembly_io.h"
#include "assembler/murgo_doc.h"
#include "assembler/register_names.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "cpu12/cpu12_keywords.h"
#include "engine/derivative_record.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/qt_services.h"
#include "tests/app/support/app_fixture.h"

namespace {

constexpr std::uint32_t kFamilies[] = {kFamily6805, kFamily6808, kFamily6811, kFamilyCpu12};

// Every topic number the program opens, gathered from where the program takes them.
std::set<unsigned> ReachableTopics() {
  std::set<unsigned> topics = {kTopicGettingStarted, kTopicPseudoOps,    kTopicOpcodeIndex,
                               kTopicOperandHelp,    kRunModeHelpTopic,  kRunModeRealHelpTopic,
                               kViewBoxHelpTopic,    kBreakScanHelpTopic, kFormHelpTopic};
  for (const std::uint32_t family : kFamilies) {
    const HelpItem item = OpcodesHelpItem(family);
    if (item.enabled && item.topic) topics.insert(*item.topic);
  }
  for (const DerivativeRecord& record : DerivativeRecords()) {
    for (const HelpItem* item :
         {&record.help.memoryMap, &record.help.ioMap, &record.help.interruptVectors})
      if (item->enabled && item->topic) topics.insert(*item->topic);
  }
  for (const auto table : {RunModeControlTopics(), RunModeRealControlTopics(), FormControlTopics()})
    for (const ControlTopic& row : table) topics.insert(row.topic);
  for (const KeywordRow& row : Cpu12KeywordRows()) topics.insert(row.tokenId);
  return topics;
}

// The page's text without its tags.
std::string TextOf(const std::string& html) {
  static const std::regex kTag("<[^>]*>");
  return std::regex_replace(html, kTag, " ");
}

std::vector<std::string> LinksOf(const std::string& html) {
  std::vector<std::string> links;
  static const std::regex kLink("href=\"murgo:([^\"]*)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kLink); it != std::sregex_iterator();
       ++it)
    links.push_back((*it)[1]);
  return links;
}

bool HasNoPage(const std::string& html) { return html.find("No such page") != std::string::npos; }

// Where a part's program goes: its ROM, else its EEPROM, external RAM or RAM.
std::uint32_t CodeStart(const DerivativeRecord& record) {
  for (const MemoryRegion& region :
       {record.memory.rom, record.memory.eeprom, record.memory.extRam, record.memory.ram})
    if (region.IsPresent()) return region.start;
  return 0;
}

std::string OrgLine(std::uint32_t address) {
  char line[32];
  std::snprintf(line, sizeof line, "        org  $%04X\n", address);
  return line;
}

struct Assembly {
  std::int32_t result = 0;
  std::string log;
  std::vector<std::uint8_t> bytes;  // the S19 records' data, in record order
};

// The source assembled for the selected part as murgo-headless assembles it, into memory.
Assembly AssembleText(const std::string& source) {
  SetAutoCreateS19(1);  // the records come as the S19 file would hold them
  CMurgoDoc doc;
  TextLineSource lines(source);
  TextSink listing;
  TextSink log;
  S19RecordText records;
  AssemblyIo io{&lines, &listing, &log, nullptr, &records};
  Assembly out;
  out.result = AssembleProgram(doc, "", &io);
  out.log = log.Text() + listing.Text();
  std::istringstream text(records.Text());
  for (std::string record; std::getline(text, record);) {
    if (record.rfind("S1", 0) != 0) continue;
    const std::size_t count = std::stoul(record.substr(2, 2), nullptr, 16);
    for (std::size_t k = 0; k + 3 < count; ++k)
      out.bytes.push_back(
          static_cast<std::uint8_t>(std::stoul(record.substr(8 + 2 * k, 2), nullptr, 16)));
  }
  return out;
}

// The first part of a family.
const DerivativeRecord* FirstPartOf(std::uint32_t family) {
  for (const DerivativeRecord& record : DerivativeRecords())
    if (record.family == family) return &record;
  return nullptr;
}

// An operand of each mode as a program writes it; L is the line's own label, so every branch
// reaches. The 6805's and 6808's bit numbers come from the mode.
std::string ExampleOperand(std::uint32_t family, AddressingMode mode) {
  if (IsModeIn(mode, kModeDirectBit0, kModeDirectBit7))
    return std::to_string(mode - kModeDirectBit0) + ",$40";
  if (IsModeIn(mode, kModeDirectBit0Branch, kModeDirectBit7Branch))
    return std::to_string(mode - kModeDirectBit0Branch) + ",$40,L";
  const bool hc05 = family == kFamily6805 || family == kFamily6808;
  switch (mode) {
    case kModeInherent: return "";
    case kModeImmediate8: return "#$40";  // a number the CPU12's trap takes
    case kModeImmediate16: return "#$1234";
    case kModeRelative8:
    case kModeRelative16: return "L";
    case kModeDirect: return "$40";
    case kModeExtended: return "$1234";
    case kModeIndexed: return hc05 ? ",x" : "0,x";
    case kModeIndexed1: return "100,x";
    case kModeIndexed2: return "$1000,x";
    case kModeIndexedY: return "0,y";
    case kModeRegisterPair: return "a,b";
    case kModeRegisterPairSignExtend: return "a,d";
    case kModeIndexedIndirectD: return "[d,x]";
    case kModeIndexedIndirect16: return "[$1000,x]";
    case kModeBitDirect: return "$40,#1";
    case kModeBitExtended: return "$1234,#1";
    case kModeBitIndexed: return "0,x,#1";
    case kModeBitIndexed1: return "100,x,#1";
    case kModeBitIndexed2: return "$1000,x,#1";
    case kModeBitIndexedY: return "0,y,#1";
    case kModeBitBranchDirect: return "$40,#1,L";
    case kModeBitBranchExtended: return "$1234,#1,L";
    case kModeBitBranchIndexed: return "0,x,#1,L";
    case kModeBitBranchIndexed1: return "100,x,#1,L";
    case kModeBitBranchIndexed2: return "$1000,x,#1,L";
    case kModeBitBranchIndexedY: return "0,y,#1,L";
    case kModeLoopPrimitive: return "a,L";
    case kModeCallExtended: return "$1234,1";
    case kModeCallIndexed: return "0,x,1";
    case kModeCallIndexed1: return "100,x,1";
    case kModeCallIndexed2: return "$1000,x,1";
    case kModeMovbImmediateToExtended:
    case kModeMovwImmediateToExtended: return "#1,$1234";
    case kModeMovbImmediateToIndexed:
    case kModeMovwImmediateToIndexed: return "#1,0,x";
    case kModeMoveExtendedToExtended: return "$1234,$1236";
    case kModeMoveExtendedToIndexed: return "$1234,0,x";
    case kModeMoveIndexedToExtended: return "0,x,$1234";
    case kModeMoveIndexedToIndexed: return "0,x,2,y";
    case kModeStack1: return "1,sp";
    case kModeStack2: return "$100,sp";
    case kModeMoveImmediateToDirect: return "#1,$40";
    case kModeMoveDirectToDirect: return "$40,$41";
    case kModeMovePostIncrementToDirect: return "x+,$40";
    case kModeMoveDirectToPostIncrement: return "$40,x+";
    case kModeLoopDirect: return "$40,L";
    case kModeLoopPostIncrement: return "x+,L";
    case kModeLoopIndexed1PostIncrement: return "1,x+,L";
    case kModeLoopImmediate: return "#1,L";
    case kModeLoopIndexed: return "x,L";
    case kModeLoopIndexed1: return "1,x,L";
    case kModeLoopStack1: return "1,sp,L";
    default: return "?";
  }
}

class HelpPages : public AppFixture {};

TEST_F(HelpPages, EveryTopicTheProgramOpensHasAPageWithContent) {
  const std::set<unsigned> topics = ReachableTopics();
  EXPECT_GT(topics.size(), 280u);
  for (const unsigned topic : topics) {
    SCOPED_TRACE(topic);
    EXPECT_TRUE(HasHelpTopicPage(topic));
    const std::string html = HelpPageHtml(TopicAddress(topic));
    EXPECT_FALSE(HasNoPage(html));
    EXPECT_EQ(html.find("Help topic"), std::string::npos);
    // A title and at least a sentence.
    EXPECT_NE(html.find("<h2>"), std::string::npos);
    EXPECT_GT(TextOf(html).size(), 120u);
  }
  EXPECT_FALSE(HasHelpTopicPage(4242));
  EXPECT_TRUE(HasNoPage(HelpPageHtml(TopicAddress(4242))));
  EXPECT_TRUE(HasNoPage(HelpPageHtml("part/999/io")));
}

TEST_F(HelpPages, TheContentsLeadToEveryPage) {
  std::set<std::string> seen = {"contents"};
  std::set<std::string> pages;
  std::deque<std::string> next = {"contents"};
  while (!next.empty()) {
    const std::string address = next.front();
    next.pop_front();
    const std::string html = HelpPageHtml(address);
    EXPECT_FALSE(HasNoPage(html)) << address;
    pages.insert(html);
    for (const std::string& link : LinksOf(html))
      if (seen.insert(link).second) next.push_back(link);
  }
  // A topic is linked by its number, or (a part's map, which the contents name by the part) its
  // page is one the links reach.
  for (const unsigned topic : ReachableTopics()) {
    EXPECT_TRUE(seen.count(TopicAddress(topic)) || pages.count(HelpPageHtml(TopicAddress(topic))))
        << topic;
  }
  // Every part's three pages, and each family's op codes.
  for (const DerivativeRecord& record : DerivativeRecords())
    for (const char* page : {"/memory", "/io", "/vectors"})
      EXPECT_TRUE(seen.count("part/" + std::to_string(record.code) + page)) << record.code << page;
  for (const char* address : {"opcodes/5", "opcodes/8"}) EXPECT_TRUE(seen.count(address));
}

TEST_F(HelpPages, EachFamilysOpCodePageListsEveryInstructionRow) {
  const std::map<std::uint32_t, std::string> addresses = {
      {kFamily6805, "opcodes/5"},
      {kFamily6808, "opcodes/8"},
      {kFamily6811, TopicAddress(kTopicOpcodes6811)},
      {kFamilyCpu12, TopicAddress(kTopicOpcodes6812)}};
  for (const auto& [family, address] : addresses) {
    SCOPED_TRACE(family);
    const std::string html = HelpPageHtml(address);
    const std::vector<OpcodeHelpRow> rows = OpcodeHelpRows(family);
    EXPECT_GT(rows.size(), 100u);
    // One table line per row, and the header.
    std::size_t lines = 0;
    for (std::size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
      ++lines;
    EXPECT_EQ(lines, rows.size() + 1);
    std::size_t from = 0;
    for (const OpcodeHelpRow& row : rows) {
      // The rows appear in order, each with its mode and cycles; every mnemonic has its flags.
      const std::string mode = std::string(ModeName(family, row.mode));
      const std::size_t at = html.find(">" + mode + "<", from);
      ASSERT_NE(at, std::string::npos) << row.mnemonic << " " << mode;
      from = at + 1;
      EXPECT_NE(html.find(std::string(row.mnemonic)), std::string::npos);
      EXPECT_EQ(FlagEffects(family, row.mnemonic).size(), FlagLetters(family).size())
          << row.mnemonic;
    }
  }
}

// Each row's Bytes is the length the assembler gives an instance of the row, and the instance
// starts with the row's op code bytes.
TEST_F(HelpPages, EveryOpCodeRowsBytesAreTheAssemblersLength) {
  for (const std::uint32_t family : kFamilies) {
    const DerivativeRecord* part = FirstPartOf(family);
    ASSERT_NE(part, nullptr) << family;
    RunDerivativeSetup(part->code);
    const std::uint32_t org = CodeStart(*part);
    const std::vector<OpcodeHelpRow> rows = OpcodeHelpRows(family);
    for (const OpcodeHelpRow& row : rows) {
      const std::string line = "L       " + std::string(row.mnemonic) + " " +
                               ExampleOperand(family, row.mode);
      SCOPED_TRACE(std::to_string(part->code) + ": " + line + " (" +
                   std::string(ModeName(family, row.mode)) + ")");
      const Assembly assembly = AssembleText(OrgLine(org) + line + "\n");
      ASSERT_EQ(assembly.result, 1) << assembly.log;
      EXPECT_EQ(assembly.bytes.size(), row.totalBytes);
      const std::uint32_t fixed = row.opcodeLength - (row.lastByteFromOperand ? 1 : 0);
      ASSERT_GE(assembly.bytes.size(), fixed);
      for (std::uint32_t k = 0; k < fixed; ++k) {
        // A loop primitive's second byte also holds the register (bits 2-0) and the offset's
        // sign (bit 4).
        const std::uint8_t mask =
            row.mode == kModeLoopPrimitive && k + 1 == row.opcodeLength ? 0xE8 : 0xFF;
        EXPECT_EQ(assembly.bytes[k] & mask, row.opcode[k]) << k;
      }
    }
  }
}

// The pseudo-ops page (for the selected family) and the CPU12 operand help say why a label
// further down gives "Phasing error" and how to avoid it; what they say holds for every family.
TEST_F(HelpPages, PhasingErrorIsExplainedAndTheWaysOutWork) {
  for (const std::uint32_t family : kFamilies) {
    const DerivativeRecord* part = FirstPartOf(family);
    ASSERT_NE(part, nullptr);
    SCOPED_TRACE(part->selectionName);
    RunDerivativeSetup(part->code);
    const std::string load(LoadMnemonic(family));
    const std::string page = HelpPageHtml(TopicAddress(kTopicPseudoOps));
    for (const std::string& text :
         {std::string("Phasing error"), "<tt>" + load + " count</tt>",
          "<tt>" + load + " &lt;count</tt>", "<tt>" + load + " &gt;count</tt>"})
      EXPECT_NE(page.find(text), std::string::npos) << text;
    const std::string org = OrgLine(CodeStart(*part));
    const std::string after = "next    nop\ncount   equ  $40\ntable   fcb  1\n";
    const struct {
      std::string line;
      bool assembles;
    } cases[] = {
        {load + " count", false},
        {load + " <count", true},
        {load + " >count", true},
        {load + " >table,x", false},  // an indexed offset cannot be forced
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.line);
      const Assembly assembly = AssembleText(org + "        " + c.line + "\n" + after);
      EXPECT_EQ(assembly.result == 1, c.assembles) << assembly.log;
      if (c.line == load + " count") {
        EXPECT_NE(assembly.log.find("Phasing error"), std::string::npos) << assembly.log;
      }
    }
  }
  // The CPU12's indexed example: a 16-bit offset in pass 2 where pass 1 had a short one.
  RunDerivativeSetup(FirstPartOf(kFamilyCpu12)->code);
  const Assembly indexed = AssembleText(OrgLine(CodeStart(*FirstPartOf(kFamilyCpu12))) +
                                        "        ldaa table,x\nnext    nop\ntable   fcb  1\n");
  EXPECT_NE(indexed.log.find("Phasing error"), std::string::npos) << indexed.log;
  EXPECT_NE(HelpPageHtml(TopicAddress(kTopicOperandHelp)).find("Phasing error"),
            std::string::npos);
}

// The I/O map promises what the assembler does: its equ lines and its load example assemble
// for the part, the load in the family's own mnemonic.
TEST_F(HelpPages, IoMapEquLinesAndLoadExampleAssemble) {
  for (const DerivativeRecord& record : DerivativeRecords()) {
    SCOPED_TRACE(record.selectionName);
    const std::string html = HelpPageHtml("part/" + std::to_string(record.code) + "/io");
    const std::string load(LoadMnemonic(record.family));
    ASSERT_FALSE(load.empty());
    bool hasRow = false;
    for (const OpcodeHelpRow& row : OpcodeHelpRows(record.family))
      hasRow = hasRow || (row.mnemonic == load && row.mode == kModeExtended);
    EXPECT_TRUE(hasRow) << load;
    const std::string lead = "Then it may write <tt>";
    const std::size_t at = html.find(lead);
    ASSERT_NE(at, std::string::npos);
    const std::size_t start = at + lead.size();
    const std::string example = html.substr(start, html.find("</tt>", start) - start);
    EXPECT_EQ(example.rfind(load + " ", 0), 0u) << example;
    const std::size_t pre = html.find("<pre>");
    ASSERT_NE(pre, std::string::npos);
    const std::string equs = html.substr(pre + 5, html.find("</pre>", pre) - pre - 5);
    EXPECT_EQ(equs.find('&'), std::string::npos);  // nothing escaped: the text is the source's
    // One line per register: its name, blanks to column 9 (one at least), equ, its address.
    for (const RegisterName& name : RegisterNamesOf(record.code)) {
      char line[64];
      std::snprintf(line, sizeof line, "\n%-8s equ  $%04X\n", name.name, name.address);
      std::string expected = line;
      if (std::strlen(name.name) < 8) expected.erase(9, 1);
      EXPECT_NE(("\n" + equs).find(expected), std::string::npos) << expected;
    }
    RunDerivativeSetup(record.code);
    const Assembly assembly =
        AssembleText(equs + OrgLine(CodeStart(record)) + "        " + example + "\n");
    EXPECT_EQ(assembly.result, 1) << assembly.log;
  }
}

TEST_F(HelpPages, PartPagesListTheRegionsRegistersAndResetVector) {
  for (const DerivativeRecord& record : DerivativeRecords()) {
    SCOPED_TRACE(record.selectionName);
    const std::string part = "part/" + std::to_string(record.code);
    const std::string memory = HelpPageHtml(part + "/memory");
    for (const MemoryRegion& region : {record.memory.io, record.memory.ram, record.memory.rom,
                                       record.memory.eeprom, record.memory.extRam}) {
      if (!region.IsPresent()) continue;
      char bounds[64];
      std::snprintf(bounds, sizeof bounds, "$%04X</td><td align=\"left\">$%04X", region.start,
                    region.end);
      EXPECT_NE(memory.find(bounds), std::string::npos) << bounds;
    }
    const std::string io = HelpPageHtml(part + "/io");
    const std::vector<RegisterName> names = RegisterNamesOf(record.code);
    EXPECT_FALSE(names.empty());
    for (const RegisterName& name : names) {
      char line[64];
      std::snprintf(line, sizeof line, "$%04X</td><td align=\"left\">%s", name.address, name.name);
      EXPECT_NE(io.find(line), std::string::npos) << line;
    }
    char reset[16];
    std::snprintf(reset, sizeof reset, "$%04X", record.reset.vector);
    EXPECT_NE(HelpPageHtml(part + "/vectors").find(reset), std::string::npos);
  }
}

TEST_F(HelpPages, APartTopicShowsTheSelectedPartWhenSeveralShareIt) {
  // Topic 576 is the I/O map of several 6811 parts.
  for (const std::uint32_t code : {811u, 711u}) {
    SetMicrocomputer(code);
    const DerivativeRecord* record = FindDerivativeRecord(code);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->help.ioMap.topic, 576u);
    EXPECT_NE(HelpPageHtml(TopicAddress(576)).find(std::string("<h2>") + record->selectionName),
              std::string::npos);
  }
}

TEST_F(HelpPages, GettingStartedShowsTheReadmesFirstStepsAndEveryExample) {
  const std::filesystem::path source = std::filesystem::path(MURGO_TEST_DATA) / ".." / ".." / "..";
  const std::string html = HelpPageHtml(TopicAddress(kTopicGettingStarted));
  EXPECT_NE(html.find("First steps"), std::string::npos);
  EXPECT_NE(html.find("Mode/Processor"), std::string::npos);
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source / "examples")) {
    if (entry.path().extension() != ".asm") continue;
    ++examples;
    EXPECT_NE(html.find(entry.path().stem().string()), std::string::npos) << entry.path();
  }
  EXPECT_GE(examples, 17);
  // Links to the repository's other files keep only their text.
  EXPECT_EQ(html.find("href=\"docs/"), std::string::npos);
  // The student's part alone, and where the examples are on this computer.
  for (const char* developers : {"make-examples", "examples_test", "real-board.md", "For developers"})
    EXPECT_EQ(html.find(developers), std::string::npos) << developers;
}

// Getting Started names the student's copies in the Murgo folder, which scripts/run.sh makes;
// the source checkout's folder only as where they come from while there are none.
TEST_F(HelpPages, GettingStartedNamesTheExamplesInTheMurgoFolder) {
  const std::string checkout =
      std::filesystem::canonical(std::filesystem::path(MURGO_TEST_DATA) / ".." / ".." / ".." /
                                 "examples")
          .string();
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  const std::string copies = home.path().toStdString() + "/Murgo/examples";

  const std::string before = HelpPageHtml(TopicAddress(kTopicGettingStarted));
  EXPECT_NE(before.find("The examples are not in the folder <tt>" + copies +
                        "</tt> yet: <tt>scripts/run.sh</tt> copies them there from <tt>" +
                        checkout + "</tt>."),
            std::string::npos)
      << before;

  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(copies)));
  const std::string after = HelpPageHtml(TopicAddress(kTopicGettingStarted));
  qputenv("HOME", savedHome);
  EXPECT_NE(after.find("The examples on this computer are in the folder <tt>" + copies + "</tt>"),
            std::string::npos)
      << after;
  EXPECT_EQ(after.find(checkout), std::string::npos);
}

TEST_F(HelpPages, TheCpu12KeywordPagesComeFromTheRows) {
  RunDerivativeSetup(812);
  // ldaa: its description, its modes and the assembler's operand examples.
  KeywordRow ldaa{};
  for (const KeywordRow& row : Cpu12KeywordRows())
    if (std::string_view(row.name) == "ldaa") ldaa = row;
  const std::string html = HelpPageHtml(TopicAddress(ldaa.tokenId));
  EXPECT_NE(html.find(ldaa.description), std::string::npos);
  EXPECT_NE(html.find("<tt>86</tt>"), std::string::npos);  // immediate
  EXPECT_NE(html.find("<tt>B6</tt>"), std::string::npos);  // extended
  EXPECT_NE(html.find("Examples include"), std::string::npos);
  EXPECT_NE(html.find("  ldaa $F000"), std::string::npos);
  EXPECT_EQ(html.find("does not support"), std::string::npos);
  // A shared topic names both keywords; a directive's page leads to the pseudo-ops.
  KeywordRow cmpd{};
  for (const KeywordRow& row : Cpu12KeywordRows())
    if (std::string_view(row.name) == "cmpd") cmpd = row;
  const std::string shared = HelpPageHtml(TopicAddress(cmpd.tokenId));
  EXPECT_NE(shared.find("<h2>cmpd, cpd"), std::string::npos);
  KeywordRow org{};
  for (const KeywordRow& row : Cpu12KeywordRows())
    if (std::string_view(row.name) == "org") org = row;
  EXPECT_NE(HelpPageHtml(TopicAddress(org.tokenId)).find(TopicAddress(kTopicPseudoOps)),
            std::string::npos);
}

// --- The window ------------------------------------------------------------------------------

class HelpWindowPictures : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    window_ = std::make_unique<platform::HelpWindow>("Murgo Help", [](const QString& address) {
      return QString::fromStdString(HelpPageHtml(address.toStdString()));
    });
  }
  void TearDown() override {
    window_.reset();
    AppFixture::TearDown();
  }
  QString Shown() const { return window_->Browser()->toPlainText(); }
  void ScrollToEnd() {
    QScrollBar* bar = window_->Browser()->verticalScrollBar();
    bar->setValue(bar->maximum());
  }
  std::unique_ptr<platform::HelpWindow> window_;
};

TEST_F(HelpWindowPictures, ContentsIoMapOpCodesAndAControl) {
  platform::ShowHelpContents();
  Pump();
  ASSERT_NE(window_->Window(), nullptr);
  EXPECT_TRUE(Shown().contains("Help Topics"));
  SavePicture(window_->Window(), "murgo_help_contents");

  SetMicrocomputer(812);
  platform::ShowHelpTopic(577);
  Pump();
  EXPECT_TRUE(Shown().contains("MC68HC812A4 I/O map"));
  EXPECT_TRUE(Shown().contains("PORTA"));
  SavePicture(window_->Window(), "murgo_help_io_map");
  // Its end: the equ lines to copy.
  ScrollToEnd();
  Pump();
  SavePicture(window_->Window(), "murgo_help_io_map_equ");

  platform::ShowHelpTopic(kTopicOpcodes6812);
  Pump();
  EXPECT_TRUE(Shown().contains("CPU12 (6812, 9S12) op codes"));
  SavePicture(window_->Window(), "murgo_help_opcodes");

  // Back returns to the I/O map; a link opens its page.
  window_->Browser()->backward();
  Pump();
  EXPECT_TRUE(Shown().contains("MC68HC812A4 I/O map"));
  window_->Browser()->setSource(QUrl(platform::HelpWindow::LinkOf("part/812/memory")));
  Pump();
  EXPECT_TRUE(Shown().contains("MC68HC812A4 memory map"));

  platform::ShowHelpTopic(0x12);
  Pump();
  EXPECT_TRUE(Shown().contains("Enter"));
  SavePicture(window_->Window(), "murgo_help_control");

  platform::ShowHelpTopic(kTopicGettingStarted);
  Pump();
  EXPECT_TRUE(Shown().contains("First steps"));
  SavePicture(window_->Window(), "murgo_help_getting_started");

  SetMicrocomputer(712);
  platform::ShowHelpTopic(596);
  Pump();
  EXPECT_TRUE(Shown().contains("MC9S12DP512 or 9S12DG256 interrupt vectors"));
  SavePicture(window_->Window(), "murgo_help_vectors");

  platform::ShowHelpTopic(kTopicPseudoOps);
  Pump();
  EXPECT_TRUE(Shown().contains("fcc"));
  SavePicture(window_->Window(), "murgo_help_pseudo_ops");
  ScrollToEnd();
  Pump();
  EXPECT_TRUE(Shown().contains("Phasing error"));
  SavePicture(window_->Window(), "murgo_help_pseudo_ops_phasing");

  platform::ShowHelpTopic(kTopicOperandHelp);
  Pump();
  EXPECT_TRUE(Shown().contains("Examples") || Shown().contains("ldaa"));
  SavePicture(window_->Window(), "murgo_help_operands");

  window_->Browser()->setSource(QUrl(platform::HelpWindow::LinkOf("opcodes/5")));
  Pump();
  EXPECT_TRUE(Shown().contains("6805 op codes"));
  SavePicture(window_->Window(), "murgo_help_opcodes_6805");

  platform::ShowHelpTopic(178);  // ldaa
  Pump();
  EXPECT_TRUE(Shown().contains("ldaa"));
  SavePicture(window_->Window(), "murgo_help_keyword");
}

// F1 as the user presses it (through the shortcut machinery) on each control of the form, in
// the window the desktop makes: the help window shows the control's own page.
TEST_F(HelpWindowPictures, F1OnAFormControlShowsItsPage) {
  window_.reset();  // the program's own window, installed at start-up
  help_.reset();
  Start();
  ASSERT_NE(app_->DocManager()->NewDocument(kIdrUcType), nullptr);
  auto* form = dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc()));
  ASSERT_NE(form, nullptr);
  form->window()->show();
  form->window()->activateWindow();
  Pump();
  // The page each control's F1 shows, by its title.
  const struct {
    unsigned id;
    const char* title;
  } pages[] = {
      {ucform::kAddressEdit, "Address field"},
      {ucform::kFormatEdit, "Format field"},
      {ucform::kDataEdit, "Data field"},
      {ucform::kEnterButton, "Enter"},
      {ucform::kRegistersButton, "Registers"},
      {ucform::kDxyButton, "D,X,Y"},
      {ucform::kFindButton, "Find"},
      {ucform::kRemoveButton, "Remove"},
      {ucform::kRemoveAllButton, "Remove All"},
      {ucform::kViewBoxHelpButton, "The View Box"},
      {ucform::kViewBoxList, "View Box list"},
      {ucform::kBreakEdit, "Break/Scan address field"},
      {ucform::kAddButton, "Add"},
      {ucform::kBreakRemoveButton, "Remove (Break/Scan)"},
      {ucform::kBreakRemoveAllButton, "Remove All (Break/Scan)"},
      {ucform::kBreakHelpButton, "Break/Scan Points"},
      {ucform::kBreakList, "Break/Scan Points list"},
      {ucform::kRunIndicator, "Run indicator"},
      {ucform::kModeSwitch, "Real 9S12 / Simulation switch"},
      {ucform::kSampleButton, "Sample (F5)"},
  };
  // Every control of the form is in the table, and every row of the form's table here.
  std::set<unsigned> ids;
  for (QWidget* child : form->findChildren<QWidget*>()) {
    bool numeric = false;
    const unsigned id = child->objectName().toUInt(&numeric);
    if (numeric) ids.insert(id);
  }
  std::set<unsigned> listed;
  for (const auto& page : pages) listed.insert(page.id);
  EXPECT_EQ(ids, listed);
  std::set<unsigned> inTable;
  for (const ControlTopic& row : FormControlTopics()) inTable.insert(row.controlId);
  EXPECT_EQ(inTable, listed);

  for (const auto& page : pages) {
    SCOPED_TRACE(page.title);
    auto* control = form->findChild<QWidget*>(QString::number(page.id));
    ASSERT_NE(control, nullptr);
    form->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
    Pump();
    // The run indicator takes no focus: F1 reaches it only as the key's own receiver.
    if (control->focusPolicy() != Qt::NoFocus) {
      EXPECT_EQ(QApplication::focusWidget(), control);
    }
    QTest::keyClick(control, Qt::Key_F1);
    Pump();
    auto* window = dynamic_cast<platform::HelpWindow*>(platform::GetHelpService());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Browser(), nullptr);
    const QString shown = window->Browser()->toPlainText();
    EXPECT_TRUE(shown.startsWith(page.title)) << shown.left(80).toStdString();
    EXPECT_NE(window->LastTopic(), 0u);
    EXPECT_EQ(HelpPageHtml(TopicAddress(window->LastTopic())).find("<h2>" + HtmlText(page.title) + "</h2>"),
              std::string("<html><body>").size());
  }
  Exit();
}

}  // namespace
