#include "platform/paragraph_insert.h"

#include <QTextBlockFormat>
#include <vector>

namespace platform {
namespace {

// The characters that QTextCursor::insertText makes a paragraph break ("\r\n" counted once).
bool IsBreak(QChar ch) {
  return ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator ||
         ch == QChar(0xFDD0) || ch == QChar(0xFDD1);
}

}  // namespace

void InsertParagraphs(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
  // Where each break goes, counted in the text without the breaks.
  std::vector<int> breaks;
  QString joined;
  joined.reserve(text.size());
  const qsizetype length = text.size();
  const QChar* units = text.constData();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < length; ++i) {
    if (!IsBreak(units[i])) continue;
    joined.append(units + runStart, i - runStart);
    breaks.push_back(static_cast<int>(joined.size()));
    if (units[i] == u'\r' && i + 1 < length && units[i + 1] == u'\n') ++i;
    runStart = i + 1;
  }
  if (breaks.empty()) {
    cursor.insertText(text, format);
    return;
  }
  joined.append(units + runStart, length - runStart);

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
