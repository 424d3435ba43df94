// Reads a document back as runs of one character format, paragraph breaks with their formats
// included, so tests can compare two documents' text and formats at once.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <vector>

namespace platformtest {

struct DocumentRun {
  QString text;
  QTextCharFormat format;
  bool operator==(const DocumentRun& other) const {
    return text == other.text && format == other.format;
  }
};

inline std::vector<DocumentRun> DocumentRuns(const QTextDocument& document) {
  std::vector<DocumentRun> runs;
  const auto add = [&runs](const QString& text, const QTextCharFormat& format) {
    if (!runs.empty() && runs.back().format == format) {
      runs.back().text += text;
    } else {
      runs.push_back(DocumentRun{text, format});
    }
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      add(it.fragment().text(), it.fragment().charFormat());
    add(QString(QChar::ParagraphSeparator), block.charFormat());
  }
  return runs;
}

}  // namespace platformtest
