// Line rates that termios has no constant for go through the driver's arbitrary-rate call.
// Kept apart because the kernel's termios2 header cannot meet <termios.h> in one file.
#pragma once

namespace platform {

// 0 on success, else the errno of the driver call.
int SetCustomLineRate(int fd, unsigned rate);
// The output rate the driver holds, or -1.
long GetCustomLineRate(int fd);

}  // namespace platform
