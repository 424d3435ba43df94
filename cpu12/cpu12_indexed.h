// CPU12 indexed addressing: every instruction with an IDX, IDX1, IDX2, [D,IDX] or [IDX2] operand
// finds its effective address through Cpu12IndexedAddress, which fetches the postbyte and calls
// that postbyte's handler. The handler charges the whole instruction's cycles (looked up by the
// instruction's class and the postbyte's form), fetches the offset bytes, steps an auto
// increment or decrement, reads the pointer of an indirect form and writes the operand text.
#pragma once

#include <array>
#include <cstdint>

#include "cpu12/cpu12_state.h"

// Instruction classes: the rows of IndexedCycleTable and PcOffsetTable.
enum Cpu12IndexedClass : std::uint32_t {
  kCpu12ClassReadOperand = 0,      // two-operand arithmetic, loads, tst, jmp
  kCpu12ClassReadModifyWrite = 1,  // neg, com, inc, dec, shifts and rotates
  kCpu12ClassBitSetClear = 2,      // bset, bclr
  kCpu12ClassBitBranch = 3,        // brset, brclr
  kCpu12ClassCall = 4,
  kCpu12ClassStore = 5,         // clr and the stores
  kCpu12ClassJsrMinMax = 6,     // jsr, maxa, mina, emaxd, emind
  kCpu12ClassMinMaxMemory = 7,  // maxm, minm, emaxm, eminm
  kCpu12ClassEtbl = 8,
  kCpu12ClassLoadAddress = 9,  // leax, leay, leas
  kCpu12ClassMovbImmToIdx = 10,
  kCpu12ClassMovwImmToIdx = 11,
  kCpu12ClassMovbExtToIdx = 12,
  kCpu12ClassMovwExtToIdx = 13,
  kCpu12ClassMovbIdxToExt = 14,
  kCpu12ClassMovwIdxToExt = 15,
  kCpu12ClassMovbIdxSource = 16,       // movb indexed to indexed: first the source,
  kCpu12ClassMovbIdxDestination = 17,  // then the destination
  kCpu12ClassMovwIdxSource = 18,
  kCpu12ClassMovwIdxDestination = 19,
  kCpu12ClassTbl = 20,
};
inline constexpr std::size_t kCpu12IndexedClassCount = 21;

// The columns of IndexedCycleTable.
enum Cpu12IndexedForm : std::uint32_t {
  kCpu12FormIdx = 0,           // 5-bit offset, auto increment/decrement, accumulator offset
  kCpu12FormIdx1 = 1,          // 9-bit offset
  kCpu12FormIdx2 = 2,          // 16-bit offset
  kCpu12FormIndirectD = 3,     // [D,r]
  kCpu12FormIndirectIdx2 = 4,  // [n,r]
};
inline constexpr std::size_t kCpu12IndexedFormCount = 5;

// Cycles of the whole instruction, by class and form; 0 = the instruction has no such form (the
// indexed-to-indexed moves split their 5 cycles over the source and destination classes).
inline constexpr std::array<std::array<std::uint32_t, kCpu12IndexedFormCount>,
                            kCpu12IndexedClassCount>
    IndexedCycleTable = {{
        {3, 3, 4, 6, 6},    // 0
        {3, 4, 5, 6, 6},    // 1
        {4, 4, 6, 0, 0},    // 2
        {4, 6, 8, 0, 0},    // 3
        {8, 8, 9, 10, 10},  // 4
        {2, 3, 3, 5, 5},    // 5
        {4, 4, 5, 7, 7},    // 6
        {4, 5, 6, 7, 7},    // 7
        {10, 0, 0, 0, 0},   // 8
        {2, 2, 2, 0, 0},    // 9
        {4, 0, 0, 0, 0},    // 10
        {4, 0, 0, 0, 0},    // 11
        {5, 0, 0, 0, 0},    // 12
        {5, 0, 0, 0, 0},    // 13
        {5, 0, 0, 0, 0},    // 14
        {5, 0, 0, 0, 0},    // 15
        {2, 0, 0, 0, 0},    // 16
        {3, 0, 0, 0, 0},    // 17
        {2, 0, 0, 0, 0},    // 18
        {3, 0, 0, 0, 0},    // 19
        {8, 0, 0, 0, 0},    // 20
    }};

// Added to PC by the PC-relative forms, per class.
inline constexpr std::array<std::uint32_t, kCpu12IndexedClassCount> PcOffsetTable = {
    0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 2, 4, 4, 4, 0, 0, 0, 1, 0, 1, 0};

// Every postbyte refused: Cpu12RefuseIndexedMode in all 256 entries.
void Cpu12ClearPostbyteTable();
// Stores one handler (postbyte 0 to 255; the index is taken modulo 256).
void Cpu12SetPostbyteHandler(std::uint32_t postbyte, Cpu12PostbyteEntry handler);

// Called by an executor with PC on the postbyte: fetches it ("Operand fetch  "), runs its
// handler with the class and leaves the effective address in EAR. Returns false when the
// instruction has no such form: the unimplemented-indexed-mode error is pending, EAR is 0, and
// the executor must make no data access (nothing is read or written at $0000).
bool Cpu12IndexedAddress(std::uint32_t instructionClass);

// The handler for a postbyte value: one straight sequence per postbyte, its register, offset
// size, step and text fixed at compile time.
Cpu12PostbyteEntry Cpu12PostbyteHandlerFor(std::uint8_t postbyte);

// The handler of a refused form (and of every entry before the builder runs): the engine's
// unimplemented-indexed-mode trap, remembered so that the executor skips its data access.
std::uint32_t Cpu12RefuseIndexedMode(std::uint32_t instructionClass);

// Where the last [n,r] or [D,r] form read its pointer.
std::uint32_t GetIndirectPointerAddress();

// The form column and the number of bytes that follow a postbyte (offset bytes).
Cpu12IndexedForm Cpu12PostbyteForm(std::uint8_t postbyte);
std::uint32_t Cpu12PostbyteExtraBytes(std::uint8_t postbyte);
