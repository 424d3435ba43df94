#include "platform/paragraph_insert.h"

#include <QStringView>
#include <QTextBlockFormat>
#include <algorithm>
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

// Takes the breaks out of the text, closing it up over them, and gives where each break goes in
// what is left. Works in place: a text handed over costs no copy.
std::vector<int> TakeOutBreaks(QString& text) {
  std::vector<int> breaks;
  const qsizetype length = text.size();
  QChar* units = text.data();
  qsizetype kept = 0;
  qsizetype runStart = 0;
  // What lies between two breaks moves down over the breaks taken out before it.
  const auto keep = [&](qsizetype from, qsizetype to) {
    if (kept != from) std::copy(units + from, units + to, units + kept);
    kept += to - from;
  };
  if (!HasOtherBreaks(reinterpret_cast<const char16_t*>(units), length)) {
    // Paragraph separators only: Qt's search finds them many characters at a time. It reads
    // only past what has been moved.
    const QStringView view(units, length);
    for (qsizetype at; (at = view.indexOf(QChar::ParagraphSeparator, runStart)) >= 0;
         runStart = at + 1) {
      keep(runStart, at);
      breaks.push_back(static_cast<int>(kept));
    }
  } else {
    for (qsizetype i = 0; i < length; ++i) {
      if (!IsBreak(units[i])) continue;
      keep(runStart, i);
      breaks.push_back(static_cast<int>(kept));
      if (units[i] == u'\r' && i + 1 < length && units[i + 1] == u'\n') ++i;
      runStart = i + 1;
    }
  }
  keep(runStart, length);
  text.truncate(kept);
  return breaks;
}

}  // namespace

void InsertParagraphs(QTextCursor& cursor, QString text, const QTextCharFormat& format) {
  const std::vector<int> breaks = TakeOutBreaks(text);
  if (breaks.empty()) {
    cursor.insertText(text, format);
    return;
  }

  // Every break takes the paragraph format of the paragraph the text starts in, as insertText
  // gives it.
  const QTextBlockFormat blockFormat = cursor.blockFormat();
  const int start = cursor.position();
  cursor.beginEditBlock();
  if (!text.isEmpty()) cursor.insertText(text, format);
  int inserted = 0;
  for (int offset : breaks) {
    cursor.setPosition(start + offset + inserted);
    cursor.insertBlock(blockFormat, format);
    ++inserted;
  }
  cursor.setPosition(start + static_cast<int>(text.size()) + inserted);
  cursor.endEditBlock();
}

}  // namespace platform
