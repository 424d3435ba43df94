// libFuzzer target of the expression evaluator and the value lists: any text either gives a
// value or fails with a short error text, and the error texts stay within their bound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assembler/asm_errors.h"
#include "assembler/assembler_state.h"
#include "assembler/expression.h"
#include "assembler/symbol_table.h"
#include "engine/engine_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetEngineState();
  ResetAssemblerState();
  DefineSymbol("ten", 10);
  DefineSymbol("a", 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::uint32_t wide : {0u, 1u}) {
    std::int32_t value = 0;
    const std::uint32_t ok = EvaluateExpression(text, value, wide);
    if (ok != (GetAsmErrorLength() == 0 ? 1u : 0u)) std::abort();
    if (GetAsmErrorText().size() > kMaxErrorText || GetAsmErrorDetail().size() > kMaxErrorText)
      std::abort();
  }
  std::array<std::int32_t, kMaxListValues> values{};
  std::uint32_t count = 0;
  if (ParseValueList(text, count, values) && count > kMaxListValues) std::abort();
  return 0;
}
