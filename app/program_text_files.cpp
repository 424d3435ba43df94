/*
 * Moves program text between a file and a QTextDocument, as RTF or as plain text. Loading reads
 * all bytes before it touches the document, so a failed read leaves the document as it was. Saving
 * builds the bytes first and hands them to one atomic write.
 */
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "app/program_files.h"
#include "platform/atomic_file.h"
#include "platform/program_text.h"
#include "platform/read_file.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

bool LoadProgramText(const std::string& path, bool rich, QTextDocument& document,
                     std::string& error, bool* utf8File, std::string* read) {
  std::string data;
  std::string reason;
  if (!platform::ReadFileWithin(path, platform::kProgramFileLimit, data, reason)) {
    error = "Cannot open " + path + ".\n" + reason;
    return false;
  }
  const bool undo = document.isUndoRedoEnabled();
  bool utf8 = false;
  if (rich && platform::LooksLikeRtf(data)) {
    platform::ReadRtf(data, document);
  } else {
    const platform::ProgramFileEncoding encoding = platform::ProgramFileEncodingOf(data);
    // Plain ASCII also fits UTF-8, so the flag needs at least one byte of 0x80 or more; an RTF
    // file leaves it false.
    utf8 = encoding == platform::ProgramFileEncoding::kUtf8 &&
           std::any_of(data.begin(), data.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    document.setPlainText(platform::FromProgramFile(data, encoding));
  }
  if (utf8File != nullptr) *utf8File = utf8;
  // Switching undo off clears the history, so Undo cannot step back past the load; the next line
  // restores the caller's setting.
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
