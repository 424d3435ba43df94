#include "platform/paragraph_insert.h"

#include <QStringView>
#include <QTextBlockFormat>
#include <vector>

namespace platform {
namespace {

// The characters that QTextCursor::insertText makes a paragraph break ("\r\n" counted once).
bool IsBreak(QChar ch) {
  return ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator ||
         ch == QChar(0xFDD0) || ch == QChar(0xFDD1);
}

// Whether the text holds a break other than U+2029 (the program's own texts hold none). Written
// as a branch-free loop, which the compiler runs on many characters at once.
bool HasOtherBreaks(const char16_t* units, qsizetype length) {
  unsigned found = 0;
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t unit = units[i];
    found |= static_cast<unsigned>(unit == u'\n') | static_cast<unsigned>(unit == u'\r') |
             static_cast<unsigned>((unit & 0xFFFE) == 0xFDD0);
  }
  return found != 0;
}

// The text without its breaks, and where each break goes in it.
void CutAtBreaks(const QString& text, QString& joined, std::vector<int>& breaks) {
  const qsizetype length = text.size();
  const QChar* units = text.constData();
  qsizetype runStart = 0;
  if (!HasOtherBreaks(reinterpret_cast<const char16_t*>(units), length)) {
    // Paragraph separators only: Qt's search finds them many characters at a time.
    const QStringView view(text);
    for (qsizetype at; (at = view.indexOf(QChar::ParagraphSeparator, runStart)) >= 0;
         runStart = at + 1) {
      joined.append(units + runStart, at - runStart);
      breaks.push_back(static_cast<int>(joined.size()));
    }
  } else {
    for (qsizetype i = 0; i < length; ++i) {
      if (!IsBreak(units[i])) continue;
      joined.append(units + runStart, i - runStart);
      breaks.push_back(static_cast<int>(joined.size()));
      if (units[i] == u'\r' && i + 1 < length && units[i + 1] == u'\n') ++i;
      runStart = i + 1;
    }
  }
  joined.append(units + runStart, length - runStart);
}

}  // namespace

void InsertParagraphs(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
  QString joined;
  joined.reserve(text.size());
  std::vector<int> breaks;
  CutAtBreaks(text, joined, breaks);
  if (breaks.empty()) {
    cursor.insertText(text, format);
    return;
  }

  // Every break takes the paragraph format of the paragraph the text starts in, as insertText
  // gives it.
  const QTextBlockFormat blockFormat = cursor.blockFormat();
  const int start = cursor.position();
  cursor.beginEditBlock();
  if (!joined.isEmpty()) cursor.insertText(joined, format);
  int inserted = 0;
  for (int offset : breaks) {
    cursor.setPosition(start + offset + inserted);
    cursor.insertBlock(blockFormat, format);
    ++inserted;
  }
  cursor.setPosition(start + static_cast<int>(joined.size()) + inserted);
  cursor.endEditBlock();
}

}  // namespace platform
