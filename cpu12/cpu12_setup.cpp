#include "cpu12/cpu12_setup.h"

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_keywords.h"
#include "cpu12/cpu12_register_maps.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_tables.h"
#include "engine/memory.h"
#include "engine/model_addresses.h"
#include "engine/registers.h"
#include "engine/settings.h"

namespace {

constexpr MemoryRegion kAbsent = {1, 0};

constexpr Cpu12DerivativeLayout kLayouts[] = {
    {"MC68HC812A4",
     kMc68hc812a4,
     {0x0000, 0x01FF},
     {0x0800, 0x0BFF},
     {0x0700, 0x06FF},
     {0xF000, 0xFFFF},
     125,
     InstallIoMC68HC812A4,
     Cpu12SetupMC68HC812A4},
    {"MC68HC912B32",
     kMc68hc912b32,
     {0x0000, 0x01FF},
     {0x0800, 0x0BFF},
     {0x8000, 0xFFFF},
     {0xF000, 0xEFFF},
     125,
     InstallIoMC68HC912B32,
     Cpu12SetupMC68HC912B32},
    {"MC68HC912D60",
     kMc68hc912d60,
     {0x0000, 0x01FF},
     {0x0800, 0x0FFF},
     {0x1000, 0xFFFF},
     kAbsent,
     125,
     InstallIoMC68HC912D60,
     Cpu12SetupMC68HC912D60},
    {"MC9S12C32",
     kMc9s12c32,
     {0x0000, 0x03FF},
     {0x3800, 0x3FFF},
     {0xC000, 0xFFFF},
     {0x4000, 0x7FFF},
     250,
     InstallIoMC9S12C32,
     Cpu12SetupMC9S12C32},
    {"MC9S12DP512",
     kMc9s12dp512,
     {0x0000, 0x03FF},
     {0x0800, 0x3FFF},
     {0x4000, 0xFFFF},
     {0x0400, 0x07FF},
     125,
     InstallIoMC9S12DP512,
     Cpu12SetupMC9S12DP512},
};

void RunSetup(std::uint32_t code) {
  const Cpu12DerivativeLayout& layout = *FindCpu12Derivative(code);
  // Nothing of the previous derivative's core or port latches carries over.
  ResetCpu12State();
  ResetCpu12DerivativeState();
  SetExtRamRange(1, 0);
  SetIORange(layout.io.start, layout.io.end);
  SetRamRange(layout.ram.start, layout.ram.end);
  if (code == kMc9s12c32) {
    SetEepromRange(layout.eeprom.start, layout.eeprom.end);
    SetRomRange(layout.rom.start, layout.rom.end);
  } else {
    SetRomRange(layout.rom.start, layout.rom.end);
    SetEepromRange(layout.eeprom.start, layout.eeprom.end);
  }
  SetMicrocomputer(code);
  // The engine's models must not keep addresses of the previous chip's registers.
  UpdateModelRegisterAddresses();
  SetBaseCycleTime(layout.cycleTimeNs);
  Cpu12BuildTables();
  layout.installIo();
  Cpu12BuildKeywords();
  Cpu12Reset();
}

}  // namespace

const Cpu12DerivativeLayout* FindCpu12Derivative(std::uint32_t code) {
  for (const Cpu12DerivativeLayout& layout : kLayouts) {
    if (layout.code == code) return &layout;
  }
  return nullptr;
}

void Cpu12SetupMC68HC812A4() { RunSetup(kMc68hc812a4); }
void Cpu12SetupMC68HC912B32() { RunSetup(kMc68hc912b32); }
void Cpu12SetupMC68HC912D60() { RunSetup(kMc68hc912d60); }
void Cpu12SetupMC9S12C32() { RunSetup(kMc9s12c32); }
void Cpu12SetupMC9S12DP512() { RunSetup(kMc9s12dp512); }
