/*
 * Calls StopRunning only while idle, so repeated reports don't disturb a run.
 */
#include "board/board_run_flag.h"

#include "engine/execution.h"

void ReportBoardRunning() {
  if (!IsRunning()) StopRunning();
  SetRunning();
}
