/*
 * Holds the pop-up menus' item tables and builds a menu from one of them. BuildPopupMenu looks the
 * table up by resource id, binds its items to a chain of command targets and sets their states
 * before handing the menu over.
 */
#include "app/popup_menus.h"

#include <QMenu>
#include <QWidget>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "platform/command_ids.h"

namespace {
using platform::kSeparator;
using platform::MenuItemSpec;

// An ampersand marks the access key, and the text after a tab is displayed as the shortcut.
constexpr MenuItemSpec kEditorPopup[] = {
    {"Op code help", cmd::kOpcodeHelp},
    {"Operand help", cmd::kOperandHelp},
    kSeparator,
    {"Cu&t", cmd::kEditCut},
    {"&Copy", cmd::kEditCopy},
    {"&Paste", cmd::kEditPaste},
    kSeparator,
    {"Run to &Cursor\tAlt+1", cmd::kRunToCursor},
    {"Brea&k at Cursor\tAlt+5", cmd::kBreakAtCursor},
    {"&Set PC to here", cmd::kSetPcHere},
    kSeparator,
    {"Insert Date\tCtrl+D", cmd::kInsertDate},
    {"Insert &New Object...", cmd::kOleInsertNew},
    {"Co&mmment Line(s)\tAlt+C", cmd::kCommentLines},
    {"&Uncomment Line(s)\tAlt+Shft+C", cmd::kUncommentLines},
};
constexpr MenuItemSpec kFormPopup[] = {
    {"Cu&t", cmd::kEditCut},        {"&Copy", cmd::kEditCopy},
    {"&Paste", cmd::kEditPaste},    kSeparator,
    {"&Help", cmd::kFormPopupHelp},
};
constexpr MenuItemSpec kStackPopup[] = {
    {"Cu&t", cmd::kEditCut},
    {"&Copy", cmd::kEditCopy},
    {"&Paste", cmd::kEditPaste},
};

}  // namespace

std::span<const MenuItemSpec> PopupMenuTable(unsigned resourceId) {
  switch (resourceId) {
    case kIdrEditorPopup:
      return kEditorPopup;
    case kIdrFormPopup:
      return kFormPopup;
    case kIdrStackPopup:
      return kStackPopup;
    default:
      // An unknown id gives an empty table, and BuildPopupMenu then returns a menu without items.
      return {};
  }
}

std::unique_ptr<QMenu> BuildPopupMenu(QWidget* owner, unsigned resourceId,
                                      std::vector<platform::CommandTarget*> first) {
  // The menu has both a unique_ptr and a Qt parent, so it must be released before its owner is
  // destroyed, or it would be deleted twice.
  auto menu = std::make_unique<QMenu>(owner);
  // The lambda keeps a copy of the given targets and asks for the main window's chain when it is
  // called. Without an application or main window, the given targets stand alone.
  auto chain = [first] {
    std::vector<platform::CommandTarget*> targets = first;
    if (CMurgoApp* app = TheApp())
      if (CMainFrame* frame = app->MainFrame())
        for (platform::CommandTarget* target : frame->CommandChain()) targets.push_back(target);
    return targets;
  };
  auto* binder = new platform::CommandBinder(chain, menu.get());
  binder->SetPrompts(CommandPrompts());
  for (const MenuItemSpec& item : PopupMenuTable(resourceId)) {
    // Id 0 marks a separator.
    if (item.id == 0) {
      menu->addSeparator();
    } else {
      menu->addAction(binder->MakeAction(menu.get(), item.text, item.id));
    }
  }
  // Must follow the loop, so that every action exists when the states are set.
  binder->UpdateMenu(menu.get());
  return menu;
}

QPoint PopupPosition(QWidget* window, const QPoint& globalMouse, bool fromKeyboard) {
  // For a window whose corner is at (100, 200) on the screen, the keyboard position is (105, 205).
  return fromKeyboard ? window->mapToGlobal(QPoint(5, 5)) : globalMouse;
}
