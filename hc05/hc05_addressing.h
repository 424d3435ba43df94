// The 6805's own indexed-address steps (each ends with a null cycle at $1FFF). The direct,
// extended, bit-direct and indexed steps without null cycle are shared with the 6808
// (engine/alu.h, engine/alu_hc05_hc08.h), and so are the branches (engine/hc05_hc08_flow.h).
#pragma once

#include <cstdint>

// base: the index, H:X (which is X on the 6805). Each sets EAR and the operand text.
void Hc05AddressIndexed(std::uint32_t base);    // null cycle; "0,X"
void Hc05AddressIndexed8(std::uint32_t base);   // offset, null cycle; "%d,X"
void Hc05AddressIndexed16(std::uint32_t base);  // offset high, low, null cycle; "%d,X"


// The operand forms of the executors, for the mode-generic steps below.
enum class Hc05Mode { kImm, kDir, kExt, kIx, kIx1, kIx2 };
// The addressing step of a memory mode (not kImm).
void Hc05Address(Hc05Mode mode);
