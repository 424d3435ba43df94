// What the link tells the engine when the board says that its program runs.
#pragma once

// Sets the engine's running flag; when no run was in progress, the Step Out limit and the A Few
// countdown of an earlier run are dropped first, so that the run loop polls the board.
void ReportBoardRunning();
