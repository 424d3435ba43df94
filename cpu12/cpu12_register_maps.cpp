/*
 * Builds the list of register addresses and handler pairs for one of five CPU12 parts and installs
 * it. Two constant tables hold rows tagged with a bit mask of parts; the part's bit selects its
 * rows, each of which expands to one or more addresses. The SCI and A/D entries are then appended,
 * and the whole list is sorted by address. Install lays that list over the defaults of
 * InitIoHandlers, so the defaults have to be in place first. Callers either ask for the list
 * itself or take the part's installer as a function pointer and call it.
 */
#include "cpu12/cpu12_register_maps.h"

#include <algorithm>
#include <span>

#include "cpu12/cpu12_atd_regs.h"
#include "cpu12/cpu12_pll.h"
#include "cpu12/cpu12_ports.h"
#include "cpu12/cpu12_rti.h"
#include "cpu12/cpu12_sci_regs.h"
#include "cpu12/cpu12_timer_regs.h"
#include "engine/alu.h"
#include "engine/memory.h"
#include "engine/settings.h"

namespace {

// Which derivatives install a row.
enum : std::uint32_t {
  // One bit per part, so a row can name several parts by OR. kHc12 comes to 0x07 and kS12 to 0x18;
  // they share no bit, so a part draws rows from only one of the two tables below.
  k812 = 1u << 0,
  kB32 = 1u << 1,
  kD60 = 1u << 2,
  kHc12 = k812 | kB32 | kD60,
  kC32 = 1u << 3,
  kDp512 = 1u << 4,
  kS12 = kC32 | kDp512,
};

// Turns a map id into its mask bit. An id of another family gives 0, which shares no bit with any
// row, so the tables then add nothing and no error is raised.
std::uint32_t DerivativeBit(RegisterMapId map) {
  switch (map) {
    case RegisterMapId::kMc68hc812a4:
      return k812;
    case RegisterMapId::kMc68hc912b32:
      return kB32;
    case RegisterMapId::kMc68hc912d60:
      return kD60;
    case RegisterMapId::kMc9s12c32:
      return kC32;
    case RegisterMapId::kMc9s12dp512:
      return kDp512;
    default:
      return 0;
  }
}

// Addresses first, first + step, ... up to last, all with the same pair.
struct MapRow {
  // A row applies when this mask shares at least one bit with the part.
  std::uint32_t derivatives;
  std::uint32_t first;
  std::uint32_t last;
  // Must not be 0, or the loop in AppendRows would not advance.
  std::uint32_t step;
  IoHandlerPair handlers;
};

// The pair for registers that need no CPU12 handler of their own.
constexpr IoHandlerPair kPlain = {ReadIO, PlainIoWrite};
// The SCI and A/D entries come from their own files (AppendCpu12SciMap, AppendCpu12AtdMap).

template <Cpu12PortMember kMember>
constexpr IoHandlerPair kData = {ReadIO, WritePortData<kMember>};
// A write handler receives only the address and the value, so the port is fixed as a template
// argument. Each port thus has its own function, and the row needs no extra field for it.
template <Cpu12PortMember kMember>
constexpr IoHandlerPair kDirection = {ReadIO, WritePortDirection<kMember>};
// The group is fixed at compile time in the same way: on the MC68HC812A4, 0x0021, 0x0027 and
// 0x002B use three different instances.
template <KeyWakeupGroup kGroup>
constexpr IoHandlerPair kWakeupFlags = {ReadIO, WriteKeyWakeupFlags<kGroup>};
// For the pin input registers such as PTIT: reads go through ReadPortInput instead of ReadIO, and
// writes are handed to IgnoreIoWrite.
constexpr IoHandlerPair kPinInput = {ReadPortInput, IgnoreIoWrite};

// With first equal to last, the loop in AppendRows runs exactly once.
constexpr MapRow One(std::uint32_t derivatives, std::uint32_t address, IoHandlerPair handlers) {
  return {derivatives, address, address, 1, handlers};
}
// Both ends are included: 0x002C to 0x002E gives three entries.
constexpr MapRow Range(std::uint32_t derivatives, std::uint32_t first, std::uint32_t last,
                       IoHandlerPair handlers) {
  return {derivatives, first, last, 1, handlers};
}
// Leaves out every second address: 0x0090 to 0x009E gives the eight even ones. The odd addresses
// between them have rows of their own, because their writes go to WriteTcLow0 to WriteTcLow7.
constexpr MapRow Every2(std::uint32_t derivatives, std::uint32_t first, std::uint32_t last,
                        IoHandlerPair handlers) {
  return {derivatives, first, last, 2, handlers};
}

using M = Cpu12PortMember;

// MC68HC812A4, MC68HC912B32, MC68HC912D60.
constexpr MapRow kHc12Map[] = {
    One(kHc12, 0x0000, kData<M::kA>),
    One(kHc12, 0x0001, kData<M::kB>),
    One(kHc12, 0x0002, kDirection<M::kA>),
    One(kHc12, 0x0003, kDirection<M::kB>),
    One(k812, 0x0004, kData<M::kC>),
    One(k812, 0x0005, kData<M::kD>),
    One(k812, 0x0006, kDirection<M::kC>),
    One(k812, 0x0007, kDirection<M::kD>),
    One(k812 | kB32, 0x0008, kData<M::kE>),
    One(kD60, 0x0008, {ReadPortEMasked, WritePortData<M::kE>}),
    One(kHc12, 0x0009, kDirection<M::kE>),
    One(kHc12, 0x0014, {ReadIO, WriteRtiControl}),  // RTICTL
    One(kHc12, 0x0015, {ReadIO, WriteRtiflg}),      // RTIFLG
    One(kHc12, 0x0016, kPlain),                     // COPCTL
    One(kHc12, 0x0017, {ReadCopReset, PlainIoWrite}),
    One(k812, 0x0020, kPlain),  // KWIED
    One(k812, 0x0021, kWakeupFlags<kKeyWakeupGroupD>),
    One(k812, 0x0024, kData<M::kH812>),
    One(k812, 0x0025, kDirection<M::kH812>),
    One(k812, 0x0026, kPlain),  // KWIEH
    One(k812, 0x0027, kWakeupFlags<kKeyWakeupGroupH>),
    One(k812, 0x0028, kData<M::kJ812>),
    One(kD60, 0x0028, kData<M::kGD60>),
    One(k812, 0x0029, kDirection<M::kJ812>),
    One(kD60, 0x0029, kData<M::kHD60>),
    One(k812, 0x002A, kPlain),  // KWIEJ
    One(kD60, 0x002A, kDirection<M::kGD60>),
    One(k812, 0x002B, kWakeupFlags<kKeyWakeupGroupJ>),
    One(kD60, 0x002B, kDirection<M::kHD60>),
    Range(k812, 0x002C, 0x002E, kPlain),  // KPOLJ, PUPSJ, PULEJ
    One(k812, 0x0030, kData<M::kF812>),
    One(k812, 0x0031, kData<M::kG812>),
    One(k812, 0x0032, kDirection<M::kF812>),
    One(k812, 0x0033, kDirection<M::kG812>),
    Range(k812, 0x0034, 0x0036, kPlain),  // DPAGE, PPAGE, EPAGE
    One(kB32 | kD60, 0x0056, kData<M::kPHc12>),
    One(kB32 | kD60, 0x0057, kDirection<M::kPHc12>),
    One(kHc12, 0x0080, {ReadIO, WriteTimerIos}),
    Range(kHc12, 0x0082, 0x0083, kPlain),  // OC7M, OC7D
    One(kHc12, 0x0084, {ReadTcntHigh, RefuseTcntWrite}),
    One(kHc12, 0x0085, {ReadTcntLow, RefuseTcntWrite}),
    One(kHc12, 0x0086, kPlain),            // TSCR
    Range(kHc12, 0x0088, 0x0089, kPlain),  // TCTL1, TCTL2
    One(kHc12, 0x008A, {ReadIO, WriteTctl3}),
    One(kHc12, 0x008B, {ReadIO, WriteTctl4}),
    One(kHc12, 0x008C, {ReadIO, WriteTmsk1}),
    One(k812 | kB32, 0x008D, {ReadIO, WriteTmsk2}),
    One(kD60, 0x008D, {ReadIO, WriteTscr2}),
    One(kHc12, 0x008E, {ReadIO, WriteTflg1}),
    One(kHc12, 0x008F, {ReadIO, WriteTflg2}),
    Every2(kHc12, 0x0090, 0x009E, kPlain),  // TC0-TC7 high bytes
    One(kHc12, 0x0091, {ReadIO, WriteTcLow0}),
    One(kHc12, 0x0093, {ReadIO, WriteTcLow1}),
    One(kHc12, 0x0095, {ReadIO, WriteTcLow2}),
    One(kHc12, 0x0097, {ReadIO, WriteTcLow3}),
    One(kHc12, 0x0099, {ReadIO, WriteTcLow4}),
    One(kHc12, 0x009B, {ReadIO, WriteTcLow5}),
    One(kHc12, 0x009D, {ReadIO, WriteTcLow6}),
    One(kHc12, 0x009F, {ReadIO, WriteTcLow7}),
    One(kHc12, 0x00AE, kData<M::kTHc12>),
    One(kHc12, 0x00AF, kDirection<M::kTHc12>),
    One(kB32, 0x00FE, kData<M::kDlc>),
    One(kB32, 0x00FF, kDirection<M::kDlc>),
};

// MC9S12C32, MC9S12DP512.
constexpr MapRow kS12Map[] = {
    One(kS12, 0x0000, kData<M::kA>),
    One(kS12, 0x0001, kData<M::kB>),
    One(kS12, 0x0002, kDirection<M::kA>),
    One(kS12, 0x0003, kDirection<M::kB>),
    One(kS12, 0x0008, kData<M::kE>),
    One(kS12, 0x0009, kDirection<M::kE>),
    Range(kS12, 0x0010, 0x0013, kPlain),
    One(kS12, 0x001E, kPlain),  // INTCR
    One(kDp512, 0x0032, kData<M::kK>),
    One(kDp512, 0x0033, kDirection<M::kK>),
    Range(kS12, 0x0034, 0x0035, kPlain),  // SYNR, REFDV
    One(kS12, 0x0037, {ReadIO, WriteCrgflg}),
    One(kS12, 0x0038, {ReadIO, WriteCrgint}),
    One(kS12, 0x0039, kPlain),                                  // CLKSEL
    One(kC32, 0x003A, {ReadIO, WritePllControlMC9S12C32}),      // PLLCTL
    One(kDp512, 0x003A, {ReadIO, WritePllControlMC9S12DP512}),  // PLLCTL
    One(kS12, 0x003B, {ReadIO, WriteRtiControlS12}),
    One(kS12, 0x003C, kPlain),  // COPCTL
    One(kS12, 0x003F, kPlain),
    One(kS12, 0x0040, {ReadIO, WriteTimerIosS12}),
    One(kS12, 0x0041, {ReadIO, WriteCforc}),
    Range(kS12, 0x0042, 0x0043, kPlain),  // OC7M, OC7D
    One(kS12, 0x0044, {ReadTcntHighS12, RefuseTcntWrite}),
    One(kS12, 0x0045, {ReadTcntLowS12, RefuseTcntWrite}),
    One(kS12, 0x0046, {ReadIO, WriteTscr1}),
    Range(kS12, 0x0048, 0x0049, kPlain),  // TCTL1, TCTL2
    One(kS12, 0x004A, {ReadIO, WriteTctl3S12}),
    One(kS12, 0x004B, {ReadIO, WriteTctl4S12}),
    One(kS12, 0x004C, {ReadIO, WriteTie}),
    One(kS12, 0x004D, {ReadIO, WriteTscr2}),
    One(kS12, 0x004E, {ReadIO, WriteTflg1}),
    One(kS12, 0x004F, {ReadIO, WriteTflg2}),
    Every2(kS12, 0x0050, 0x005E, kPlain),  // TC0-TC7 high bytes
    One(kS12, 0x0051, {ReadIO, WriteTcLow0}),
    One(kS12, 0x0053, {ReadIO, WriteTcLow1}),
    One(kS12, 0x0055, {ReadIO, WriteTcLow2}),
    One(kS12, 0x0057, {ReadIO, WriteTcLow3}),
    One(kS12, 0x0059, {ReadIO, WriteTcLow4}),
    One(kS12, 0x005B, {ReadIO, WriteTcLow5}),
    One(kS12, 0x005D, {ReadIO, WriteTcLow6}),
    One(kS12, 0x005F, {ReadIO, WriteTcLow7}),
    One(kS12, 0x0060, {ReadIO, WritePactl}),
    Range(kS12, 0x0080, 0x0081, {ReadIO, IgnoreIoWrite}),  // ATDCTL0, ATDCTL1
    One(kS12, 0x0240, kData<M::kTS12>),
    One(kS12, 0x0241, kPinInput),  // PTIT
    One(kS12, 0x0242, kDirection<M::kTS12>),
    One(kDp512, 0x0243, kPlain),
    One(kS12, 0x0244, kPlain),     // PERT
    One(kDp512, 0x0245, kPlain),   // PPST
    One(kS12, 0x0249, kPinInput),  // PTIS
    One(kDp512, 0x024B, kPlain),
    One(kS12, 0x024C, kPlain),              // PERS
    Range(kDp512, 0x024D, 0x024E, kPlain),  // PPSS
    One(kC32, 0x0250, kData<M::kMC32>),
    One(kDp512, 0x0250, kData<M::kMDp512>),
    One(kS12, 0x0251, kPinInput),  // PTIM
    One(kC32, 0x0252, kDirection<M::kMC32>),
    One(kDp512, 0x0252, kDirection<M::kMDp512>),
    One(kDp512, 0x0253, kPlain),
    One(kS12, 0x0254, kPlain),              // PERM
    Range(kDp512, 0x0255, 0x0256, kPlain),  // PPSM
    One(kS12, 0x0258, kData<M::kPS12>),
    One(kS12, 0x0259, kPinInput),  // PTIP
    One(kS12, 0x025A, kDirection<M::kPS12>),
    One(kDp512, 0x025B, kPlain),
    One(kS12, 0x025C, kPlain),              // PERP
    Range(kDp512, 0x025D, 0x025E, kPlain),  // PPSP, PIEP
    One(kDp512, 0x025F, kWakeupFlags<kKeyWakeupGroupP>),
    One(kDp512, 0x0260, kData<M::kHDp512>),
    One(kDp512, 0x0261, kPinInput),  // PTIH
    One(kDp512, 0x0262, kDirection<M::kHDp512>),
    Range(kDp512, 0x0263, 0x0266, kPlain),  // PPSH, PIEH
    One(kDp512, 0x0267, kWakeupFlags<kKeyWakeupGroupH>),
    One(kC32, 0x0268, kData<M::kJC32>),
    One(kDp512, 0x0268, kData<M::kJDp512>),
    One(kS12, 0x0269, kPinInput),  // PTIJ
    One(kC32, 0x026A, kDirection<M::kJC32>),
    One(kDp512, 0x026A, kDirection<M::kJDp512>),
    One(kDp512, 0x026B, {ReadIO, WritePortJControl}),
    One(kC32, 0x026C, kPlain),
    Range(kDp512, 0x026C, 0x026E, {ReadIO, WritePortJControl}),  // PPSJ, PIEJ
    One(kDp512, 0x026F, kWakeupFlags<kKeyWakeupGroupJ>),
};

// Appends the part's entries in table order. Some addresses appear in two rows, such as 0x0028,
// which is kJ812 on one part and kGD60 on another; the masks of such rows must stay disjoint, or
// the part would get two entries for one address.
void AppendRows(std::span<const MapRow> rows, std::uint32_t derivative,
                std::vector<Cpu12RegisterMapEntry>& map) {
  for (const MapRow& row : rows) {
    // For example, kB32 | kD60 is 0x06: the bit 0x04 of the MC68HC912D60 matches it, while 0x01 of
    // the MC68HC812A4 does not and the row is skipped.
    if ((row.derivatives & derivative) == 0) continue;
    // The last address is included. From 0x0090 to 0x009E with step 2 the loop makes eight passes
    // and stops when the address reaches 0x00A0.
    for (std::uint32_t address = row.first; address <= row.last; address += row.step) {
      map.push_back({address, row.handlers});
    }
  }
}

void Install(RegisterMapId map) {
  // The defaults come first because the loop then overrides them address by address. In the
  // reverse order they would replace the map just installed. It also returns addresses that only
  // the previous part had mapped to the default pair.
  InitIoHandlers();
  for (const Cpu12RegisterMapEntry& entry : Cpu12RegisterMapOf(map)) {
    SetIoHandler(entry.address, entry.handlers);
  }
}

}  // namespace

// Makes no check of the code itself: the record decides which map is built, and a record that
// names a map of another family leads to the empty result.
std::vector<Cpu12RegisterMapEntry> Cpu12RegisterMap(std::uint32_t code) {
  return Cpu12RegisterMapOf(DerivativeRecordOrDefault(code).registerMap);
}

// Builds a new list at each call, so the caller owns the result and can change it without
// affecting an installed map.
std::vector<Cpu12RegisterMapEntry> Cpu12RegisterMapOf(RegisterMapId id) {
  const std::uint32_t derivative = DerivativeBit(id);
  std::vector<Cpu12RegisterMapEntry> map;
  // Both tables are scanned without a test of the family, since the masks of the wrong one never
  // match.
  AppendRows(kHc12Map, derivative, map);
  AppendRows(kS12Map, derivative, map);
  // These two take the map id rather than the mask bit and add to the end of the list. On a 9S12
  // part the SCI entry for 0x00C8 therefore lands behind the table rows that run up to 0x026F, and
  // only the sort below puts it in place.
  AppendCpu12SciMap(id, map);
  AppendCpu12AtdMap(id, map);
  // Gives the ascending order that the header promises, whatever the order of the rows and
  // appended groups. Being stable, it would keep entries of equal address in the order they were
  // appended.
  std::stable_sort(map.begin(), map.end(),
                   [](const Cpu12RegisterMapEntry& a, const Cpu12RegisterMapEntry& b) {
                     return a.address < b.address;
                   });
  return map;
}

// These functions take no argument so that they fit Cpu12IoInstaller; each one fixes the map id
// that such a pointer cannot carry.
void InstallIoMC68HC812A4() { Install(RegisterMapId::kMc68hc812a4); }
void InstallIoMC68HC912B32() { Install(RegisterMapId::kMc68hc912b32); }
void InstallIoMC68HC912D60() { Install(RegisterMapId::kMc68hc912d60); }
void InstallIoMC9S12C32() { Install(RegisterMapId::kMc9s12c32); }
void InstallIoMC9S12DP512() { Install(RegisterMapId::kMc9s12dp512); }

// Only selects the installer and changes no handler itself. The caller has to call the result, as
// Cpu12SetupDerivative does.
Cpu12IoInstaller Cpu12InstallIo(RegisterMapId id) {
  switch (id) {
    case RegisterMapId::kMc68hc812a4:
      return InstallIoMC68HC812A4;
    case RegisterMapId::kMc68hc912b32:
      return InstallIoMC68HC912B32;
    case RegisterMapId::kMc68hc912d60:
      return InstallIoMC68HC912D60;
    case RegisterMapId::kMc9s12c32:
      return InstallIoMC9S12C32;
    case RegisterMapId::kMc9s12dp512:
      return InstallIoMC9S12DP512;
    default:
      // InitIoHandlers fits the pointer type directly, so an id of another family still yields a
      // callable function and the caller needs no null test.
      return InitIoHandlers;
  }
}
