// State of the engine's settings area; part of EngineState (engine/engine_state.h).
// Every value is as the program image holds it before start-up.
#pragma once

#include <cstdint>
#include <string>

// The index of no family's record among the family records (engine/family_records.cpp): after
// the four families'.
inline constexpr std::uint8_t kNoFamilyIndex = 4;

struct SettingsState {
  std::uint32_t microcomputerCode = 0;
  // The family's I bit in CCR: S X H I N Z V C on the 6811 and CPU12; the 6805 and 6808 keep I
  // in bit 3. Follows microcomputerCode, so that writing CCR needs no division.
  std::uint8_t interruptMaskBit = 0x08;
  // The index of the selected family's record; follows microcomputerCode, so that its readers
  // on the step (the interrupt entry, the A/D converter) make no search.
  std::uint8_t familyIndex = kNoFamilyIndex;

  // Run options.
  std::uint32_t followPc = 0;
  std::uint32_t colorByExecutionCount = 0;
  std::uint32_t haltOnError = 0;
  std::uint32_t haltOnUninitializedRamRead = 0;
  std::uint32_t haltOnUnprogrammedRomRead = 0;
  std::uint32_t haltOnRomWrite = 0;
  std::uint32_t haltOnUnimplementedIo = 0;
  std::uint32_t clearRamOnReset = 0;
  std::uint32_t haltOnIllegalInstruction = 0;
  std::uint32_t cycleView = 0;
  std::uint32_t instructionView = 0;
  std::uint32_t logRecord = 1;
  std::uint32_t breakMode = 0;

  // Assembly options.
  std::uint32_t showCycleCount = 0;
  std::uint32_t showCycleTypes = 0;
  std::uint32_t showCycleTotal = 0;
  std::uint32_t autoCreateS19 = 0;
  std::uint32_t verboseErrors = 0;
  std::uint32_t colorAfterAssembly = 0;
  std::uint32_t saveOnAssemble = 0;
  std::uint32_t discardTempFiles = 0;
  std::uint32_t maxErrors = 0;
  std::uint32_t autoColorMode = 0;

  // Counters.
  std::uint32_t instructionCountdown = 0;
  std::uint32_t timerPrescaler = 0;

  // Listing and map import (Open S19 Mode).
  std::string listingExtension;
  std::uint32_t listingAbsoluteAddresses = 0;
  std::uint32_t listingAddressColumn = 0;
  std::uint32_t listingLabelColumn = 0;
  std::uint32_t asmListingAddressColumn = 0;
  std::uint32_t asmListingLabelColumn = 0;
  std::string mapExtension;
  std::uint32_t mapAddressColumn = 0;
  std::uint32_t mapSymbolColumn = 0;
  std::string mapPrimarySearchString;
  std::string mapSecondarySearchString;
};
