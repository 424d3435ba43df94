// How the front end reaches the board outside the microcomputer document (typed values, the run
// loop's board times): through the link that the open document drives.
#pragma once

#include "app/board_link_port.h"

// The open microcomputer document's board link; null when no microcomputer document is open.
BoardLinkPort* OpenBoardLink();
