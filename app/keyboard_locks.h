// The Caps Lock and Num Lock panes of the status bar. The state comes from the keyboard's
// indicators where the desktop tells it (X11); elsewhere (Wayland, offscreen) it is unknown and
// the panes stay empty.
#pragma once

#include <optional>
#include <string>

struct KeyboardLocks {
  bool capsLock = false;
  bool numLock = false;
};

// The indicators of the keyboard; none when the platform cannot say.
std::optional<KeyboardLocks> ReadKeyboardLocks();

// The pane's text: "CAP" (caps pane) or "NUM" while the lock is on, else empty.
std::string LockPaneText(const KeyboardLocks& locks, bool capsPane);
