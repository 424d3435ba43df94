// Every reader of the derivative descriptions walked over every part's record (in the order
// the Select Microcomputer dialog lists them, then a few codes that no part has) and the family
// records, its answers written as text and compared with the answers kept in
// data/derivative_readers.txt: the names of the dialog, the document and the help menu, the
// memory map, cycle time and register handlers that each set-up installs, the CPU state its
// reset leaves, the engine's chip description, the assembler's register names, the typed pin
// names and the fields the CPUs and the terminal read. A changed answer shows as the first differing line.
//
// A new derivative changes the walk on purpose: run the program with
// MURGO_PRINT_DERIVATIVE_READERS=1 to print the walk (between gtest's "[ RUN ]" and "[ OK ]"
// lines), check the new lines and keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/derivative_setup.h"
#include "app/help_map.h"
#include "app/microcomputers.h"
#include "app/uc_doc.h"
#include "assembler/register_names.h"
#include "cpu12/cpu12_setup.h"
#include "engine/chip_description.h"
#include "engine/derivative_record.h"
#include "engine/family_record.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc11/hc11_setup.h"
#include "iodevices/pin_names.h"
#include "iodevices/pin_rules.h"

namespace {

// Codes that no part has.
constexpr std::uint32_t kNoPartCodes[] = {0, 1, 111, 108, 999};

// Every record's code, in the order of the dialog's buttons, then the codes without a part: a
// new record is walked without anyone adding it here.
std::vector<std::uint32_t> WalkedCodes() {
  std::vector<const DerivativeRecord*> records;
  for (const DerivativeRecord& record : DerivativeRecords()) records.push_back(&record);
  std::ranges::stable_sort(records, {}, &DerivativeRecord::selectionButton);
  std::vector<std::uint32_t> codes;
  for (const DerivativeRecord* record : records) codes.push_back(record->code);
  codes.insert(codes.end(), std::begin(kNoPartCodes), std::end(kNoPartCodes));
  return codes;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%04X", value);
  return text;
}

std::string Region(const MemoryRegion& region) {
  return region.IsPresent() ? Hex(region.start) + "-" + Hex(region.end) : "none";
}

std::string Help(const HelpItem& item) {
  std::ostringstream out;
  out << (item.topic ? std::to_string(*item.topic) : "-") << " \""
      << (item.text ? item.text : "(null)") << "\" " << (item.enabled ? "on" : "off");
  return out.str();
}

// Handlers are named by the order in which the walk first meets them, so that the text does
// not depend on where the program is loaded.
class HandlerNames {
 public:
  std::string Of(IoHandlerPair pair) {
    const auto key = std::make_pair(reinterpret_cast<std::uintptr_t>(pair.Read),
                                    reinterpret_cast<std::uintptr_t>(pair.Write));
    auto [it, added] = names_.try_emplace(key, names_.size());
    return "h" + std::to_string(it->second);
  }

 private:
  std::map<std::pair<std::uintptr_t, std::uintptr_t>, std::size_t> names_;
};

void DumpNames(std::ostream& out, std::uint32_t code) {
  if (const MicrocomputerRow* row = FindMicrocomputer(code)) {
    out << "  dialog: \"" << row->name << "\" button " << row->buttonId << " E " << row->ePeriodNs
        << " ns\n";
  }
  if (const DerivativeRow* row = FindDerivativeRow(code)) {
    out << "  document: \"" << row->name << "\" stack offset " << row->stackTopOffset << "\n";
  }
  out << "  available: " << (IsDerivativeAvailable(code) ? "yes" : "no") << "\n";
  if (const HelpMapRow* row = FindHelpMapRow(code)) {
    out << "  help: " << Help(row->memoryMap) << " | " << Help(row->ioMap) << " | "
        << Help(row->interruptVectors) << "\n";
  }
}

void DumpFamilyLayouts(std::ostream& out, std::uint32_t code) {
  // What each family's set-up lays out, as its record gives it.
  if (const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6811)) {
    const DerivativeMemory& m = record->memory;
    out << "  6811 layout: \"" << record->documentName << "\" " << record->code << " ext "
        << Region(m.extRam) << " ram " << Region(m.ram) << " io " << Region(m.io) << " eeprom "
        << Region(m.eeprom) << " rom " << Region(m.rom) << "\n";
  }
  if (const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamilyCpu12)) {
    const DerivativeMemory& m = record->memory;
    out << "  CPU12 layout: \"" << record->documentName << "\" " << record->code << " io "
        << Region(m.io) << " ram " << Region(m.ram) << " rom " << Region(m.rom) << " eeprom "
        << Region(m.eeprom) << " " << record->cycleTimeNs << " ns\n";
  }
}

void DumpChip(std::ostream& out, std::uint32_t code) {
  const ChipDescription& c = ChipDescriptionFor(code);
  out << "  chip: code " << c.code << " base " << Hex(c.registerBase) << "\n";
  out << "  timer: " << Hex(c.timer.counterHigh) << " " << Hex(c.timer.mirrorHigh) << " "
      << Hex(c.timer.overflowFlagRegister) << " " << Hex(c.timer.overflowFlagMask) << " "
      << c.timer.overflowFlagWrittenAlone << " " << Hex(c.timer.overflowVector) << " "
      << c.timer.singleLevelBits << "\n";
  const ChipComparePortAction& a = c.comparePortAction;
  out << "  compare action: " << Hex(a.channel) << " " << Hex(a.maskRegister) << " "
      << Hex(a.dataRegister) << " " << Hex(a.port) << " " << Hex(a.maskBits) << " "
      << Hex(a.counterResetRegister) << " " << Hex(a.counterResetMask) << "\n";
  const ChipSci& s = c.sci;
  out << "  sci: " << Hex(s.first.status) << " " << Hex(s.first.status2) << " " << Hex(s.first.data)
      << " | " << Hex(s.second.status) << " " << Hex(s.second.status2) << " " << Hex(s.second.data)
      << " " << Hex(s.secondRxdMask) << " " << Hex(s.secondTxdMask) << " | pins " << s.hasPins
      << " " << Hex(s.pinPort) << " " << Hex(s.rxdMask) << " " << Hex(s.txdMask) << "\n";
  const ChipAtd& d = c.atd;
  out << "  atd: " << Hex(d.firstResult) << " " << d.resultStep << " " << d.resultCount << " "
      << Hex(d.sequenceStatus) << " " << Hex(d.sequenceCompleteMask) << " "
      << Hex(d.conversionFlags) << " " << d.wordResults << "\n";
  for (const ChipKeyWakeupPort& k : c.keyWakeupPorts) {
    out << "  key wake-up: " << Hex(k.data) << " " << Hex(k.direction) << " " << Hex(k.flags) << " "
        << Hex(k.enables) << " " << Hex(k.polarity) << " " << k.group << " " << Hex(k.vector) << " "
        << Hex(k.requestPins) << "\n";
  }
  out << "  strobe A: " << Hex(c.strobeA.input) << " " << Hex(c.strobeA.control) << " "
      << Hex(c.strobeA.portC) << " " << Hex(c.strobeA.portCLatch) << "\n";
}

void DumpRegisterNames(std::ostream& out, std::uint32_t code) {
  const std::vector<RegisterName> names = RegisterNamesOf(code);
  out << "  register names (" << names.size() << "):";
  int column = 0;
  for (const RegisterName& entry : names) {
    if (column++ % 8 == 0) out << "\n   ";
    out << " " << entry.name << "=" << Hex(entry.address);
  }
  out << "\n";
}

std::string PinAnswer(std::uint32_t (*resolve)(std::uint32_t, std::string&, std::uint32_t&,
                                               std::uint8_t&),
                      std::uint32_t code, const std::string& typed) {
  std::string name = typed;
  std::uint32_t address = 0xBEEF;
  std::uint8_t mask = 0xA5;
  const std::uint32_t found = resolve(code, name, address, mask);
  return std::to_string(found) + ":" + Hex(address) + "/" + Hex(mask);
}

void DumpPins(std::ostream& out, std::uint32_t code) {
  static const char* const kPrefixes[] = {
      "PA",  "PB",  "PC",  "PD",  "PE",   "PF",  "PG",  "PH",  "PJ",  "PK",  "PM",
      "PP",  "PS",  "PT",  "PAD", "PDLC", "PTA", "PTB", "PTC", "PTD", "PTE", "PTF",
      "PTG", "PTH", "PTJ", "PTM", "PTP",  "PTS", "PTT", "AN",  "PX",  "pa",  "P"};
  static const char* const kWholeNames[] = {
      "",      "STRA",  "STRB",  "RXD",   "RXD0",  "TXD",  "TXD0", "TCAP",  "TCMP",  "stra",
      "PAD00", "PAD07", "PAD08", "PAD15", "PAD16", "PAD8", "AN00", "AN7",   "AN9",   "AN15",
      "AN16",  "AN",    "PA8",   "PA9",   "PAX",   "X",    "PT",   "PAD1A", "PAD123"};
  for (const char* prefix : kPrefixes) {
    out << "  " << prefix << ":";
    for (char bit = '0'; bit <= '7'; ++bit) {
      const std::string name = std::string(prefix) + bit;
      out << " " << PinAnswer(ResolvePinNameFor, code, name) << ","
          << PinAnswer(ResolvePinDirectionFor, code, name);
    }
    out << "\n";
  }
  for (const char* name : kWholeNames) {
    out << "  \"" << name << "\": " << PinAnswer(ResolvePinNameFor, code, name) << ","
        << PinAnswer(ResolvePinDirectionFor, code, name) << "\n";
  }
}

std::string RuleAnswer(const std::optional<PinRuleFailure>& failure) {
  if (!failure) return "ok";
  std::string text = failure->alone ? "alone \"" : "\"";
  for (const char* c = failure->message; *c; ++c)
    text += *c == '\n' ? std::string("\\n") : std::string(1, *c);
  return text + "\"";
}

void DumpPinRules(std::ostream& out, std::uint32_t code) {
  static const std::uint32_t kPorts[] = {0x0001, 0x0003, 0x0008, 0x000A, 0x006F, 0x008F,
                                         0x00D6, 0x0248, 0x0270, 0x1008, 0x100A, 0x12345};
  for (std::uint32_t port : kPorts) {
    out << "  pin rules " << Hex(port) << ":";
    for (std::uint8_t mask : {0x01, 0x02, 0x04, 0x08, 0x80}) {
      out << " " << Hex(mask) << " " << RuleAnswer(CheckRxdPin(code, port, mask)) << " / "
          << RuleAnswer(CheckTxdPin(code, port, mask)) << ";";
    }
    out << " A/D " << RuleAnswer(CheckAdcPin(code, port)) << "\n";
  }
}

// What the CPUs and the terminal read of the record besides the set-up: the PC width, the SWI
// vector, the reset's A/D resolution and register values, the program page register and which
// RxD and TxD masks are not one SCI's.
void DumpCpuFields(std::ostream& out, std::uint32_t code) {
  const DerivativeRecord& record = DerivativeRecordOrDefault(code);
  const DerivativeReset& reset = record.reset;
  out << "  cpu: pc mask " << Hex(record.memory.pcMask) << " swi " << Hex(reset.swiVector)
      << " atd bits " << reset.atdResolutionBits << " page register "
      << Hex(ChipDescriptionFor(code).programPageRegister) << " reset values";
  for (const RegisterValue& value : reset.registerValues)
    out << " " << Hex(value.address) << "=" << Hex(value.value);
  out << "\n  sci pairs:";
  for (std::uint8_t rxd : {0x01, 0x02, 0x04, 0x08}) {
    for (std::uint8_t txd : {0x01, 0x02, 0x04, 0x08}) {
      out << " " << Hex(rxd) << "/" << Hex(txd) << " " << RuleAnswer(CheckSciPinPair(code, rxd, txd));
    }
  }
  out << "\n";
}

void DumpSetup(std::ostream& out, std::uint32_t code, HandlerNames& handlers) {
  if (!IsDerivativeAvailable(code)) return;
  RunDerivativeSetup(code);
  out << "  after set-up: code " << GetMicrocomputer() << " family " << GetCpuFamily() << " "
      << GetBaseCycleTime() << " ns chip " << Chip().code << " io " << Region(GetIoRegion())
      << " rom " << Region(GetRomRegion()) << " ram " << Region(GetRamRegion()) << " eeprom "
      << Region(GetEepromRegion()) << " ext " << Region(GetExtRamRegion()) << "\n";
  out << "  reset: PC " << Hex(GetRegPC()) << " SP " << Hex(GetRegSP()) << " CCR "
      << Hex(GetRegCCR()) << "\n";
  const MemoryRegion& io = GetIoRegion();
  std::string last;
  std::uint32_t runStart = io.start;
  for (std::uint32_t address = io.start; address <= io.end + 1; ++address) {
    const std::string name = address <= io.end ? handlers.Of(GetIoHandler(address)) : "";
    if (address != io.start && name != last) {
      out << "  handlers " << Hex(runStart) << "-" << Hex(address - 1) << " " << last << "\n";
      runStart = address;
    }
    last = name;
  }
  SetRegPC(0x1234);
  RunCpuReset();
  out << "  Reset again: PC " << Hex(GetRegPC()) << " SP " << Hex(GetRegSP()) << " CCR "
      << Hex(GetRegCCR()) << "\n";
}

std::string Walk() {
  std::ostringstream out;
  out << "dialog order:";
  for (const MicrocomputerRow& row : Microcomputers()) out << " " << row.code;
  out << "\ndocument order:";
  for (const DerivativeRow& row : DerivativeRows()) out << " " << row.code;
  out << "\nchip description order:";
  for (const ChipDescription& row : ChipDescriptionRows()) out << " " << row.code;
  out << "\navailable: " << AvailableDerivativeCodes() << "\n";
  for (const FamilyRecord& family : FamilyRecords()) {
    out << "op codes help " << family.family << ": " << Help(OpcodesHelpItem(family.family))
        << "\n";
  }
  HandlerNames handlers;
  for (std::uint32_t code : WalkedCodes()) {
    out << "code " << code << "\n";
    DumpNames(out, code);
    DumpFamilyLayouts(out, code);
    DumpChip(out, code);
    DumpRegisterNames(out, code);
    DumpPins(out, code);
    DumpPinRules(out, code);
    DumpCpuFields(out, code);
    DumpSetup(out, code, handlers);
  }
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every part's family has its record, so no reader meets a part whose family it cannot read.
TEST(DerivativeReaders, EveryPartsFamilyHasARecord) {
  for (const DerivativeRecord& record : DerivativeRecords())
    EXPECT_EQ(FamilyRecordOf(record.family).family, record.family) << record.code;
  EXPECT_EQ(FamilyRecordOf(0).callOpcodes.size(), 0u);
}

TEST(DerivativeReaders, AnswerAsTheyAlwaysHave) {
  const std::string walk = Walk();
  if (std::getenv("MURGO_PRINT_DERIVATIVE_READERS")) {
    std::fputs(walk.c_str(), stdout);
    return;
  }
  std::ifstream in(MURGO_TEST_DATA "/derivative_readers.txt", std::ios::binary);
  ASSERT_TRUE(in) << "derivative_readers.txt is missing";
  const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::string> now = Lines(walk);
  const std::vector<std::string> before = Lines(kept);
  for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
    ASSERT_EQ(now[i], before[i]) << "line " << i + 1;
  }
  EXPECT_EQ(now.size(), before.size());
}

// Every set-up lets the engine's models take the new part's registers: after any other part,
// the SCI model polls the new part's SCI, not the previous part's addresses (which may be RAM
// or another register there).
TEST(DerivativeReaders, EverySetUpMovesTheSciModelToTheNewPartsRegisters) {
  for (const DerivativeRecord& before : DerivativeRecords()) {
    for (const DerivativeRecord& after : DerivativeRecords()) {
      SCOPED_TRACE(std::to_string(before.code) + " then " + std::to_string(after.code));
      RunDerivativeSetup(before.code);
      RunDerivativeSetup(after.code);
      EXPECT_EQ(GetSciStatusAddress(), after.chip.sci.first.status);
      EXPECT_EQ(GetSciDataAddress(), after.chip.sci.first.data);
    }
  }
}

}  // namespace
