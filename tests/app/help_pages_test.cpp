// The help pages: every topic number that a menu, F1 on a control, a Help button or the
// editor's op-code help opens has a page with content; the contents lead to all of them; the
// op-code pages list every instruction row; the part pages list each part's regions and
// registers; Getting Started shows the README's first steps and examples. Pictures of the
// help window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBrowser>
#include <deque>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "app/control_help.h"
#include "app/derivative_setup.h"
#include "app/help_map.h"
#include "app/help_opcode_rows.h"
#include "app/help_pages.h"
#include "app/program_edit_view.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "assembler/register_names.h"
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
  EXPECT_NE(html.find("The examples on this computer are in the folder <tt>" +
                      std::filesystem::canonical(source / "examples").string() + "</tt>"),
            std::string::npos);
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

TEST_F(HelpWindowPictures, F1OnAFormControlShowsItsPage) {
  window_.reset();  // the program's own window, installed at start-up
  help_.reset();
  Start();
  ASSERT_NE(app_->DocManager()->NewDocument(kIdrUcType), nullptr);
  auto* form = dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc()));
  ASSERT_NE(form, nullptr);
  QWidget* find = form->findChild<QWidget*>(QString::number(9002));
  ASSERT_NE(find, nullptr);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(find, &press);
  Pump();
  auto* window = dynamic_cast<platform::HelpWindow*>(platform::GetHelpService());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Browser(), nullptr);
  EXPECT_TRUE(window->Browser()->toPlainText().contains("Looks up the Address field"));
  Exit();
}

}  // namespace
