// How the front end reaches the board outside the microcomputer document (typed values, the run
// loop's board times): through the link that the open document drives.
#pragma once

#include "app/board_link_port.h"

// The open microcomputer document's board link; null when no microcomputer document is open.
BoardLinkPort* OpenBoardLink();

// After a failed board operation: when the board gave no answer, says so in red with the port
// it was expected on, before the caller's own failure line.
void LogBoardNoAnswer(const BoardLinkPort& board);
// The run on the board ends because the board does not answer: one red line with the port.
void LogBoardRunStopped(const BoardLinkPort& board);
