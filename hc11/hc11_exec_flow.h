// 6811 executors that change the flow of the program or take long: the relative branches,
// bsr, jmp, jsr, rts, rti, swi, the illegal-opcode trap, wai, test and stop, mul, idiv, fdiv.
//
// Interrupt frame (swi, the trap, wai and the engine's interrupt entry alike): PC, Y, X, A, B,
// CCR pushed downward from SP; SP ends nine lower.
#pragma once

#include <cstdint>

// The body of every relative branch: offset, null cycle, 3 cycles, PC = target when taken.
void Hc11Branch(std::uint32_t taken);
void Hc11Bra();
void Hc11Brn();
void Hc11Bhi();
void Hc11Bls();
void Hc11Bcc();
void Hc11Bcs();
void Hc11Bne();
void Hc11Beq();
void Hc11Bvc();
void Hc11Bvs();
void Hc11Bpl();
void Hc11Bmi();
void Hc11Bge();
void Hc11Blt();
void Hc11Bgt();
void Hc11Ble();
void Hc11Bsr();
void Hc11JmpExt();
void Hc11JmpIndX();
void Hc11JmpIndY();
void Hc11JsrDir();
void Hc11JsrExt();
void Hc11JsrIndX();
void Hc11JsrIndY();
void Hc11Rts();
void Hc11Rti();
void Hc11Swi();
// Installed in every empty slot of the four pages when illegal opcodes trap; vector $FFF8.
void Hc11IllegalOpcode();
void Hc11Wai();
// test ($00) and stop ($CF).
void Hc11Stop();
void Hc11Mul();
void Hc11Idiv();
void Hc11Fdiv();
