/*
 * Hands freed heap memory back to the system, at once or through one shared single-shot timer that
 * a new request restarts.
 */
#include "platform/free_memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void ReturnFreeMemoryLater(std::chrono::milliseconds delay) {
  // A QPointer becomes null when the application deletes its child timer, so a later call makes a
  // new one.
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
      ReturnFreeMemory();
      return;
    }
    timer = new QTimer(application);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] { ReturnFreeMemory(); });
  }
  timer->start(delay);
}

}  // namespace platform
