// The list of document windows at the end of the Window menu, as the document framework keeps
// it: a separator, then "&1 title" to "&9 title" in the order the windows were opened, the
// active one checked, and "&More Windows..." when there are more. Choosing one brings the window
// back (shown when hidden, restored when minimised, moved into the area when outside it) and
// makes it the active window, so that a covered or hidden window can always be found.
#pragma once

#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace platform {

inline constexpr int kListedWindows = 9;
inline constexpr const char* kMoreWindowsText = "&More Windows...";

// Replaces the list at the end of the Window menu with the area's windows as they are now.
void RefreshWindowList(QMenu* windowMenu, QMdiArea* area);
// What choosing a window in the list does.
void ActivateDocumentWindow(QMdiArea* area, QMdiSubWindow* window);
// "&More Windows...": every window's title in a list; the chosen one is activated.
void ChooseDocumentWindow(QMdiArea* area);

}  // namespace platform
