// CPU12 executors of the unsigned minimum and maximum instructions, the table look-up and
// interpolation instructions tbl and etbl, and the fuzzy-logic instructions mem, rev, revw and
// wav. wav runs to its end in one step (it is never interrupted), so wavr ($3C) has no executor.
#pragma once

#include <cstdint>

void Cpu12MaxaIdx();
void Cpu12MinaIdx();
void Cpu12EmaxdIdx();
void Cpu12EmindIdx();
void Cpu12MaxmIdx();
void Cpu12MinmIdx();
void Cpu12EmaxmIdx();
void Cpu12EminmIdx();
void Cpu12TblIdx();
void Cpu12EtblIdx();
void Cpu12Mem();
void Cpu12Rev();
void Cpu12Revw();
void Cpu12Wav();

// y1 + floor((y2 - y1) x fraction / 256), kept to the width of the mask (tbl $FF, etbl $FFFF).
std::uint32_t Cpu12Interpolate(std::uint32_t y1, std::uint32_t y2, std::uint8_t fraction,
                               std::uint32_t mask);

// The grade of membership of an input in a trapezoid (points p1, p2, slopes s1, s2; a slope of 0
// is a vertical side).
std::uint8_t Cpu12MembershipGrade(std::uint8_t input, std::uint8_t p1, std::uint8_t p2,
                                  std::uint8_t s1, std::uint8_t s2);
