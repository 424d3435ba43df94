// CPU12 memory-to-memory moves: movb and movw, six encodings each (page 2), one executor per
// pair of source and destination forms. No register but EAR changes and no condition code.
#pragma once

void Cpu12MovbImmExt();
void Cpu12MovbImmIdx();
void Cpu12MovbExtExt();
void Cpu12MovbExtIdx();
void Cpu12MovbIdxExt();
void Cpu12MovbIdxIdx();
void Cpu12MovwImmExt();
void Cpu12MovwImmIdx();
void Cpu12MovwExtExt();
void Cpu12MovwExtIdx();
void Cpu12MovwIdxExt();
void Cpu12MovwIdxIdx();
