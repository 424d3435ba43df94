// The 6805 trace kept as a compact record at the step and formatted later reads exactly as the
// line the log showed at the step, for every opcode.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/support/trace_record_check.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

TEST(Hc05TraceRecordTest, RecordFormattedLaterReadsAsTheLoggedLine) {
  benchtest::ExpectTraceRecordsReadAsLogged(
      [] { return std::make_unique<hc05test::Hc05Machine>(); }, hc05test::kCodeAddress, {},
      {0x12, 0x34, 0x56, 0x78});
}

}  // namespace
