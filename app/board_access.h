// The board link that the microcomputer document and typed values use in real 9S12 mode: the
// application's, or one that a test put in its place.
#pragma once

#include "app/board_link_port.h"

BoardLinkPort& GetBoardLink();
// Replaces the application's link (null: back to it); returns the one it replaces.
BoardLinkPort* SetBoardLinkOverride(BoardLinkPort* link);
