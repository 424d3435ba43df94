/*
 * Shows waits through Qt's stack of override cursors, where each set needs one restore.
 */
#include <QCursor>
#include <QGuiApplication>

#include "platform/wait_cursor.h"

namespace platform {
namespace {

class OverrideCursor : public WaitCursorService {
 public:
  void Begin() override {
    // The cast gives null without an application or with a console-only one, which has no cursor
    // to set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  void End() override {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
  }
};

}  // namespace

WaitCursorService* OverrideCursorService() {
  static OverrideCursor service;
  return &service;
}

}  // namespace platform
