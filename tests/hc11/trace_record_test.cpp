// The 6811 trace kept as a compact record at the step and formatted later reads exactly as the
// line the log showed at the step, for every opcode.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/support/trace_record_check.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

TEST(Hc11TraceRecordTest, RecordFormattedLaterReadsAsTheLoggedLine) {
  benchtest::ExpectTraceRecordsReadAsLogged(
      [] { return std::make_unique<hc11test::Hc11Machine>(); }, hc11test::kCodeAddress,
      {0x18, 0x1A, 0xCD}, {0x12, 0x34, 0x56, 0x78});
}

}  // namespace
