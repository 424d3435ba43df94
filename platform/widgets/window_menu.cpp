#include "platform/widgets/window_menu.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "platform/widgets/new_type_dialog.h"

namespace platform {
namespace {

// Marks the actions that the list added, so that the next refresh takes them away again.
constexpr const char* kWindowListProperty = "murgoWindowList";

QAction* AddListAction(QMenu* menu, const QString& text) {
  auto* action = new QAction(text, menu);
  action->setProperty(kWindowListProperty, true);
  menu->addAction(action);
  return action;
}

// A title as a menu item shows it: an ampersand in the title is no access key.
QString MenuText(int number, const QString& title) {
  QString shown = title;
  shown.replace('&', "&&");
  return QString("&%1 %2").arg(number).arg(shown);
}

}  // namespace

void RefreshWindowList(QMenu* windowMenu, QMdiArea* area) {
  for (QAction* action : windowMenu->actions()) {
    if (!action->property(kWindowListProperty).toBool()) continue;
    windowMenu->removeAction(action);
    action->deleteLater();
  }
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  AddListAction(windowMenu, QString())->setSeparator(true);
  QMdiSubWindow* active = area->activeSubWindow();
  int number = 0;
  for (QMdiSubWindow* window : windows) {
    if (++number > kListedWindows) {
      QAction* more = AddListAction(windowMenu, kMoreWindowsText);
      QObject::connect(more, &QAction::triggered, area, [area] { ChooseDocumentWindow(area); });
      break;
    }
    QAction* action = AddListAction(windowMenu, MenuText(number, window->windowTitle()));
    // Only the active window's entry carries a mark.
    action->setCheckable(window == active);
    action->setChecked(window == active);
    QPointer<QMdiSubWindow> target(window);
    QObject::connect(action, &QAction::triggered, area, [area, target] {
      if (target) ActivateDocumentWindow(area, target);
    });
  }
}

void ActivateDocumentWindow(QMdiArea* area, QMdiSubWindow* window) {
  if (window->isMinimized()) {
    window->showNormal();
  } else if (window->isHidden()) {
    window->show();
  }
  // A window moved off the area (by dragging, or a smaller main window) comes back to its
  // top left corner.
  if (!window->isMaximized() && !area->viewport()->rect().intersects(window->geometry()))
    window->move(0, 0);
  area->setActiveSubWindow(window);
  window->raise();
}

void ChooseDocumentWindow(QMdiArea* area) {
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  QStringList titles;
  for (QMdiSubWindow* window : windows) titles << window->windowTitle();
  ChoiceListDialog dialog("Select Window", "&Select Window:", titles, area->window());
  const int active = static_cast<int>(windows.indexOf(area->activeSubWindow()));
  if (active >= 0) dialog.List()->setCurrentRow(active);
  if (dialog.exec() != QDialog::Accepted) return;
  const int chosen = dialog.Chosen();
  if (chosen >= 0 && chosen < windows.size()) ActivateDocumentWindow(area, windows[chosen]);
}

}  // namespace platform
