// libFuzzer target of the RTF reader: any bytes read into a document or are refused; a document
// that was read writes back as RTF that reads again to the same text (as far as the writer keeps
// it).
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdio>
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

namespace {

// The text as the writer keeps it: control characters other than tab and line ends have no
// place in a file, and a line end of any kind is one.
QString Kept(QString text) {
  QString kept;
  for (QChar c : text) {
    if (c == QChar('\r') || c == QChar(0x2028) || c == QChar(0x2029)) c = QChar('\n');
    if (c.unicode() < 0x20 && c != QChar('\t') && c != QChar('\n')) continue;
    kept += c;
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTextDocument document;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!platform::ReadRtf(bytes, document)) return 0;
  QTextDocument again;
  const std::string written = platform::WriteRtf(document);
  if (!platform::ReadRtf(written, again)) std::abort();
  if (Kept(again.toPlainText()) != Kept(document.toPlainText())) {
    std::fprintf(stderr, "read:    %s\nwritten as %s\nread again: %s\n",
                 qPrintable(document.toPlainText()), written.c_str(),
                 qPrintable(again.toPlainText()));
    std::abort();
  }
  return 0;
}
