// The six 6811 register maps: each gives every address of the register block the default pair
// (fixed by HaltOnUnimplementedIo now) and then installs its registers' handler pairs.
#pragma once

#include "engine/derivative_record.h"

void Hc11MapRegisters();            // $1000 block: MC68HC711E9
void Hc11MapRegistersE2();          // the same map for the MC68HC811E2
void Hc11MapRegistersA1();          // $1000 block, PORTA and PACTL without DDRA3
void Hc11MapRegistersExpanded();    // $1000 block without the single-chip ports B and C
void Hc11MapRegistersD3();          // $0000 block, no PORTE, no A/D
void Hc11MapRegistersD3Expanded();  // the D3 map without the single-chip ports B and C
void Hc11MapRegistersE0();          // $0000 block without ports B and C, with PORTE and A/D

using Hc11RegisterMapInstaller = void (*)();
// The map that a record names; for a map of another family, InitIoHandlers alone (the default
// pair everywhere).
Hc11RegisterMapInstaller Hc11RegisterMap(RegisterMapId id);
