// CPU12 executors that change the flow of control unconditionally or through the stack:
// subroutine calls and returns, the banked call and rtc, software interrupts and the
// illegal-opcode trap, rti, wai and stop.
//
// Interrupt frame (swi, trap, wai and the engine's interrupt entry alike): PC, Y, X as words,
// then A, B, CCR, so that upward from the final SP lie CCR, B, A, X, Y, PC.
#pragma once

#include <cstdint>

void Cpu12Bsr();
void Cpu12JsrDir();
void Cpu12JsrExt();
void Cpu12JsrIdx();
void Cpu12JmpExt();
void Cpu12JmpIdx();
void Cpu12Rts();
void Cpu12CallExt();
void Cpu12CallIdx();
void Cpu12Rtc();
void Cpu12Rti();
void Cpu12Swi();
// Page-2 opcodes $30-$39 and $40-$FF when the illegal-opcode trap is taken.
void Cpu12Trap();
void Cpu12Stop();
void Cpu12Wai();

// The CCR X rule of every write of CCR from data: X can be cleared, never set.
std::uint8_t Cpu12CcrFromData(std::uint8_t current, std::uint8_t data);

// The page register of call and rtc. A part whose record names a program page register
// (the MC68HC812A4's PPAGE at $0035) reaches it through the on-chip register handlers (a logged
// bus cycle); the other CPU12 parts have no register there that a banked call may touch ($0035
// is REFDV on the 9S12 parts), so they keep the page in a private byte of the CPU12 state,
// without a bus cycle.
std::uint8_t Cpu12ReadPageRegister();
void Cpu12WritePageRegister(std::uint8_t page);
