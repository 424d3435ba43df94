#include "assembler/operand_fields.h"

#include <algorithm>

#include "assembler/murgo_doc.h"

namespace {

// Collects one field from i up to a comma outside single quotes; returns the index it
// stopped at.
std::size_t CollectField(const std::string& operand, std::size_t i, std::string& field) {
  const std::size_t start = i;
  if (start >= operand.size()) {
    field.clear();
    return i;
  }
  bool quoted = false;
  while (i < operand.size() && !(operand[i] == ',' && !quoted)) {
    if (operand[i] == '\'') quoted = !quoted;
    ++i;
  }
  field.assign(operand, start, i - start);
  return i;
}

}  // namespace

void CMurgoDoc::SplitOperandFields(const std::string& operand, OperandFieldSpans& spans,
                                   OperandFields& fields) {
  fields[kOperandFieldCount - 1].clear();
  std::size_t i = 0;
  for (std::size_t k = 0; k + 1 < kOperandFieldCount; ++k) {
    spans[k].start = static_cast<std::uint32_t>(i);
    i = CollectField(operand, i, fields[k]);
    spans[k].end = static_cast<std::uint32_t>(i);
    ++i;  // past the comma (or past the end)
  }
  // The last field takes the rest, commas and quotes included.
  OperandFieldSpan& last = spans[kOperandFieldCount - 1];
  last.start = static_cast<std::uint32_t>(i);
  if (i < operand.size()) fields[kOperandFieldCount - 1] = operand.substr(i);
  last.end = static_cast<std::uint32_t>(std::max(i, operand.size()));
}
