// The CPU12 trace kept as a compact record at the step and formatted later reads exactly as the
// line the log showed at the step, for every opcode.
#include <gtest/gtest.h>

#include <memory>

#include "tests/cpu12/support/cpu12_machine.h"
#include "tests/engine/support/trace_record_check.h"

namespace {

TEST(Cpu12TraceRecordTest, RecordFormattedLaterReadsAsTheLoggedLine) {
  benchtest::ExpectTraceRecordsReadAsLogged(
      [] { return std::make_unique<cpu12test::Cpu12Machine>(); }, cpu12test::kCodeAddress, {0x18},
      {0x12, 0x34, 0x56, 0x78});
}

}  // namespace
