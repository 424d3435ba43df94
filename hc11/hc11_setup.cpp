#include "hc11/hc11_setup.h"

#include "engine/memory.h"
#include "engine/model_addresses.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc11/hc11_register_maps.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_tables.h"

namespace {

constexpr MemoryRegion kAbsent = {1, 0};
constexpr std::uint32_t kHc11CycleTimeNs = 500;

// name, code, external RAM, RAM, register block, EEPROM, ROM, register map, set-up
constexpr Hc11DerivativeLayout kLayouts[] = {
    {"MC68HC711E9", 711, kAbsent, {0x0000, 0x01FF}, {0x1000, 0x103F}, {0xB600, 0xB7FF},
     {0xD000, 0xFFFF}, Hc11MapRegisters, Hc11SetupMC68HC711E9},
    {"MC68HC711E9 Axiom", 511, {0x0200, 0xCFFF}, {0x0000, 0x01FF}, {0x1000, 0x103F},
     {0xB600, 0xB7FF}, {0xD000, 0xFFFF}, Hc11MapRegistersExpanded, Hc11SetupMC68HC711E9Axiom},
    {"MC68HC811E2", 811, kAbsent, {0x0000, 0x00FF}, {0x1000, 0x103F}, {0xB600, 0xB7FF},
     {0xF800, 0xFFFF}, Hc11MapRegistersE2, Hc11SetupMC68HC811E2},
    {"MC68HC11A1/EVB", 11, {0x6000, 0x7FFF}, {0x0000, 0x00FF}, {0x1000, 0x103F},
     {0xB600, 0xB7FF}, {0xC000, 0xFFFF}, Hc11MapRegistersA1, Hc11SetupMC68HC11A1},
    {"MC68HC711D3", 611, kAbsent, {0x0040, 0x00FF}, {0x0000, 0x003F}, kAbsent, {0xF000, 0xFFFF},
     Hc11MapRegistersD3, Hc11SetupMC68HC711D3},
    {"MC68HC711D3/Pelm-372", 411, {0x0100, 0x7FFF}, {0x0040, 0x00FF}, {0x0000, 0x003F}, kAbsent,
     {0x8000, 0xFFFF}, Hc11MapRegistersD3Expanded, Hc11SetupMC68HC711D3Pelm},
    {"MC68HC711E0/Pelm-372", 311, kAbsent, {0x0000, 0x01FF}, {0x1000, 0x103F}, kAbsent,
     {0x8000, 0xFFFF}, Hc11MapRegistersExpanded, Hc11SetupMC68HC711E0Pelm},
    {"MC68HC11E0CFN2", 211, {0x0200, 0x7FFF}, {0x0040, 0x01FF}, {0x0000, 0x003F},
     {0xB600, 0xB7FF}, {0x8000, 0xFFFF}, Hc11MapRegistersE0, Hc11SetupMC68HC11E0},
};

void RunSetup(std::uint32_t code) {
  const Hc11DerivativeLayout& layout = *FindHc11Derivative(code);
  SetExtRamRange(layout.extRam.start, layout.extRam.end);
  SetRamRange(layout.ram.start, layout.ram.end);
  SetIORange(layout.io.start, layout.io.end);
  SetEepromRange(layout.eeprom.start, layout.eeprom.end);
  SetRomRange(layout.rom.start, layout.rom.end);
  SetMicrocomputer(code);
  // The engine's models must not keep addresses of the previous chip's registers.
  UpdateModelRegisterAddresses();
  SetBaseCycleTime(kHc11CycleTimeNs);
  Hc11BuildTables();
  layout.mapRegisters();
  Hc11Reset();
}

}  // namespace

const Hc11DerivativeLayout* FindHc11Derivative(std::uint32_t code) {
  for (const Hc11DerivativeLayout& layout : kLayouts) {
    if (layout.code == code) return &layout;
  }
  return nullptr;
}

void Hc11SetupMC68HC711E9() { RunSetup(711); }
void Hc11SetupMC68HC711E9Axiom() { RunSetup(511); }
void Hc11SetupMC68HC811E2() { RunSetup(811); }
void Hc11SetupMC68HC11A1() { RunSetup(11); }
void Hc11SetupMC68HC711D3() { RunSetup(611); }
void Hc11SetupMC68HC711D3Pelm() { RunSetup(411); }
void Hc11SetupMC68HC711E0Pelm() { RunSetup(311); }
void Hc11SetupMC68HC11E0() { RunSetup(211); }
