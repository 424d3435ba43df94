#include "engine/trace_text.h"

#include "engine/engine_state.h"

namespace {

TraceText& Mnemonic() { return Engine().traceText.mnemonic; }
TraceText& Operand() { return Engine().traceText.operand; }

// OperandText = the number in its form + "\n".
void SetOperandNumber(TraceNumber form, std::int32_t value) {
  TraceText& operand = Operand();
  operand.Clear();
  operand.AppendNumber(form, value);
  operand.AppendNewline();
}

// Inserts the number before the final newline.
void AppendOperandNumber(TraceNumber form, std::int32_t value) {
  TraceText& operand = Operand();
  operand.DropLastChar();
  operand.AppendNumber(form, value);
  operand.AppendNewline();
}

// The increment forms print the step, the decrement forms (step <= 0) its negation.
void SetOperandStep(TraceNumber increment, TraceNumber decrement, std::int32_t step) {
  SetOperandNumber(step >= 1 ? increment : decrement, step);
}

}  // namespace

void SetMnemonicText(std::string_view text) { Mnemonic().Assign(text); }
void SetMnemonicText(const TraceText& text) { Mnemonic() = text; }
TraceText GetMnemonicText() { return Mnemonic(); }

void SetOperandText(std::string_view text) {
  TraceText& operand = Operand();
  operand.Assign(text);
  operand.AppendNewline();
}

void SetOperandText(const TraceText& text) {
  TraceText& operand = Operand();
  if (&text != &operand) operand = text;
  operand.AppendNewline();
}

void BeginOperandText(std::string_view text) { SetOperandText(text); }

// An empty operand takes text + "\n"; otherwise the newline is dropped, text appended and the
// newline put back. Either way the result is the text followed by one newline.
void AppendOperandText(std::string_view text) {
  TraceText& operand = Operand();
  operand.DropLastChar();
  operand.Append(text);
  operand.AppendNewline();
}

void AppendOperandText(const TraceText& text) {
  const TraceText copy = text;  // text may be the operand itself
  TraceText& operand = Operand();
  operand.DropLastChar();
  operand.Append(copy);
  operand.AppendNewline();
}

TraceText GetOperandText() { return Operand(); }

void SetOperandImm8(std::int32_t value) { SetOperandNumber(TraceNumber::kImm8, value); }
void SetOperandImm16(std::int32_t value) { SetOperandNumber(TraceNumber::kImm16, value); }
void SetOperandImmDecimal(std::int32_t value) { SetOperandNumber(TraceNumber::kImmDecimal, value); }
void SetOperandDecimal(std::int32_t value) { SetOperandNumber(TraceNumber::kDecimal, value); }
void SetOperandAddr8(std::int32_t value) { SetOperandNumber(TraceNumber::kAddr8, value & 0xFF); }
void SetOperandAddr16(std::int32_t value) { SetOperandNumber(TraceNumber::kAddr16, value); }
void SetOperandIndexedX(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndexedX, offset); }
void SetOperandIndexedY(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndexedY, offset); }
void SetOperandIndexedSP(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndexedSP, offset); }
void SetOperandIndexedPC(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndexedPC, offset); }
void SetOperandIndirectX(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndirectX, offset); }
void SetOperandIndirectY(std::int32_t offset) { SetOperandNumber(TraceNumber::kIndirectY, offset); }
void SetOperandIndirectSP(std::int32_t offset) {
  SetOperandNumber(TraceNumber::kIndirectSP, offset);
}
void SetOperandIndirectPC(std::int32_t offset) {
  SetOperandNumber(TraceNumber::kIndirectPC, offset);
}

void SetOperandPreIncDecX(std::int32_t step) {
  SetOperandStep(TraceNumber::kPreIncX, TraceNumber::kPreDecX, step);
}
void SetOperandPostIncDecX(std::int32_t step) {
  SetOperandStep(TraceNumber::kPostIncX, TraceNumber::kPostDecX, step);
}
void SetOperandPreIncDecY(std::int32_t step) {
  SetOperandStep(TraceNumber::kPreIncY, TraceNumber::kPreDecY, step);
}
void SetOperandPostIncDecY(std::int32_t step) {
  SetOperandStep(TraceNumber::kPostIncY, TraceNumber::kPostDecY, step);
}
void SetOperandPreIncDecSP(std::int32_t step) {
  SetOperandStep(TraceNumber::kPreIncSP, TraceNumber::kPreDecSP, step);
}
void SetOperandPostIncDecSP(std::int32_t step) {
  SetOperandStep(TraceNumber::kPostIncSP, TraceNumber::kPostDecSP, step);
}

void AppendOperandImm8(std::int32_t value) { AppendOperandNumber(TraceNumber::kCommaImm8, value); }
void AppendOperandAddr8(std::int32_t value) { AppendOperandNumber(TraceNumber::kCommaHex2, value); }
void AppendOperandPage(std::int32_t value) { AppendOperandNumber(TraceNumber::kCommaHex2, value); }
void AppendOperandAddr16(std::int32_t value) {
  AppendOperandNumber(TraceNumber::kCommaHex4, value);
}
void AppendBranchTarget(std::int32_t target) {
  AppendOperandNumber(TraceNumber::kCommaHex4, target);
}
