#include "platform/program_text.h"

#include <cstdint>

#include "platform/program_character.h"
#include "platform/windows1252.h"

namespace platform {
namespace {

// The plain cases of the conversions: a source or a listing is mostly ASCII. Written as
// branch-free loops over whole texts, which the compiler runs on many characters at once.
bool IsPlainAscii(const char* text, std::size_t length) {
  unsigned char bytes = 0;
  unsigned char carriageReturn = 0;
  for (std::size_t i = 0; i < length; ++i) {
    bytes |= static_cast<unsigned char>(text[i]);
    carriageReturn |= static_cast<unsigned char>(text[i] == '\r');
  }
  return bytes < 0x80 && carriageReturn == 0;
}

void WidenPlainAscii(const char* text, char16_t* units, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    units[i] = byte == '\n' ? char16_t{QChar::ParagraphSeparator} : char16_t{byte};
  }
}

bool IsAsciiOrParagraphs(const char16_t* units, std::size_t length) {
  unsigned other = 0;
  for (std::size_t i = 0; i < length; ++i) {
    other |= static_cast<unsigned>(units[i] >= 0x80) &
             static_cast<unsigned>(units[i] != QChar::ParagraphSeparator);
  }
  return other == 0;
}

void NarrowAsciiOrParagraphs(const char16_t* units, char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = units[i] < 0x80 ? static_cast<char>(units[i]) : '\n';
}

// The characters of text, each read by readCharacter, with the line ends made paragraph
// separators.
template <typename ReadCharacter>
QString Decode(std::string_view text, ReadCharacter readCharacter) {
  // ASCII without a CR (nearly every text the program writes) is one unit a byte.
  if (IsPlainAscii(text.data(), text.size())) {
    QString plain(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    WidenPlainAscii(text.data(), reinterpret_cast<char16_t*>(plain.data()), text.size());
    return plain;
  }
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < text.size();) {
    // A run of plain ASCII characters (no CR or LF) is copied at once.
    std::size_t plain = i;
    while (plain < text.size()) {
      const auto byte = static_cast<unsigned char>(text[plain]);
      if (byte >= 0x80 || byte == '\r' || byte == '\n') break;
      ++plain;
    }
    if (plain > i) {
      result.append(QLatin1StringView(text.data() + i, static_cast<qsizetype>(plain - i)));
      i = plain;
      continue;
    }
    const ProgramCharacter character = readCharacter(text, i);
    char32_t codePoint = character.codePoint;
    i += character.length;
    if (codePoint == U'\r') {
      if (i < text.size() && text[i] == '\n') ++i;
      codePoint = QChar::ParagraphSeparator;
    } else if (codePoint == U'\n' || codePoint == QChar::LineSeparator) {
      codePoint = QChar::ParagraphSeparator;
    }
    if (QChar::requiresSurrogates(codePoint)) {
      result.append(QChar(QChar::highSurrogate(codePoint)));
      result.append(QChar(QChar::lowSurrogate(codePoint)));
    } else {
      result.append(QChar(static_cast<char16_t>(codePoint)));
    }
  }
  return result;
}

ProgramCharacter ReadWindows1252Character(std::string_view text, std::size_t at) {
  return {FromWindows1252Byte(static_cast<unsigned char>(text[at])), 1};
}

// A UTF-8 byte order mark at the start of a file is no part of its text.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

}  // namespace

QString FromProgramText(std::string_view text) { return Decode(text, ReadProgramCharacter); }

ProgramFileEncoding ProgramFileEncodingOf(std::string_view bytes) {
  return IsValidUtf8(WithoutByteOrderMark(bytes)) ? ProgramFileEncoding::kUtf8
                                                  : ProgramFileEncoding::kWindows1252;
}

QString FromProgramFile(std::string_view bytes, ProgramFileEncoding encoding) {
  bytes = WithoutByteOrderMark(bytes);
  if (encoding == ProgramFileEncoding::kUtf8) return Decode(bytes, ReadProgramCharacter);
  return Decode(bytes, ReadWindows1252Character);
}

QString FromProgramFile(std::string_view bytes) {
  return FromProgramFile(bytes, ProgramFileEncodingOf(bytes));
}

void AppendProgramText(QString& to, std::string_view text) {
  if (!IsPlainAscii(text.data(), text.size())) {
    to += FromProgramText(text);
    return;
  }
  const qsizetype at = to.size();
  to.resize(at + static_cast<qsizetype>(text.size()));
  WidenPlainAscii(text.data(), reinterpret_cast<char16_t*>(to.data()) + at, text.size());
}

std::string ToProgramText(QString text) {
  const auto* units = reinterpret_cast<const char16_t*>(text.constData());
  const auto length = static_cast<std::size_t>(text.size());
  if (IsAsciiOrParagraphs(units, length)) {
    std::string bytes(length, '\0');
    NarrowAsciiOrParagraphs(units, bytes.data(), length);
    return bytes;
  }
  // Taken by value: a text handed over is changed in place, not copied (a whole document's text
  // is large).
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace platform
