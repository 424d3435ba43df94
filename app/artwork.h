// The program's pictures, drawn at run time: the splash bitmap, the About box pictures and the
// toolbar icons.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap SplashBitmap();
QPixmap ChipPicture(int size);
QPixmap BoardPicture(int size);
QIcon ToolbarIcon(unsigned commandId);
QIcon ProgramIcon();
