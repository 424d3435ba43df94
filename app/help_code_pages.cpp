// The pages of the instruction sets and the assembler: each family's op-code table from its
// instruction rows, the CPU12 keyword pages that the editor's op-code help opens, the
// pseudo-ops from the assembler's directive list and the CPU12 operand examples from the
// assembler's operand help.
#include <cstdio>
#include <cstring>

#include "app/help_map.h"
#include "app/help_opcode_rows.h"
#include "app/help_page_kit.h"
#include "app/help_pages.h"
#include "app/program_edit_view.h"
#include "assembler/directives.h"
#include "assembler/operand_help.h"
#include "cpu12/cpu12_keywords.h"
#include "engine/family_record.h"
#include "engine/settings.h"
#include "engine/tables.h"

namespace {

// The op-code tables with a topic number (the family's Op codes item names it) go by the
// topic; the others by their address.
std::string OpcodesAddress(const FamilyRecord& family) {
  // The contents list and CodeAddressPage both take the address from here, so a link and the page
  // it opens stay in step. A family without a topic goes by its number: 5 would give "opcodes/5".
  if (const auto topic = family.opcodesHelp.topic) return TopicAddress(*topic);
  return "opcodes/" + std::to_string(family.family);
}

// The keyword row of a CPU12 name; null when it has none.
const KeywordRow* FindKeywordRow(std::string_view name) {
  // The comparison is exact, case included, and the first row with the name wins. Callers take
  // null as "no page to link to" and print the name in bold.
  for (const KeywordRow& row : Cpu12KeywordRows())
    if (name == row.name) return &row;
  return nullptr;
}

// Writes the op code as two-digit hex bytes with blanks between them. Bytes 18 and 06 give "18
// 06", or "18 xx" when the operand supplies the last one, since its value is then not fixed by the
// instruction.
std::string OpcodeBytes(const OpcodeHelpRow& row) {
  std::string out;
  for (std::uint32_t k = 0; k < row.opcodeLength; ++k) {
    if (!out.empty()) out += ' ';
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X", row.opcode[k]);
    out += (row.lastByteFromOperand && k + 1 == row.opcodeLength) ? "xx" : byte;
  }
  return out;
}

// Puts a blank after each letter, just as FlagCells does after each effect, so that in the
// fixed-width font a flag's letter stands above its effects. Change the spacing in both or the
// columns no longer line up.
std::string FlagHeader(std::uint32_t family) {
  std::string out;
  for (const char letter : FlagLetters(family)) {
    out += letter;
    out += ' ';
  }
  return out;
}

// Spreads the effects like the header: "----**0-" becomes "- - - - * * 0 - ". A mnemonic that is
// in none of the family's flag groups gets an empty cell.
std::string FlagCells(std::uint32_t family, std::string_view mnemonic) {
  std::string out;
  for (const char effect : FlagEffects(family, mnemonic)) {
    out += effect;
    out += ' ';
  }
  return "<tt>" + HtmlText(out) + "</tt>";
}

// The table of rows; with `link` each mnemonic links to its keyword page (CPU12).
std::string RowsTable(std::uint32_t family, const std::vector<OpcodeHelpRow>& rows, bool link) {
  std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">";
  out += TableRow({"Mnemonic", "Mode", "Op code", "Bytes", "Cycles", "Bus cycles",
                   "<tt>" + HtmlText(FlagHeader(family)) + "</tt>"},
                  true);
  // Holds the mnemonic of the row above; it starts empty so that the first row shows its name.
  std::string_view previous;
  for (const OpcodeHelpRow& row : rows) {
    std::string name;
    // The name is printed only on the first row of a run with the same mnemonic. This relies on
    // the rows of a mnemonic standing together; if they were scattered, the name would appear
    // again at each new run.
    if (row.mnemonic != previous) {
      const KeywordRow* keyword = link ? FindKeywordRow(row.mnemonic) : nullptr;
      name = keyword ? TopicLink(keyword->tokenId, row.mnemonic)
                     : "<b>" + HtmlText(row.mnemonic) + "</b>";
    }
    previous = row.mnemonic;
    // The cells are passed as HTML: the name is marked up already, and other text goes through
    // HtmlText so that a character such as < does not start a tag.
    out += TableRow({name, HtmlText(ModeName(family, row.mode)), "<tt>" + OpcodeBytes(row) + "</tt>",
                     std::to_string(row.totalBytes), std::to_string(row.cycles),
                     "<tt>" + HtmlText(row.cyclePattern) + "</tt>", FlagCells(family, row.mnemonic)});
  }
  return out + "</table>";
}

// This is HTML and goes into the page unescaped. Its key to the flag signs has to agree with the
// signs used in the flag groups of the op-code rows.
constexpr const char* kColumnsText =
    "<p>One line per mnemonic and addressing mode, exactly as the assembler and the simulator "
    "use them. <i>Op code</i>: the bytes before the operand (xx: the operand's register byte "
    "goes into that byte); <i>Bytes</i>: the whole instruction; <i>Cycles</i>: the bus cycles "
    "the listing shows, one letter each under <i>Bus cycles</i> (the letters of the family's "
    "manual: reads, writes, program fetches, free cycles). The flags: - unchanged, * set or "
    "cleared by the result, 0 cleared, 1 set, ? undefined.</p>";

HelpPage OpcodesPage(const FamilyRecord& record) {
  const std::uint32_t family = record.family;
  std::string body = kColumnsText;
  // One switch of the record decides both the introduction and, further down, whether the
  // mnemonics are links. The remark on tfr and exg is needed because their flag group shows them
  // as changing nothing.
  if (record.keywordHelp) {
    body += "<p>Click a mnemonic for its description. tfr and exg change the condition codes "
            "only when CCR is their destination. See also " +
            TopicLink(kTopicOperandHelp, "operand examples") + " and " +
            TopicLink(kTopicPseudoOps, "pseudo-ops") + ".</p>";
  } else {
    body += "<p>See also " + TopicLink(kTopicPseudoOps, "pseudo-ops") + ".</p>";
  }
  body += RowsTable(family, OpcodeHelpRows(family), record.keywordHelp);
  return {std::string(record.opcodesPageName) + " op codes", body};
}

// What each kind of directive does, in our words, with an example.
struct DirectiveText {
  DirectiveKind kind;
  // The text and the example are plain text and are escaped when a page is built, so characters
  // such as < or quotes may be written as they are.
  const char* text;
  const char* example;
};

// The order here is the order of the rows on the pseudo-ops page. The names are not repeated here
// but gathered by kind from the assembler's list, so a new name of a known kind shows up by
// itself, while a new kind needs a row here to be shown.
constexpr DirectiveText kDirectiveTexts[] = {
    {DirectiveKind::kOrg, "Sets the location counter: the code and data after it go to this address.",
     "        org  $F000"},
    {DirectiveKind::kEqu, "Gives the line's label the value of the expression, once.",
     "PORTA   equ  $0000"},
    {DirectiveKind::kSet, "Gives the line's label a value that a later set may change.",
     "count   set  5"},
    {DirectiveKind::kConstants8,
     "Stores one byte for each value of a comma-separated list; a quoted text stores one byte "
     "per character.",
     "table   fcb  1,2,$FF,'A'"},
    {DirectiveKind::kConstants16, "Stores a 16-bit word, high byte first, for each value.",
     "        fdb  main,$1234"},
    {DirectiveKind::kConstants32, "Stores a 32-bit word, high byte first, for each value.",
     "        dl   100000"},
    {DirectiveKind::kReserveBytes,
     "Moves the location counter on by that many bytes (at most 65535) without storing "
     "anything: room for variables.",
     "buffer  rmb  10"},
    {DirectiveKind::kReserveWords, "Reserves that many 16-bit words (at most 32767).",
     "words   ds.w 4"},
    {DirectiveKind::kReserveLongs, "Reserves that many 32-bit words (at most 32767).",
     "longs   ds.l 2"},
    {DirectiveKind::kFcc,
     "Stores the characters between the first character of the operand and the same character "
     "again, one byte each, with no end mark.",
     "hello   fcc  \"Hello\""},
    {DirectiveKind::kEnd, "Marks the end of the source; it changes nothing, and lines after it "
                          "are still assembled.",
     "        end"},
    {DirectiveKind::kAccepted,
     "Accepted and listed, without effect, so that sources written for other assemblers "
     "assemble.",
     "        xdef main"},
};

// Why a label further down can stop an assembly, and the two ways out; the examples in the
// load mnemonic of the family.
std::string PhasingSection(std::uint32_t family) {
  std::string load(LoadMnemonic(family));
  // A family without a load mnemonic of its own still gets readable examples.
  if (load.empty()) load = "ldaa";
  const std::string count = "<tt>" + load + " count</tt>";
  // The text is finished HTML with its angle brackets already written as entities, so it must not
  // pass through HtmlText again.
  return "<h3>A label further down: \"Phasing error\"</h3>"
         "<p>Pass 1 sizes each instruction before it has seen the labels defined further down: "
         "an address that names one as extended, an indexed offset that names one as a short "
         "offset. "
         "When pass 2, which knows the value, needs another size (direct for an address below "
         "$0100, a longer offset), the code after that line moves, and the labelled lines after "
         "it get \"Phasing error\". For example " +
         count + " with <tt>count equ $40</tt> after the code, or <tt>" + load +
         " table,x</tt> with <tt>table</tt> further down. To avoid it:</p><ul>"
         "<li>define such labels before the code that uses them (<tt>equ</tt> lines at the top "
         "of the source);</li>"
         "<li>or force the size of an address: <tt>" + load + " &lt;count</tt> is direct, <tt>" +
         load + " &gt;count</tt> extended, wherever <tt>count</tt> is defined. An indexed offset "
         "cannot be forced: define its label first.</li></ul>";
}

HelpPage PseudoOpsPage() {
  std::string body =
      "<p>The pseudo-ops (directives) every family's assembler knows, written in the operation "
      "field like an instruction. Names on one line do the same.</p>"
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
      TableRow({"Names", "What it does", "Example"}, true);
  // For each kind the whole name list is read through once, so synonyms end up in one cell, joined
  // by ", " in the order of the assembler's list.
  for (const DirectiveText& text : kDirectiveTexts) {
    std::string names;
    for (const DirectiveName& directive : DirectiveNames()) {
      if (directive.kind != text.kind) continue;
      if (!names.empty()) names += ", ";
      // A name with a CPU12 keyword leads to its page.
      const KeywordRow* keyword = FindKeywordRow(directive.name);
      names += keyword ? TopicLink(keyword->tokenId, directive.name)
                       : "<b>" + HtmlText(directive.name) + "</b>";
    }
    body += TableRow({names, HtmlText(text.text), "<tt>" + HtmlText(text.example) + "</tt>"});
  }
  // The examples follow the microcomputer selected at the moment, so the page has to be built when
  // it is asked for; a stored copy would show the wrong load mnemonic after a change of family.
  body += "</table>" + PhasingSection(SelectedFamily().family);
  return {"Pseudo-ops", body};
}

// The modes whose examples the CPU12 operand help gives, one section each.
HelpPage OperandHelpPage() {
  std::string body =
      "<p>How the CPU12 assembler reads operands, mode by mode. With \"Verbose error "
      "reporting\" on in Assemble/Options..., an error on an instruction line is followed by the "
      "examples for that instruction.</p>";
  std::string previous;
  // The loop counts in a plain integer because the mode type is an enumeration, and casts back
  // where a mode is needed.
  for (std::int32_t mode = kModeInherent; mode <= std::int32_t{kModeHighest}; ++mode) {
    std::string text = Cpu12SyntaxHelp(mode, "");
    const std::size_t heading = text.find("Examples include\n");
    // Cuts everything up to and including the heading, leaving the bare examples. A text without
    // the heading is kept whole.
    if (heading != std::string::npos) text.erase(0, heading + std::strlen("Examples include\n"));
    // Neighbouring modes with the same examples share one section, under the name of the first.
    // Modes without text leave the remembered text alone, so an empty one between two equal ones
    // does not bring a second section. Only the last section is compared, so the same text may
    // return further down.
    if (text.empty() || text == previous) continue;
    previous = text;
    body += "<h3>" + HtmlText(ModeName(kFamilyCpu12, static_cast<AddressingMode>(mode))) +
            "</h3>" + PreText(text);
  }
  // This page is about one family, so the examples stay with the CPU12 whatever part is selected.
  body += PhasingSection(kFamilyCpu12);
  body += "<p>" + TopicLink(kTopicOpcodes6812, "CPU12 op codes") + "</p>";
  return {"CPU12 operand help", body};
}

// The page of a keyword topic: every keyword with that number (synonyms share one).
std::optional<HelpPage> KeywordPage(unsigned topic) {
  std::vector<const KeywordRow*> keywords;
  for (const KeywordRow& keyword : Cpu12KeywordRows())
    if (keyword.tokenId == topic) keywords.push_back(&keyword);
  // No keyword has this number, so the caller learns that there is no such page.
  if (keywords.empty()) return std::nullopt;
  std::string title;
  std::string body;
  // The rows are built anew on each call, so they are fetched once here and filtered for each
  // keyword.
  const std::vector<OpcodeHelpRow> all = OpcodeHelpRows(kFamilyCpu12);
  for (const KeywordRow* keyword : keywords) {
    title += (title.empty() ? "" : ", ") + std::string(keyword->name);
    // With a single keyword the title already names it; synonyms need headings to tell their parts
    // of the page apart.
    if (keywords.size() > 1) body += "<h3>" + HtmlText(keyword->name) + "</h3>";
    body += "<p>" + HtmlText(keyword->description) + "</p>";
    std::vector<OpcodeHelpRow> rows;
    for (const OpcodeHelpRow& row : all)
      if (row.mnemonic == keyword->name) rows.push_back(row);
    if (!rows.empty()) {
      // No links here: they would lead back to the page being shown.
      body += RowsTable(kFamilyCpu12, rows, false);
      // The assembler's examples read the instruction table of the selected part, so they
      // are shown while a CPU12 part is selected.
      InstructionRecord record;
      if (FindInstructionRecord(keyword->name, rows.front().mode, record)) {
        // Only the mode of the first row is used, so an instruction with several modes shows the
        // examples of one of them.
        std::string examples = Cpu12SyntaxHelp(rows.front().mode, keyword->name);
        // Drops one leading line break so that the block does not open with an empty line.
        if (examples.starts_with('\n')) examples.erase(0, 1);
        body += PreText(examples);
      }
    } else if (const DirectiveKind kind = FindDirective(keyword->name);
               kind != DirectiveKind::kNone) {
      // Reached only when the name has no instruction rows; the text is the one the pseudo-ops
      // page shows for this kind.
      for (const DirectiveText& text : kDirectiveTexts) {
        if (text.kind == kind)
          body += "<p>" + HtmlText(text.text) + "</p>" + PreText(text.example);
      }
      body += "<p>A pseudo-op: see " + TopicLink(kTopicPseudoOps, "pseudo-ops") + ".</p>";
    } else {
      body += "<p>Not an instruction of the CPU12 and not a pseudo-op of Murgo's "
              "assembler.</p>";
    }
  }
  body += "<p>" + TopicLink(kTopicOpcodes6812, "CPU12 op codes") + ", " +
          TopicLink(kTopicOperandHelp, "operand examples") + "</p>";
  return HelpPage{title, body};
}

}  // namespace

// Finds the page of a topic number by trying the op-code tables, then the two fixed pages, then
// the keywords. The order matters: a keyword whose number equals an earlier topic would not be
// reached. A family without a topic cannot match, since an empty optional is unequal to any
// number.
std::optional<HelpPage> CodeTopicPage(unsigned topic) {
  // The editor's op-code index is the CPU12 table's topic.
  for (const FamilyRecord& family : FamilyRecords())
    if (family.opcodesHelp.topic == topic) return OpcodesPage(family);
  if (topic == kTopicPseudoOps) return PseudoOpsPage();
  if (topic == kTopicOperandHelp) return OperandHelpPage();
  return KeywordPage(topic);
}

// Compares with the address that the contents list links to, so families with a topic are found
// here by their topic address too. Other addresses give no page.
std::optional<HelpPage> CodeAddressPage(std::string_view address) {
  for (const FamilyRecord& family : FamilyRecords())
    if (address == OpcodesAddress(family)) return OpcodesPage(family);
  return std::nullopt;
}

// Adds this part of the contents to what is already in the string. The families come in the order
// of their records, and the lists opened here are closed again, so more can be appended after it.
void AppendCodeContents(std::string& out) {
  out += "<h3>Instructions and the assembler</h3><ul>";
  for (const FamilyRecord& family : FamilyRecords())
    out += "<li>" + PageLink(OpcodesAddress(family), std::string(family.opcodesPageName) +
                                                         " op codes") +
           "</li>";
  out += "<li>" + TopicLink(kTopicPseudoOps, "Pseudo-ops") + "</li>";
  out += "<li>" + TopicLink(kTopicOperandHelp, "CPU12 operand help") + "</li></ul>";
}
