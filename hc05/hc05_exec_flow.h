// The 6805's jumps, calls, returns, interrupts and stops, and its register and condition-code
// instructions.
#pragma once

#include <cstdint>

void Hc05JmpDir();
void Hc05JmpExt();
void Hc05JmpIx();
void Hc05JmpIx1();
void Hc05JmpIx2();
void Hc05JsrDir();
void Hc05JsrExt();
void Hc05JsrIx();
void Hc05JsrIx1();
void Hc05JsrIx2();
void Hc05Bsr();
void Hc05Rts();
void Hc05Rti();
void Hc05Swi();
void Hc05Stop();
void Hc05Wait();
void Hc05Mul();
void Hc05Rsp();
void Hc05Tax();
void Hc05Txa();
void Hc05Clc();
void Hc05Sec();
void Hc05Cli();
void Hc05Sei();
void Hc05Nop();

// The SWI vector of the selected part: two below its reset vector.
std::uint32_t Hc05SwiVector();
