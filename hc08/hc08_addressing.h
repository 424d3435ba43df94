// The 6808's own addressing steps (stack-pointer offsets). The direct, extended, indexed and
// bit-direct steps are shared with the 6805 (engine/alu.h, engine/alu_hc05_hc08.h), and so are
// the branches (engine/hc05_hc08_flow.h); none of the 6808's addressing steps spends a null
// cycle.
#pragma once

#include <cstdint>

// One operand fetch of the unsigned offset; EAR = sp + offset; operand "%d,SP".
void Hc08AddressStack8(std::uint32_t sp);
// Two operand fetches, high byte first; offsets above 50000 shown as offset - 65536.
void Hc08AddressStack16(std::uint32_t sp);
