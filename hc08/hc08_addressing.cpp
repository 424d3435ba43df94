/*
 * Forms stack-pointer operand addresses through the shared offset templates, with
 * SetOperandIndexedSP writing the operand text.
 */
#include "hc08/hc08_addressing.h"

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/offset_addressing.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

void Hc08AddressStack8(std::uint32_t sp) { AddressOffset8<SetOperandIndexedSP>(sp); }

void Hc08AddressStack16(std::uint32_t sp) { AddressOffset16<SetOperandIndexedSP>(sp); }
