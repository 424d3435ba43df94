// libFuzzer target of the RTF reader: any bytes read into a document or are refused; a document
// that was read writes back as RTF that reads again to the same text.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTextDocument document;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!platform::ReadRtf(bytes, document)) return 0;
  QTextDocument again;
  if (!platform::ReadRtf(platform::WriteRtf(document), again)) std::abort();
  if (again.toPlainText() != document.toPlainText()) std::abort();
  return 0;
}
