// A long run keeps its memory flat: after the first steps, ten times as many steps with the
// listing open, Follow PC and colouring by execution count on and the windows refreshed every
// 1000 steps leave the heap as it was. (A log window grows with what it shows, so none is open,
// as in murgo-headless.)
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "cpu12/cpu12_reset.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "tests/assembler/support/program_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer run time, which keeps the books of every allocation.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class RunMemoryTest : public ProgramTest {
 protected:
  void Steps(int count) {
    for (int i = 1; i <= count; ++i) {
      ExecuteInstruction();
      ASSERT_FALSE(HasSimError()) << GetSimError();
      ASSERT_FALSE(HasBreakMessage());
      if (i % 1000 == 0) FlushListingMarkers();
    }
  }
};

TEST_F(RunMemoryTest, TenTimesTheStepsTakeNoMoreMemory) {
  ASSERT_EQ(Assemble(ReadWholeFile(std::string(MURGO_TEST_DATA) + "/e2e/indexed_loop.asm")), 1);
  UnregisterLogView(nullptr);
  SetListingAddressColumn(1);
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  ResetSimulation();
  Cpu12Reset();
  MarkPcInListing(0);
  StartRun(0, -1);
  Steps(20000);
  const std::size_t before = HeapBytesInUse();
  Steps(200000);
  EXPECT_EQ(HeapBytesInUse(), before);
  StopRunning();
  // The run really went through the listing: the marker stands on a line of the loop.
  EXPECT_NE(Listing().find("\u00BB"), std::string::npos);
}

}  // namespace
