#include "hc11/hc11_register_maps.h"

#include "engine/memory.h"

void Hc11MapRegisters() { InitIoHandlers(); }
void Hc11MapRegistersE2() { Hc11MapRegisters(); }
void Hc11MapRegistersA1() { InitIoHandlers(); }
void Hc11MapRegistersExpanded() { InitIoHandlers(); }
void Hc11MapRegistersD3() { InitIoHandlers(); }
void Hc11MapRegistersD3Expanded() { InitIoHandlers(); }
void Hc11MapRegistersE0() { InitIoHandlers(); }
