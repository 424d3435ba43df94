// How the program runs a dialog: modal, or through a hook that tests put in its place.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>

namespace platform {

template <class Dialog>
class DialogRunner {
 public:
  // True for OK.
  using Hook = std::function<bool(Dialog&)>;

  // Puts the hook in place of the modal run (an empty hook restores it); returns the previous.
  static Hook Set(Hook hook) {
    Hook previous = std::move(Current());
    Current() = std::move(hook);
    return previous;
  }

  static bool Run(Dialog& dialog) {
    if (Current()) return Current()(dialog);
    return dialog.exec() == QDialog::Accepted;
  }

 private:
  static Hook& Current() {
    static Hook hook;
    return hook;
  }
};

}  // namespace platform
