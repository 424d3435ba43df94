#include "platform/save_file.h"

#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace platform {

bool SaveFileOrSay(const std::string& path, std::string_view bytes, const std::string& kind) {
  std::string error;
  if (WriteFileAtomically(path, bytes, &error)) return true;
  ShowMessageBox("Cannot save the " + kind + " file " + path + ".\n" + error,
                 kMbOk | kMbIconExclamation);
  return false;
}

}  // namespace platform
