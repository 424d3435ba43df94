/*
 * Reads the Caps Lock and Num Lock indicators through X11 and turns them into pane texts.
 * ReadKeyboardLocks takes the display from Qt and hands it to IndicatorOn, which calls two X
 * functions looked up once at run time. A missing display, function or indicator gives nullopt, so
 * unknown is not mistaken for off.
 */
#include "app/keyboard_locks.h"

#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>

#include <QGuiApplication>

namespace {

#if QT_CONFIG(xcb)
// The few calls of the X library that read a named keyboard indicator, found at run time so
// that the program needs no X development files and runs where there is no X at all.
struct XIndicatorCalls {
  using InternAtom = unsigned long (*)(Display*, const char*, int);
  using GetNamedIndicator = int (*)(Display*, unsigned long, int*, int*, void*, int*);
  InternAtom internAtom = nullptr;
  GetNamedIndicator getNamedIndicator = nullptr;

  static const XIndicatorCalls& Get() {
    static const XIndicatorCalls calls = [] {
      XIndicatorCalls found;
      // The handle stays open because the stored pointers are valid only while the library is
      // loaded. A failed load leaves both null and is not tried again.
      if (void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
        found.internAtom = reinterpret_cast<InternAtom>(dlsym(library, "XInternAtom"));
        found.getNamedIndicator =
            reinterpret_cast<GetNamedIndicator>(dlsym(library, "XkbGetNamedIndicator"));
      }
      return found;
    }();
    return calls;
  }
};

std::optional<bool> IndicatorOn(Display* display, const char* name) {
  const XIndicatorCalls& x = XIndicatorCalls::Get();
  if (!x.internAtom || !x.getNamedIndicator) return std::nullopt;
  // The 0 lets X create a missing atom, so an unknown indicator name shows up in the next call's
  // result.
  const unsigned long atom = x.internAtom(display, name, 0);
  int index = 0;
  int state = 0;
  if (!atom || !x.getNamedIndicator(display, atom, &index, &state, nullptr, nullptr))
    return std::nullopt;
  return state != 0;
}
#endif

}  // namespace

std::optional<KeyboardLocks> ReadKeyboardLocks() {
#if QT_CONFIG(xcb)
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Qt returns null here when it runs on a platform other than X11.
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  const std::optional<bool> caps = IndicatorOn(display, "Caps Lock");
  const std::optional<bool> num = IndicatorOn(display, "Num Lock");
  // One unreadable indicator makes the whole result unknown.
  if (!caps || !num) return std::nullopt;
  return KeyboardLocks{*caps, *num};
#else
  return std::nullopt;
#endif
}

std::string LockPaneText(const KeyboardLocks& locks, bool capsPane) {
  if (capsPane) return locks.capsLock ? "CAP" : "";
  return locks.numLock ? "NUM" : "";
}
