// Keys typed into the terminal window in character mode that send a control character to the
// simulated serial port, as they arrive as characters on a desktop that translates them: a
// Ctrl+letter that is none of the program's shortcut keys, Enter, Tab, Backspace, Escape and
// Delete.
#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

// True when the key with these modifiers is one of the program's shortcut keys (its command
// runs instead).
bool IsShortcutKey(int key, Qt::KeyboardModifiers modifiers);

// The control character the key sends; none for a shortcut key and for every other key.
std::optional<std::uint8_t> TerminalControlByte(int key, Qt::KeyboardModifiers modifiers);
