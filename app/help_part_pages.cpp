// The pages of each part: its memory map from its record's regions, its I/O map from its
// register names and its interrupt vectors. The Help menu's topics of a part lead here; a
// topic that several parts share shows the selected part when it is one of them.
#include <algorithm>
#include <vector>

#include "app/help_opcode_rows.h"
#include "app/help_page_kit.h"
#include "app/help_pages.h"
#include "assembler/register_names.h"
#include "cpu12/cpu12_sci_regs.h"
#include "cpu12/cpu12_vectors.h"
#include "engine/derivative_record.h"
#include "engine/interrupts_state.h"
#include "engine/settings.h"
#include "hc05/hc05_c8_registers.h"
#include "hc05/hc05_j1a_registers.h"
#include "hc08/hc08_derivative_state.h"
#include "hc08/hc08_vectors.h"
#include "hc11/hc11_vectors.h"

namespace {

enum class PartPageKind { kMemory, kIo, kVectors };

// One kind of part page, with what is needed to name it, link to it and find it from a menu topic.
struct PartPageName {
  PartPageKind kind;
  const char* address;  // the address's last part
  const char* title;
  // A pointer to member, so that PartTopicPage can read the menu item of this kind from any
  // record's help without a switch over the kinds.
  HelpItem DerivativeHelp::*item;
};

// PartPage recognises its own row by address, so callers pass a row of this table by reference,
// not a copy. The order here is also the order of the links on a page and of the columns in the
// contents.
constexpr PartPageName kPartPages[] = {
    {PartPageKind::kMemory, "memory", "memory map", &DerivativeHelp::memoryMap},
    {PartPageKind::kIo, "io", "I/O map", &DerivativeHelp::ioMap},
    {PartPageKind::kVectors, "vectors", "interrupt vectors", &DerivativeHelp::interruptVectors},
};

// The one place that spells a part address: code 812 with the I/O row gives "part/812/io". Links
// are made with it and PartAddressPage compares against it, so a change here keeps both in step.
std::string PartAddress(const DerivativeRecord& record, const PartPageName& page) {
  return "part/" + std::to_string(record.code) + "/" + page.address;
}

// Four digits for a 16-bit address, five above it: 0xFFFF gives $FFFF and 0x10000 gives $10000.
std::string Digits(std::uint32_t value) {
  return HexValue(value, value > 0xFFFF ? 5 : 4);
}

std::string MemoryMapBody(const DerivativeRecord& record) {
  struct Region {
    const char* name;
    MemoryRegion region;
  };
  std::vector<Region> regions = {{"I/O registers", record.memory.io},
                                 {"RAM", record.memory.ram},
                                 {"ROM", record.memory.rom},
                                 {"EEPROM", record.memory.eeprom},
                                 {"External RAM", record.memory.extRam}};
  // Regions the part lacks go before the sort, so they leave no row in the table.
  std::erase_if(regions, [](const Region& r) { return !r.region.IsPresent(); });
  std::ranges::sort(regions, {}, [](const Region& r) { return r.region.start; });
  std::string out =
      "<p>Where the simulated part keeps its registers and memory. The assembler stores code "
      "and data into these regions; the simulation reports a read or write outside them.</p>"
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
      TableRow({"Region", "From", "To", "Size (bytes)"}, true);
  for (const Region& r : regions) {
    // A region's end is its last byte, hence the 1 added to the size: $0050 to $00FF is 176 bytes.
    // The temporary strings live until the whole statement ends, so TableRow may take them as
    // views.
    out += TableRow({r.name, Digits(r.region.start), Digits(r.region.end),
                     std::to_string(r.region.end - r.region.start + 1)});
  }
  out += "</table>";
  out += "<p>Reset takes the program's start address from " + HexValue(record.reset.vector, 4) +
         ". The E clock period of the set-up: " + std::to_string(record.cycleTimeNs) + " ns.</p>";
  return out;
}

// A register's line as a program defines its name: the name, then equ and the address.
std::string EquLine(const RegisterName& name) {
  std::string line = name.name;
  // Pads the name to eight columns, so PORTA gets three spaces. A name of eight or more characters
  // gets one space, which keeps it apart from equ; the test also keeps the unsigned subtraction
  // from wrapping.
  line.append(line.size() < 8 ? 8 - line.size() : 1, ' ');
  return line + "equ  " + HexValue(name.address, 4) + "\n";
}

std::string IoMapBody(const DerivativeRecord& record) {
  std::vector<RegisterName> names = RegisterNamesOf(record.code);
  // A stable sort, so registers that share an address stay in the order RegisterNamesOf gave them.
  std::ranges::stable_sort(names, {}, &RegisterName::address);
  // The example in the text is the register with the lowest address, as the names are sorted by
  // now. The fixed name stands in when the part has no names, where front() would be undefined.
  const std::string example = names.empty() ? std::string("PORTA") : names.front().name;
  std::string out = "<p>The on-chip registers by address";
  if (record.memory.io.IsPresent()) {
    out += " (the register block is " + Digits(record.memory.io.start) + " to " +
           Digits(record.memory.io.end) + ")";
  }
  out += ". The assembler does not know these names: a program defines those it uses, before the "
         "code that uses them, with <tt>equ</tt> lines such as those below the table, which can "
         "be copied into the source. Then it may write <tt>" +
         HtmlText(std::string(LoadMnemonic(record.family)) + " " + example) + "</tt>.</p>";
  out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
         TableRow({"Address", "Name"}, true);
  for (const RegisterName& name : names)
    out += TableRow({Digits(name.address), HtmlText(name.name)});
  out += "</table><h3>As equ lines</h3>";
  std::string lines;
  for (const RegisterName& name : names) lines += EquLine(name);
  return out + PreText(lines);
}

// One line of the vector table before it becomes HTML; `source` is plain text and is escaped when
// its row is written.
struct Vector {
  std::uint32_t address;
  std::string source;
};

// The vectors of each family that a part's units use; the constants are those the executors
// and register handlers serve.
void AddCpu12Vectors(const DerivativeRecord& record, std::vector<Vector>& vectors) {
  const ChipDescription& chip = record.chip;
  vectors.push_back({kCpu12TrapVector, "Unimplemented op code trap"});
  vectors.push_back({kCpu12SwiVector, "SWI"});
  vectors.push_back({kIrqVector, "IRQ pin"});
  vectors.push_back({kCpu12RtiVector, "Real-time interrupt"});
  for (std::uint32_t channel = 0; channel < kCpu12TimerChannels; ++channel)
    vectors.push_back(
        {Cpu12TimerChannelVector(channel), "Timer channel " + std::to_string(channel)});
  // A status register address of zero counts as a serial unit the part does not have, so its
  // vector is left out.
  if (chip.sci.first.status != 0) vectors.push_back({kSci0Vector, "SCI0"});
  if (chip.sci.second.status != 0) vectors.push_back({kSci1Vector, "SCI1"});
}

void AddHc11Vectors(const DerivativeRecord& record, std::vector<Vector>& vectors) {
  vectors.push_back({kHc11IllegalOpcodeVector, "Illegal op code trap"});
  vectors.push_back({kHc11SwiVector, "SWI"});
  vectors.push_back({kIrqVector, "IRQ pin"});
  vectors.push_back({kHc11RtiVector, "Real-time interrupt"});
  // The index starts at 0 but the captures are numbered from 1, so element 0 is listed as "Input
  // capture 1". The output compares below do the same.
  for (std::size_t k = 0; k < kHc11InputCaptureVectors.size(); ++k)
    vectors.push_back({kHc11InputCaptureVectors[k], "Input capture " + std::to_string(k + 1)});
  for (std::size_t k = 0; k < kHc11OutputCompareVectors.size(); ++k)
    vectors.push_back({kHc11OutputCompareVectors[k], "Output compare " + std::to_string(k + 1)});
  if (record.chip.sci.first.status != 0) vectors.push_back({kHc11SciVector, "SCI"});
}

// The list is the same for every record of this family; the unused parameter keeps the signature
// that FamilyVectors::add needs.
void AddHc08Vectors(const DerivativeRecord&, std::vector<Vector>& vectors) {
  vectors.push_back({kHc08SwiVector, "SWI"});
  for (std::uint32_t channel = 0; channel < kHc08TimerChannels; ++channel)
    vectors.push_back(
        {Hc08TimerChannelVector(channel), "Timer channel " + std::to_string(channel)});
}

void AddHc05Vectors(const DerivativeRecord& record, std::vector<Vector>& vectors) {
  const ChipDescription& chip = record.chip;
  vectors.push_back({record.reset.swiVector, "SWI"});
  // The presence of a high counter register decides which of two timers the part has, and so which
  // timer vector it lists. The serial vector is considered only together with the first of them.
  if (chip.timer.counterHigh != kNoRegister) {
    vectors.push_back({kHc05C8TimerVector, "Timer: overflow, input capture, output compare"});
    if (chip.sci.first.status != 0) vectors.push_back({kHc05C8SciVector, "SCI"});
  } else {
    vectors.push_back({kHc05J1aTimerVector, "Timer overflow and real-time interrupt"});
  }
}

// One row per family: the vectors its parts' pages list beside the reset vector and the
// record's own (timer overflow, key wake-up).
struct FamilyVectors {
  std::uint32_t family;
  void (*add)(const DerivativeRecord& record, std::vector<Vector>& vectors);
};

constexpr FamilyVectors kFamilyVectors[] = {
    {kFamily6805, AddHc05Vectors},
    {kFamily6808, AddHc08Vectors},
    {kFamily6811, AddHc11Vectors},
    {kFamilyCpu12, AddCpu12Vectors},
};

// A family without a row adds nothing, and the page then shows the reset vector and those from the
// record itself.
void AddFamilyVectors(const DerivativeRecord& record, std::vector<Vector>& vectors) {
  for (const FamilyVectors& row : kFamilyVectors)
    if (row.family == record.family) row.add(record, vectors);
}

std::string VectorsBody(const DerivativeRecord& record) {
  // The order of the additions matters, as the first source named for an address is the one shown:
  // Reset comes first, then the family's names, then the general ones from the record. If a
  // record's overflow vector equals a timer vector the family has already listed, the family's
  // fuller text stays.
  std::vector<Vector> vectors = {{record.reset.vector, "Reset"}};
  AddFamilyVectors(record, vectors);
  if (record.chip.timer.overflowVector != 0)
    vectors.push_back({record.chip.timer.overflowVector, "Timer overflow"});
  for (const ChipKeyWakeupPort& port : record.chip.keyWakeupPorts)
    vectors.push_back({port.vector, "Key wake-up"});
  // One line per vector: the first source named keeps it.
  std::vector<Vector> lines;
  for (const Vector& v : vectors) {
    if (std::ranges::none_of(lines, [&v](const Vector& line) { return line.address == v.address; }))
      lines.push_back(v);
  }
  // Highest address first, so $FFFE stands above $FFF8.
  std::ranges::stable_sort(lines, std::greater{}, &Vector::address);
  std::string out =
      "<p>The interrupt vectors the simulation serves for this part: each holds the 16-bit "
      "address of its service routine, high byte first. Put them in with <tt>org</tt> and "
      "<tt>fdb</tt>, as the reset vector:</p><pre>        org  " +
      HexValue(record.reset.vector, 4) + "\n        fdb  main</pre>";
  out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
         TableRow({"Vector", "Source"}, true);
  for (const Vector& v : lines) out += TableRow({HexValue(v.address, 4), HtmlText(v.source)});
  return out + "</table>";
}

HelpPage PartPage(const DerivativeRecord& record, const PartPageName& page) {
  std::string body;
  switch (page.kind) {
    case PartPageKind::kMemory:
      body = MemoryMapBody(record);
      break;
    case PartPageKind::kIo:
      body = IoMapBody(record);
      break;
    case PartPageKind::kVectors:
      body = VectorsBody(record);
      break;
  }
  body += "<p>";
  for (const PartPageName& other : kPartPages) {
    // Compares addresses, not contents, to leave out the link to the page being shown.
    if (&other == &page) continue;
    body += PageLink(PartAddress(record, other), other.title) + " ";
  }
  body += "</p>";
  return {std::string(record.selectionName) + " " + page.title, body};
}

}  // namespace

// Within one kind of page the selected part wins over the first part that has the topic. The kinds
// are tried in table order, and a match in one ends the search even if the selected part has the
// topic under a later kind. Disabled menu items do not count.
std::optional<HelpPage> PartTopicPage(unsigned topic) {
  for (const PartPageName& page : kPartPages) {
    const DerivativeRecord* first = nullptr;
    for (const DerivativeRecord& record : DerivativeRecords()) {
      const HelpItem& item = record.help.*page.item;
      if (!item.enabled || item.topic != topic) continue;
      if (record.code == GetMicrocomputer()) return PartPage(record, page);
      // Remembered in case the selected part does not turn up later in the loop. The pointer is
      // used after the loop, so the records have to outlive it.
      if (!first) first = &record;
    }
    if (first) return PartPage(*first, page);
  }
  return std::nullopt;
}

// Builds each possible address and compares it whole instead of parsing the request, so a variant
// such as "part/0812/io" finds nothing.
std::optional<HelpPage> PartAddressPage(std::string_view address) {
  for (const DerivativeRecord& record : DerivativeRecords())
    for (const PartPageName& page : kPartPages)
      if (address == PartAddress(record, page)) return PartPage(record, page);
  return std::nullopt;
}

// Lists every record with all its page kinds, whether or not its menu items are enabled.
void AppendPartContents(std::string& out) {
  out += "<h3>The parts</h3><table cellpadding=\"2\">";
  for (const DerivativeRecord& record : DerivativeRecords()) {
    // One cell per row of kPartPages. A fourth kind of page needs a larger array here and another
    // cell in the TableRow call below.
    std::string cells[3];
    for (std::size_t k = 0; k < std::size(kPartPages); ++k)
      cells[k] = PageLink(PartAddress(record, kPartPages[k]), kPartPages[k].title);
    out += TableRow({HtmlText(record.selectionName), cells[0], cells[1], cells[2]});
  }
  out += "</table>";
}
