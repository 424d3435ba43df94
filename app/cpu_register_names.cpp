/*
 * Maps typed register names to functions that read and write the simulated CPU's registers. A
 * lookup turns the CPU family into a register-set bit and returns the first table row that has
 * both this bit and the name. The caller then uses the row's read and write pointers, which act on
 * the engine's current register state. The writers cut a value down to what the register holds, so
 * callers may pass any 32-bit number.
 */
#include "app/cpu_register_names.h"

#include <cctype>

#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/settings.h"

namespace {

constexpr std::uint32_t k05 = RegistersBit(CpuRegisters::k6805);
constexpr std::uint32_t k08 = RegistersBit(CpuRegisters::k6808);
constexpr std::uint32_t k11 = RegistersBit(CpuRegisters::k6811);  // the 6811 and the CPU12
constexpr std::uint32_t kAll = k05 | k08 | k11;

std::uint32_t ReadA() { return GetRegA(); }
std::uint32_t ReadB() { return GetRegB(); }
// D is no register of its own but A as high byte and B as low byte: A = 0x12 and B = 0x34 read as
// 0x1234.
std::uint32_t ReadD() { return GetRegA() * 256u + GetRegB(); }
std::uint32_t ReadH() { return GetRegH(); }
std::uint32_t ReadX() { return GetRegX(); }
// X is masked because SetRegX also takes 16-bit values; higher bits would otherwise add into the H
// half.
std::uint32_t ReadHX() { return GetRegH() * 256u + (GetRegX() & 0xFF); }
std::uint32_t ReadY() { return GetRegY(); }
std::uint32_t ReadPC() { return GetRegPC(); }
std::uint32_t ReadSP() { return GetRegSP(); }
std::uint32_t ReadIR() { return GetRegIR(); }
std::uint32_t ReadEAR() { return GetRegEAR(); }
std::uint32_t ReadCCR() { return GetRegCCR(); }
std::uint32_t ReadNZVC() { return GetRegCCR() & 0x0F; }
// The 6808's V is bit 7 of its CCR; it shows as bit 3 beside N, Z and C.
std::uint32_t ReadVNZC() { return ((GetRegCCR() >> 4) & 0x08) | (GetRegCCR() & 0x07); }
std::uint32_t ReadNZC() { return GetRegCCR() & 0x07; }

void WriteA(std::uint32_t v) { SetRegA(static_cast<std::uint8_t>(v)); }
void WriteB(std::uint32_t v) { SetRegB(static_cast<std::uint8_t>(v)); }
void WriteD(std::uint32_t v) {
  SetRegA(static_cast<std::uint8_t>(v >> 8));
  SetRegB(static_cast<std::uint8_t>(v));
}
void WriteH(std::uint32_t v) { SetRegH(static_cast<std::uint8_t>(v)); }
void WriteX16(std::uint32_t v) { SetRegX(v & 0xFFFF); }
void WriteX8(std::uint32_t v) { SetRegX(v & 0xFF); }
// The inverse of ReadHX: 0x1234 puts 0x12 in H and 0x34 in X. Bits above 15 are dropped by the
// cast.
void WriteHX(std::uint32_t v) {
  SetRegH(static_cast<std::uint8_t>(v / 256));
  SetRegX(v & 0xFF);
}
void WriteY(std::uint32_t v) { SetRegY(v & 0xFFFF); }
void WritePC(std::uint32_t v) { SetRegPC(v & 0xFFFF); }
// A 6805's PC keeps the bits of its part's address width (11 on the MC68HC705J1A, 13 on the
// MC68HC05C8A).
void WritePC6805(std::uint32_t v) {
  // The mask is looked up at each write, so it follows the selected part. With an 11-bit mask,
  // 0x1234 is stored as 0x234.
  SetRegPC(v & DerivativeRecordOrDefault(GetMicrocomputer()).memory.pcMask);
}
void WriteSP(std::uint32_t v) { SetRegSP(v & 0xFFFF); }
// Keeps six bits and adds the fixed base, so the result lies in 0xC0 to 0xFF: 0x100 becomes 0xC0
// and 0x1FF becomes 0xFF.
void WriteSP6805(std::uint32_t v) { SetRegSP((v & 0x3F) + 0xC0); }
void WriteIR(std::uint32_t v) { SetRegIR(v & 0xFFFF); }
void WriteEAR(std::uint32_t v) { SetRegEAR(v & 0xFFFF); }
void WriteCCR(std::uint32_t v) { SetRegCCR(static_cast<std::uint8_t>(v)); }
void WriteNZVC(std::uint32_t v) {
  // The upper four CCR bits are kept: with CCR = 0xD0, writing 0x15 gives 0xD5.
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & 0xF0) | (v & 0x0F)));
}
void WriteVNZC(std::uint32_t v) {
  // Moves bit 3 of the value back to bit 7, the reverse of ReadVNZC, and keeps CCR bits 3 to 6.
  // With CCR = 0x68, writing 0x0A gives 0xEA, which reads back as 0x0A.
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & 0x78) | ((v & 0x08) << 4) | (v & 0x07)));
}
void WriteNZC(std::uint32_t v) {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & 0xF8) | (v & 0x07)));
}

using W = RegisterWidth;

// A name may have several rows, such as "x", but their masks must not overlap, because the lookup
// stops at the first match. Names must be in lower case, as only the searched text is folded.
constexpr CpuRegisterName kNames[] = {
    {"y", k11, W::Word, ReadY, WriteY, kBoardY},
    {"regy", k11, W::Word, ReadY, WriteY, kBoardY},
    {"x", k11, W::Word, ReadX, WriteX16, kBoardX},
    {"regx", k11, W::Word, ReadX, WriteX16, kBoardX},
    {"b", k11, W::Byte, ReadB, WriteB, kBoardB},
    {"regb", k11, W::Byte, ReadB, WriteB, kBoardB},
    {"d", k11, W::Word, ReadD, WriteD, kBoardD},
    {"regd", k11, W::Word, ReadD, WriteD, kBoardD},
    {"nzvc", k11, W::BitField, ReadNZVC, WriteNZVC, kBoardCcr},
    {"h", k08, W::Byte, ReadH, WriteH, kNoBoardWrite},
    {"regh", k08, W::Byte, ReadH, WriteH, kNoBoardWrite},
    {"x", k08, W::Byte, ReadX, WriteX8, kNoBoardWrite},
    {"regx", k08, W::Byte, ReadX, WriteX8, kNoBoardWrite},
    {"h:x", k08, W::Word, ReadHX, WriteHX, kNoBoardWrite},
    {"hx", k08, W::Word, ReadHX, WriteHX, kNoBoardWrite},
    {"reghx", k08, W::Word, ReadHX, WriteHX, kNoBoardWrite},
    {"vnzc", k08, W::BitField, ReadVNZC, WriteVNZC, kNoBoardWrite},
    {"x", k05, W::Byte, ReadX, WriteX8, kNoBoardWrite},
    {"regx", k05, W::Byte, ReadX, WriteX8, kNoBoardWrite},
    {"nzc", k05, W::BitField, ReadNZC, WriteNZC, kNoBoardWrite},
    {"regpc", k05, W::Word, ReadPC, WritePC6805, kNoBoardWrite},
    {"pc", k05, W::Word, ReadPC, WritePC6805, kNoBoardWrite},
    {"regsp", k05, W::Word, ReadSP, WriteSP6805, kNoBoardWrite},
    {"sp", k05, W::Word, ReadSP, WriteSP6805, kNoBoardWrite},
    {"s", k05, W::Word, ReadSP, WriteSP6805, kNoBoardWrite},
    {"regpc", k08 | k11, W::Word, ReadPC, WritePC, kBoardPc},
    {"pc", k08 | k11, W::Word, ReadPC, WritePC, kBoardPc},
    {"regsp", k08 | k11, W::Word, ReadSP, WriteSP, kBoardSp},
    {"sp", k08 | k11, W::Word, ReadSP, WriteSP, kBoardSp},
    {"s", k08 | k11, W::Word, ReadSP, WriteSP, kBoardSp},
    {"a", kAll, W::Byte, ReadA, WriteA, kBoardA},
    {"rega", kAll, W::Byte, ReadA, WriteA, kBoardA},
    {"ir", kAll, W::Word, ReadIR, WriteIR, kNoBoardWrite},
    {"ear", kAll, W::Word, ReadEAR, WriteEAR, kNoBoardWrite},
    {"regcc", kAll, W::ConditionCode, ReadCCR, WriteCCR, kBoardCcr},
    {"cc", kAll, W::ConditionCode, ReadCCR, WriteCCR, kBoardCcr},
    {"ccr", kAll, W::ConditionCode, ReadCCR, WriteCCR, kBoardCcr},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Only a is lowered, so b must already be lower case. The cast matters because tolower is
  // undefined for negative char values other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

const CpuRegisterName* FindCpuRegisterName(std::string_view name, std::uint32_t family) {
  // A family without CPU registers gives bit 0, which matches no row, so the result is null.
  const std::uint32_t bit = RegistersBit(FamilyRecordOf(family).cpuRegisters);
  for (const CpuRegisterName& row : kNames)
    if ((row.registersMask & bit) && EqualsIgnoringCase(name, row.name)) return &row;
  return nullptr;
}

const CpuRegisterName* FindCpuRegisterName(std::string_view name) {
  // The row fits the family selected at this moment; after a change of family, look the name up
  // again, since its masks and width may differ.
  return FindCpuRegisterName(name, GetCpuFamily());
}
