// The trace text of the executing instruction: its mnemonic and its operand, written by the
// executors and addressing routines of every family and printed by the step as the trace line.
//
// Both texts are compact records (engine/trace_text_record.h): the setters store numbers as
// they are, and the characters are made only when the trace line is shown or logged. While no
// one can read them (TraceTextState::wanted) the setters store nothing. Neither text has a
// length limit tied to the 10-character names of the opcode table.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/trace_text_record.h"

void SetMnemonicText(std::string_view text);
// The same for a short text, inline.
inline void SetShortMnemonicText(const TraceText::Short& text);
// For mnemonics that carry a value, such as "movb #$05,".
void SetMnemonicText(const TraceText& text);
TraceText GetMnemonicText();

// OperandText = text + "\n". An empty text leaves the newline alone.
inline void SetOperandText(std::string_view text);
void SetOperandText(const TraceText& text);
// SetOperandText(text) and AppendBranchTarget(target) for a short text of at least one
// character, inline.
inline void SetShortOperandAndBranchTarget(const TraceText::Short& text, std::int32_t target);
// The same as SetOperandText; used where later calls extend the operand.
void BeginOperandText(std::string_view text);
// Inserts text before the final newline (or, on an empty operand, sets text + "\n").
void AppendOperandText(std::string_view text);
void AppendOperandText(const TraceText& text);
// A copy of the operand, newline included; GetOperandText().WithoutFinalNewline() gives the
// part that a move keeps while it builds its second operand.
TraceText GetOperandText();

// Formatters that replace the operand (the comment gives the text before the newline). They
// run on every step whether or not a trace is shown, so they store the number and its form
// and nothing is formatted (engine/trace_text_record.h).
inline void SetOperandImm8(std::int32_t value);         // "#$%02X"
inline void SetOperandImm16(std::int32_t value);        // "#$%04X"
inline void SetOperandImmDecimal(std::int32_t value);   // "#%d"
inline void SetOperandDecimal(std::int32_t value);      // "%d"
inline void SetOperandAddr8(std::int32_t value);        // "$%02X" of value & $FF
inline void SetOperandAddr16(std::int32_t value);       // "$%04X"
inline void SetOperandIndexedX(std::int32_t offset);    // "%d,X"
inline void SetOperandIndexedY(std::int32_t offset);    // "%d,Y"
inline void SetOperandIndexedSP(std::int32_t offset);   // "%d,SP"
inline void SetOperandIndexedPC(std::int32_t offset);   // "%d,PC"
inline void SetOperandIndirectX(std::int32_t offset);   // "[%d,X]"
inline void SetOperandIndirectY(std::int32_t offset);   // "[%d,Y]"
inline void SetOperandIndirectSP(std::int32_t offset);  // "[%d,SP]"
inline void SetOperandIndirectPC(std::int32_t offset);  // "[%d,PC]"
// step >= 1: "%d,+X" of step; step <= 0: "%d,-X" of -step (and likewise below).
inline void SetOperandPreIncDecX(std::int32_t step);
inline void SetOperandPostIncDecX(std::int32_t step);   // "%d,X+" / "%d,X-"
inline void SetOperandPreIncDecY(std::int32_t step);    // "%d,+Y" / "%d,-Y"
inline void SetOperandPostIncDecY(std::int32_t step);   // "%d,Y+" / "%d,Y-"
inline void SetOperandPreIncDecSP(std::int32_t step);   // "%d,+SP" / "%d,-SP"
inline void SetOperandPostIncDecSP(std::int32_t step);  // "%d,SP+" / "%d,SP-"

// Formatters that extend the operand before its newline.
inline void AppendOperandImm8(std::int32_t value);   // ",#$%02X" (bit mask)
inline void AppendOperandAddr8(std::int32_t value);  // ",$%02X" (direct address after a bit number)
inline void AppendOperandPage(std::int32_t value);   // ",$%02X" (page byte of call)
inline void AppendOperandAddr16(std::int32_t value);  // ",$%04X" (destination of a move)
inline void AppendBranchTarget(std::int32_t target);  // ",$%04X"

// --- The setters, inline: an executor's trace costs a few stores.

namespace trace_text {

// Operand texts other than the newline alone.
void SetOperandLiteral(std::string_view text);

[[gnu::always_inline]] inline bool Wanted() { return Engine().traceText.wanted; }

[[gnu::always_inline]] inline TraceText& Operand() { return Engine().traceText.operand; }

[[gnu::always_inline]] inline void SetNumber(TraceNumber form, std::int32_t value) {
  if (Wanted()) Operand().AssignNumberLine(form, value);
}

// The increment forms print the step, the decrement forms (step <= 0) its negation.
[[gnu::always_inline]] inline void SetStep(TraceNumber increment, TraceNumber decrement,
                                           std::int32_t step) {
  SetNumber(step >= 1 ? increment : decrement, step);
}

[[gnu::always_inline]] inline void InsertNumber(TraceNumber form, std::int32_t value) {
  if (Wanted()) Operand().InsertNumberBeforeNewline(form, value);
}

}  // namespace trace_text

inline void SetShortMnemonicText(const TraceText::Short& text) {
  if (trace_text::Wanted()) Engine().traceText.mnemonic.AssignShort(text, false);
}

inline void SetShortOperandAndBranchTarget(const TraceText::Short& text, std::int32_t target) {
  if (!trace_text::Wanted()) return;
  trace_text::Operand().AssignShortNumberLine(text, TraceNumber::kCommaHex4, target);
}

inline void SetOperandText(std::string_view text) {
  if (!trace_text::Wanted()) return;
  if (text.empty()) {
    trace_text::Operand().AssignNewline();
  } else {
    trace_text::SetOperandLiteral(text);
  }
}

inline void SetOperandImm8(std::int32_t value) { trace_text::SetNumber(TraceNumber::kImm8, value); }
inline void SetOperandImm16(std::int32_t value) {
  trace_text::SetNumber(TraceNumber::kImm16, value);
}
inline void SetOperandImmDecimal(std::int32_t value) {
  trace_text::SetNumber(TraceNumber::kImmDecimal, value);
}
inline void SetOperandDecimal(std::int32_t value) {
  trace_text::SetNumber(TraceNumber::kDecimal, value);
}
inline void SetOperandAddr8(std::int32_t value) {
  trace_text::SetNumber(TraceNumber::kAddr8, value & 0xFF);
}
inline void SetOperandAddr16(std::int32_t value) {
  trace_text::SetNumber(TraceNumber::kAddr16, value);
}
inline void SetOperandIndexedX(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndexedX, offset);
}
inline void SetOperandIndexedY(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndexedY, offset);
}
inline void SetOperandIndexedSP(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndexedSP, offset);
}
inline void SetOperandIndexedPC(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndexedPC, offset);
}
inline void SetOperandIndirectX(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndirectX, offset);
}
inline void SetOperandIndirectY(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndirectY, offset);
}
inline void SetOperandIndirectSP(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndirectSP, offset);
}
inline void SetOperandIndirectPC(std::int32_t offset) {
  trace_text::SetNumber(TraceNumber::kIndirectPC, offset);
}

inline void SetOperandPreIncDecX(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPreIncX, TraceNumber::kPreDecX, step);
}
inline void SetOperandPostIncDecX(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPostIncX, TraceNumber::kPostDecX, step);
}
inline void SetOperandPreIncDecY(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPreIncY, TraceNumber::kPreDecY, step);
}
inline void SetOperandPostIncDecY(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPostIncY, TraceNumber::kPostDecY, step);
}
inline void SetOperandPreIncDecSP(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPreIncSP, TraceNumber::kPreDecSP, step);
}
inline void SetOperandPostIncDecSP(std::int32_t step) {
  trace_text::SetStep(TraceNumber::kPostIncSP, TraceNumber::kPostDecSP, step);
}

inline void AppendOperandImm8(std::int32_t value) {
  trace_text::InsertNumber(TraceNumber::kCommaImm8, value);
}
inline void AppendOperandAddr8(std::int32_t value) {
  trace_text::InsertNumber(TraceNumber::kCommaHex2, value);
}
inline void AppendOperandPage(std::int32_t value) {
  trace_text::InsertNumber(TraceNumber::kCommaHex2, value);
}
inline void AppendOperandAddr16(std::int32_t value) {
  trace_text::InsertNumber(TraceNumber::kCommaHex4, value);
}
inline void AppendBranchTarget(std::int32_t target) {
  trace_text::InsertNumber(TraceNumber::kCommaHex4, target);
}
