// The 6805 and 6808 parts through the front end's derivative table: each part's memory map,
// code and cycle time after its set-up, the state that the document's Reset leaves (CCR, SP,
// the stack window's bottom, PC from the part's own reset vector, $FFFF while it is not
// programmed), the vectors out of the program's reach, a manual stack bottom kept, the port A
// latch across a reset, the addresses that belong to no region, and no fallback to the
// MC68HC812A4 for any part of the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/derivative_setup.h"
#include "app/microcomputers.h"
#include "engine/atd.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "tests/app/support/uc_bench.h"

namespace {

struct Range {
  std::uint32_t start, end;
};

struct PartCase {
  std::uint32_t code;
  const char* name;
  Range io, ram, rom, eeprom;
  std::uint32_t cycleNs;
  std::uint8_t ccrAfterReset;
  std::uint32_t prescalerAfterReset;
  std::uint32_t resetVector;
  std::uint16_t programmedStart;  // a start address inside the part's ROM
  std::uint8_t portALatchAfterReset;  // what DDRA = $FF drives after a reset when PORTA was $A5
  std::vector<std::uint32_t> unmapped;  // CPU reads there report the undefined address
  const char* vectorArea;               // the region holding the vectors: "EEPROM" or "ROM"
};

const PartCase kParts[] = {
    {705, "MC68HC705J1A", {0x0000, 0x001F}, {0x00C0, 0x00FF}, {0x0300, 0x07CF},
     {0x07F0, 0x07FF}, 500, 0xE8, 2, 0x07FE, 0x0300, 0xA5,
     {0x0020, 0x0080, 0x00BF, 0x0100, 0x02FF, 0x07D0, 0x07EF, 0x0800}, "EEPROM"},
    {5, "MC68HC05C8A", {0x0000, 0x001F}, {0x0050, 0x00FF}, {0x0100, 0x1EFF}, {0x1FDF, 0x1FFF},
     500, 0xE8, 2, 0x1FFE, 0x0100, 0xA5, {0x0020, 0x004F, 0x1F00, 0x1FDE, 0x2000}, "EEPROM"},
    {708, "MC68HC708XL36", {0x0000, 0x004F}, {0x0050, 0x044F}, {0x6E00, 0xFDFF},
     {0xFFE0, 0xFFFF}, 125, 0x68, 0, 0xFFFE, 0x6E00, 0xA5, {0x0450, 0x6DFF, 0xFE00, 0xFFDF},
     "EEPROM"},
    {8, "MC68HC08AB32", {0x0000, 0x004F}, {0x0050, 0x044F}, {0x8000, 0xFFFF}, {0x1000, 0x11FF},
     125, 0x68, 0, 0xFFFE, 0x8000, 0x00, {0x0450, 0x0FFF, 0x1200, 0x7FFF}, "ROM"},
};

void ExpectRegion(const MemoryRegion& region, Range expected, const char* what) {
  EXPECT_EQ(region.start, expected.start) << what;
  EXPECT_EQ(region.end, expected.end) << what;
}

class Hc05Hc08Parts : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
  }
};

TEST_F(Hc05Hc08Parts, SetUpGivesThePartsMapCodeAndCycleTime) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    EXPECT_EQ(GetMicrocomputer(), c.code);
    EXPECT_EQ(doc_->DerivativeName, c.name);
    EXPECT_EQ(GetBaseCycleTime(), c.cycleNs);
    EXPECT_EQ(GetCycleTime(), c.cycleNs);
    ExpectRegion(GetIoRegion(), c.io, "registers");
    ExpectRegion(GetRamRegion(), c.ram, "RAM");
    ExpectRegion(GetRomRegion(), c.rom, "ROM");
    ExpectRegion(GetEepromRegion(), c.eeprom, "EEPROM");
    ExpectRegion(GetExtRamRegion(), {1, 0}, "external RAM");
  }
}

TEST_F(Hc05Hc08Parts, ResetStartsAtThePartsVector) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    // The set-up erased ROM and EEPROM: an unprogrammed vector reads $FFFF.
    doc_->OnReset();
    EXPECT_EQ(GetRegPC(), 0xFFFFu);
    ASSERT_EQ(PokeByte(c.resetVector, static_cast<std::uint8_t>(c.programmedStart >> 8)), 1u);
    ASSERT_EQ(PokeByte(c.resetVector + 1, static_cast<std::uint8_t>(c.programmedStart)), 1u);
    SetRegA(0x12);
    SetRegX(0x34);
    SetRegH(0x56);
    SetRegSP(0x0070);
    SetRegCCR(0x00);
    doc_->OnReset();
    EXPECT_EQ(GetRegPC(), c.programmedStart);
    EXPECT_EQ(GetRegCCR(), c.ccrAfterReset);
    EXPECT_EQ(GetRegSP(), 0x00FFu);
    EXPECT_EQ(GetRegA(), 0);
    EXPECT_EQ(GetRegX(), 0u);
    EXPECT_EQ(GetRegH(), 0);
    EXPECT_EQ(GetStackBottom(), 0x00FFu);
    EXPECT_EQ(GetSciBitCycles(), 64u);
    EXPECT_EQ(GetTimerPrescaler(), c.prescalerAfterReset);
    EXPECT_EQ(GetAtdResolution(), 8u);
  }
}

TEST_F(Hc05Hc08Parts, TheProgramCannotWriteItsResetVector) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    ASSERT_EQ(PokeByte(c.resetVector, 0x12), 1u);
    ClearSimError();
    EXPECT_EQ(WriteByte(c.resetVector, 0x34), 0u);
    char expected[48];
    std::snprintf(expected, sizeof expected, "2Write to %s address 0x%04X.\n", c.vectorArea,
                  c.resetVector);
    EXPECT_EQ(GetSimError(), expected);
    std::uint8_t value = 0;
    PeekByte(c.resetVector, value);
    EXPECT_EQ(value, 0x12);
  }
}

TEST_F(Hc05Hc08Parts, ResetKeepsAManualStackBottom) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    SetStackBottomAutomatic(0);
    SetStackBottom(0x0080);
    doc_->OnReset();
    EXPECT_EQ(GetStackBottom(), 0x0080u);
    EXPECT_EQ(GetRegSP(), 0x00FFu);
    SetStackBottomAutomatic(1);
  }
}

TEST_F(Hc05Hc08Parts, PortALatchAcrossAReset) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    doc_->OnReset();
    ASSERT_EQ(WriteByte(0x00, 0xA5), 1u);  // PORTA while every pin is an input
    EXPECT_EQ(ReadIO(0x00), 0x00);
    doc_->OnReset();
    ASSERT_EQ(WriteByte(0x04, 0xFF), 1u);  // DDRA
    EXPECT_EQ(ReadIO(0x00), c.portALatchAfterReset);
  }
}

TEST_F(Hc05Hc08Parts, ReadsOutsideEveryRegionReportTheUndefinedAddress) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    doc_->SelectDerivative(c.code);
    for (const std::uint32_t address : c.unmapped) {
      ClearSimError();
      std::uint8_t value = 0;
      ReadByte(address, value);
      char expected[48];
      std::snprintf(expected, sizeof expected, "Read from undefined address 0x%04X.\n", address);
      EXPECT_EQ(std::string(GetSimError()), expected);
      EXPECT_EQ(PeekByte(address, value), 0u) << address;
    }
  }
}

TEST_F(Hc05Hc08Parts, NoPartOfTheTableFallsBack) {
  for (const MicrocomputerRow& row : Microcomputers()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(IsDerivativeAvailable(row.code));
    doc_->SelectDerivative(row.code);
    EXPECT_EQ(GetMicrocomputer(), row.code);
    EXPECT_EQ(doc_->DerivativeName, FindDerivativeRow(row.code)->name);
  }
  EXPECT_EQ(log_->Text().find("is not simulated"), std::string::npos) << log_->Text();
}

}  // namespace
