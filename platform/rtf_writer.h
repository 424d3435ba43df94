// Writes the text of a rich-text window as an RTF file: Windows-1252 text with \'hh escapes and
// \uN for the rest, a font table and a colour table, and per run the face, size, colour, bold,
// italic, underline and strikeout. Every paragraph ends with \par, as word processors write it.
#pragma once

#include <string>

class QTextDocument;

namespace platform {

std::string WriteRtf(const QTextDocument& document);

}  // namespace platform
