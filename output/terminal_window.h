// The terminal window of a run without the I/O-device window (the headless driver), and the edit
// a received backspace makes in a terminal (the window output's and murgo-headless's).
#pragma once

#include <cstdint>

namespace platform {
class Document;
class RichTextControl;
}  // namespace platform

// Shows doc's first view as the terminal window (a null doc shows none) and wires the terminal to
// the first SCI of the selected derivative (WireTerminalToSci in engine/sci.h). Returns 0 when
// the derivative has no SCI (nothing is then attached).
std::uint32_t AttachTerminalToSci(platform::Document* doc);
// Undoes it: pins detached, no terminal rate, the window unregistered.
void DetachTerminalFromSci();

// A backspace received by a terminal: the character before the caret goes (the selection with it).
void EraseCharacterBeforeCaret(platform::RichTextControl& terminal);
