#include <QTextDocument>
#include <utility>

#include "app/program_files.h"
#include "platform/atomic_file.h"
#include "platform/program_text.h"
#include "platform/read_file.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

bool LoadProgramText(const std::string& path, bool rich, QTextDocument& document,
                     std::string& error, std::string* read) {
  std::string data;
  std::string reason;
  if (!platform::ReadFileWithin(path, platform::kProgramFileLimit, data, reason)) {
    error = "Cannot open " + path + ".\n" + reason;
    return false;
  }
  const bool undo = document.isUndoRedoEnabled();
  if (rich && platform::LooksLikeRtf(data)) {
    platform::ReadRtf(data, document);
  } else {
    document.setPlainText(platform::FromProgramFile(data));
  }
  document.setUndoRedoEnabled(false);
  document.setUndoRedoEnabled(undo);
  document.setModified(false);
  if (read != nullptr) *read = std::move(data);
  return true;
}

bool SaveProgramText(const std::string& path, bool rich, const QTextDocument& document,
                     std::string* error, std::string* written) {
  std::string bytes =
      rich ? platform::WriteRtf(document) : platform::ToProgramText(document.toRawText());
  if (!platform::WriteFileAtomically(path, bytes, error)) return false;
  if (written != nullptr) *written = std::move(bytes);
  return true;
}
