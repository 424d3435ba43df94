// Reads RTF files written by Windows rich-edit controls, word processors and WriteRtf into a
// QTextDocument: the font and colour tables, \'hh escapes (Windows-1252), \uN with \ucN, \par,
// \line, \tab, and character formats scoped by groups. Destinations it does not show ({\*...},
// pictures, objects, style sheets, headers...) and \bin data are skipped; groups nested deeper
// than kMaxRtfNesting are skipped whole. Damaged input ends the read early, never badly.
#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace platform {

inline constexpr int kMaxRtfNesting = 200;

// True when the data begins (after blanks) with "{\rtf".
bool LooksLikeRtf(std::string_view data);

// Replaces the document's text with the RTF data's. False (document emptied, error set) when the
// data is not RTF; text read before a damaged part is kept and the read counts as done.
bool ReadRtf(std::string_view data, QTextDocument& document, std::string* error = nullptr);

}  // namespace platform
