// The trace text of the executing instruction: its mnemonic and its operand, written by the
// executors and addressing routines of every family and printed by the step as the trace line.
//
// Both texts are compact records (engine/trace_text_record.h): the setters store numbers as
// they are, and the characters are made only when the trace line is shown or logged. Neither
// text has a length limit tied to the 10-character names of the opcode table.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/trace_text_record.h"

void SetMnemonicText(std::string_view text);
// For mnemonics that carry a value, such as "movb #$05,".
void SetMnemonicText(const TraceText& text);
TraceText GetMnemonicText();

// OperandText = text + "\n". An empty text leaves the newline alone.
void SetOperandText(std::string_view text);
void SetOperandText(const TraceText& text);
// The same as SetOperandText; used where later calls extend the operand.
void BeginOperandText(std::string_view text);
// Inserts text before the final newline (or, on an empty operand, sets text + "\n").
void AppendOperandText(std::string_view text);
void AppendOperandText(const TraceText& text);
// A copy of the operand, newline included; GetOperandText().WithoutFinalNewline() gives the
// part that a move keeps while it builds its second operand.
TraceText GetOperandText();

// Formatters that replace the operand (the comment gives the text before the newline).
void SetOperandImm8(std::int32_t value);         // "#$%02X"
void SetOperandImm16(std::int32_t value);        // "#$%04X"
void SetOperandImmDecimal(std::int32_t value);   // "#%d"
void SetOperandDecimal(std::int32_t value);      // "%d"
void SetOperandAddr8(std::int32_t value);        // "$%02X" of value & $FF
void SetOperandAddr16(std::int32_t value);       // "$%04X"
void SetOperandIndexedX(std::int32_t offset);    // "%d,X"
void SetOperandIndexedY(std::int32_t offset);    // "%d,Y"
void SetOperandIndexedSP(std::int32_t offset);   // "%d,SP"
void SetOperandIndexedPC(std::int32_t offset);   // "%d,PC"
void SetOperandIndirectX(std::int32_t offset);   // "[%d,X]"
void SetOperandIndirectY(std::int32_t offset);   // "[%d,Y]"
void SetOperandIndirectSP(std::int32_t offset);  // "[%d,SP]"
void SetOperandIndirectPC(std::int32_t offset);  // "[%d,PC]"
// step >= 1: "%d,+X" of step; step <= 0: "%d,-X" of -step (and likewise below).
void SetOperandPreIncDecX(std::int32_t step);
void SetOperandPostIncDecX(std::int32_t step);   // "%d,X+" / "%d,X-"
void SetOperandPreIncDecY(std::int32_t step);    // "%d,+Y" / "%d,-Y"
void SetOperandPostIncDecY(std::int32_t step);   // "%d,Y+" / "%d,Y-"
void SetOperandPreIncDecSP(std::int32_t step);   // "%d,+SP" / "%d,-SP"
void SetOperandPostIncDecSP(std::int32_t step);  // "%d,SP+" / "%d,SP-"

// Formatters that extend the operand before its newline.
void AppendOperandImm8(std::int32_t value);    // ",#$%02X" (bit mask)
void AppendOperandAddr8(std::int32_t value);   // ",$%02X" (direct address after a bit number)
void AppendOperandPage(std::int32_t value);    // ",$%02X" (page byte of call)
void AppendOperandAddr16(std::int32_t value);  // ",$%04X" (destination of a move)
void AppendBranchTarget(std::int32_t target);  // ",$%04X"
