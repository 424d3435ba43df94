/*
 * Puts a message box around the atomic write and, for a document, asks about the file on disk
 * before writing and records the bytes afterwards.
 */
#include "platform/save_file.h"

#include "platform/atomic_file.h"
#include "platform/file_document.h"
#include "platform/message_box.h"

namespace platform {

bool SaveFileOrSay(const std::string& path, std::string_view bytes, const std::string& kind) {
  std::string error;
  if (WriteFileAtomically(path, bytes, &error)) return true;
  ShowMessageBox("Cannot save the " + kind + " file " + path + ".\n" + error,
                 kMbOk | kMbIconExclamation);
  return false;
}

bool SaveFileOrSay(FileDocument& doc, const std::string& path, std::string_view bytes,
                   const std::string& kind) {
  if (!doc.DiskFiles().MayReplace(path) || !SaveFileOrSay(path, bytes, kind)) return false;
  // Reached only once the write has succeeded, so a failed save is never remembered as the file's
  // contents.
  doc.DiskFiles().Remember(path, bytes);
  return true;
}

}  // namespace platform
