// The 6808's own addressing steps (stack-pointer offsets) and its relative branch. The direct,
// extended, indexed and bit-direct steps are shared with the 6805 (engine/alu.h,
// engine/alu_hc05_hc08.h); none of the 6808's steps spends a null cycle.
#pragma once

#include <cstdint>

// One operand fetch of the unsigned offset; EAR = sp + offset; operand "%d,SP".
void Hc08AddressStack8(std::uint32_t sp);
// Two operand fetches, high byte first; offsets above 50000 shown as offset - 65536.
void Hc08AddressStack16(std::uint32_t sp);

// Offset fetch, null cycle, operand "$%04X" of the target, then 3 cycles; PC = target when
// taken. Its callers charge nothing for the branch.
void Hc08Branch(bool taken);
