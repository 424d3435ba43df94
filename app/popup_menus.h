// The pop-up menus of the windows (resources 104 editor, 105 microcomputer form, 134 stack).
// Their items travel the same command chain as the menu bar's, so document and application
// commands show their state and work from them too.
#pragma once

#include <QPoint>
#include <memory>
#include <span>
#include <vector>

#include "platform/command_target.h"
#include "platform/widgets/command_tables.h"

class QMenu;
class QWidget;

inline constexpr unsigned kIdrEditorPopup = 104;
inline constexpr unsigned kIdrFormPopup = 105;
inline constexpr unsigned kIdrStackPopup = 134;

std::span<const platform::MenuItemSpec> PopupMenuTable(unsigned resourceId);

// The menu with every item's state set. A command goes first to the given targets (the window
// that was clicked and its document), then along the main window's chain.
std::unique_ptr<QMenu> BuildPopupMenu(QWidget* owner, unsigned resourceId,
                                      std::vector<platform::CommandTarget*> first);

// Where a pop-up menu opens: at the mouse, or, asked for from the keyboard, 5 pixels right of and
// below the window's top-left corner.
QPoint PopupPosition(QWidget* window, const QPoint& globalMouse, bool fromKeyboard);
