// Inserting a long text of many paragraphs into a QTextDocument.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

// As cursor.insertText(text, format) with nothing selected, and the same document after it: the
// same paragraphs, text, formats and cursor positions. Qt makes each paragraph of a text two
// changes of the document (its text, then its break), each walking Qt's table of cursors; here
// the text without its breaks goes in as one change and the breaks are put into it, one change a
// paragraph. The text is worked on in place: hand it over (std::move) to spare a copy.
void InsertParagraphs(QTextCursor& cursor, QString text, const QTextCharFormat& format);

}  // namespace platform
