#include "engine/trace_text.h"

#include "engine/engine_state.h"

namespace {

TraceText& Mnemonic() { return Engine().traceText.mnemonic; }
TraceText& Operand() { return Engine().traceText.operand; }

}  // namespace

void SetMnemonicText(std::string_view text) {
  if (trace_text::Wanted()) Mnemonic().Assign(text);
}
void SetMnemonicText(const TraceText& text) {
  if (trace_text::Wanted()) Mnemonic() = text;
}
TraceText GetMnemonicText() { return Mnemonic(); }

void trace_text::SetOperandLiteral(std::string_view text) {
  if (!Wanted()) return;
  TraceText& operand = Operand();
  operand.Assign(text);
  operand.AppendNewline();
}

void SetOperandText(const TraceText& text) {
  if (!trace_text::Wanted()) return;
  TraceText& operand = Operand();
  if (&text != &operand) operand = text;
  operand.AppendNewline();
}

void BeginOperandText(std::string_view text) { SetOperandText(text); }

// An empty operand takes text + "\n"; otherwise the newline is dropped, text appended and the
// newline put back. Either way the result is the text followed by one newline.
void AppendOperandText(std::string_view text) {
  if (!trace_text::Wanted()) return;
  TraceText& operand = Operand();
  operand.DropLastChar();
  operand.Append(text);
  operand.AppendNewline();
}

void AppendOperandText(const TraceText& text) {
  if (!trace_text::Wanted()) return;
  const TraceText copy = text;  // text may be the operand itself
  TraceText& operand = Operand();
  operand.DropLastChar();
  operand.Append(copy);
  operand.AppendNewline();
}

TraceText GetOperandText() { return Operand(); }
