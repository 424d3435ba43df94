// The 6808 trace kept as a compact record at the step and formatted later reads exactly as the
// line the log showed at the step, for every opcode.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/support/trace_record_check.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

TEST(Hc08TraceRecordTest, RecordFormattedLaterReadsAsTheLoggedLine) {
  benchtest::ExpectTraceRecordsReadAsLogged(
      [] { return std::make_unique<hc08test::Hc08Machine>(); }, 0x1000, {0x9E},
      {0x12, 0x34, 0x56, 0x78});
}

}  // namespace
