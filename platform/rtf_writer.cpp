/*
 * Writes a QTextDocument as RTF in two passes over the same runs. CollectParagraphs cuts the text
 * into stretches of one format, with the layout's overlay formats merged in. WriteRtf first
 * gathers their faces and colours, because both tables must stand in the header before any text,
 * then writes each run with numbers that point into them. AppendEscaped keeps the output plain
 * ASCII.
 */
#include "platform/rtf_writer.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/char_format.h"
#include "platform/windows1252.h"

namespace platform {
namespace {

// A stretch of one paragraph in one format; an empty text stands for an empty paragraph.
struct Run {
  QString text;
  CharFormat format;
};

// Index of a value in a table that grows as values are met.
template <class T>
int IndexIn(std::vector<T>& table, const T& value) {
  // WriteRtf fills its tables through this and later looks numbers up with it. By then every value
  // is present, so nothing is added after the header is written.
  auto it = std::find(table.begin(), table.end(), value);
  if (it != table.end()) return static_cast<int>(it - table.begin());
  table.push_back(value);
  return static_cast<int>(table.size() - 1);
}

// A font-table family keyword, so that a reader without the face picks a like one.
const char* FamilyKeyword(const std::string& face, bool fixedPitch) {
  if (fixedPitch || face == "Courier New" || face == "Courier") return "\\fmodern";
  if (face == "Times New Roman") return "\\froman";
  return "\\fswiss";
}

void AppendEscaped(std::string& out, const QString& text) {
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == 0x2028 || c == '\n' || c == '\r') {
      // The reader starts a new paragraph at \line, so a break inside a paragraph comes back as a
      // paragraph of its own. This test and the tab's must precede the one for control characters,
      // which would drop them.
      out += "\\line ";
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      // Control characters have no place in the text.
    } else if (auto byte = ToWindows1252Byte(c)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", *byte);
      out += hex;
    } else {
      // \uN takes a signed 16-bit number; "?" stands in for readers without Unicode.
      out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(c))) + '?';
    }
  }
}

std::vector<std::vector<Run>> CollectParagraphs(const QTextDocument& document) {
  // A fragment's format holds only what was set on it, so it is merged over the default font to
  // give a full one.
  QTextCharFormat base;
  base.setFont(document.defaultFont());
  std::vector<std::vector<Run>> paragraphs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    std::vector<Run>& runs = paragraphs.emplace_back();
    const QList<QTextLayout::FormatRange> overlays =
        block.layout() ? block.layout()->formats() : QList<QTextLayout::FormatRange>();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Overlays (text_overlay.h) cut the fragment where they begin and end.
      const int first = fragment.position() - block.position();
      const int last = first + fragment.length();
      // Positions count from the start of the block, as the overlays' do. A fragment from 0 to 10
      // with an overlay from 3 to 7 gives the cuts 0, 3, 7, 10, hence three runs, the middle one
      // with the overlay's format.
      std::vector<int> cuts = {first, last};
      for (const QTextLayout::FormatRange& o : overlays) {
        for (int cut : {o.start, o.start + o.length}) {
          if (cut > first && cut < last) cuts.push_back(cut);
        }
      }
      std::sort(cuts.begin(), cuts.end());
      // Overlays that share an edge would otherwise produce empty runs.
      cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        QTextCharFormat resolved = base;
        resolved.merge(fragment.charFormat());
        for (const QTextLayout::FormatRange& o : overlays) {
          // No overlay starts or ends inside a piece, so testing its first position is enough.
          // Where overlays set the same property, the later one wins.
          if (cuts[k] >= o.start && cuts[k] < o.start + o.length) resolved.merge(o.format);
        }
        runs.push_back(
            {fragment.text().mid(cuts[k] - first, cuts[k + 1] - cuts[k]), FromQtFormat(resolved)});
      }
    }
    // Keeps the format of an empty paragraph, which has no fragment to carry it.
    if (runs.empty()) {
      QTextCharFormat resolved = base;
      resolved.merge(block.charFormat());
      runs.push_back({QString(), FromQtFormat(resolved)});
    }
  }
  return paragraphs;
}

}  // namespace

std::string WriteRtf(const QTextDocument& document) {
  const std::vector<std::vector<Run>> paragraphs = CollectParagraphs(document);
  std::vector<std::string> faces;
  std::vector<ColorRef> colors;
  for (const auto& runs : paragraphs) {
    for (const Run& run : runs) {
      IndexIn(faces, run.format.szFaceName);
      if (!(run.format.dwEffects & kEffectAutoColor)) IndexIn(colors, run.format.crTextColor);
    }
  }
  if (faces.empty()) faces.push_back("Courier New");

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += "{\\f" + std::to_string(i) + FamilyKeyword(faces[i], false) + "\\fcharset0 ";
    AppendEscaped(out, QString::fromStdString(faces[i]));
    out += ";}";
  }
  // The lone semicolon is entry 0, the automatic colour, so the colours gathered are numbered from
  // 1.
  out += "}\r\n{\\colortbl ;";
  for (ColorRef c : colors) {
    out += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) + "\\blue" +
           std::to_string(BlueOf(c)) + ";";
  }
  out += "}\r\n\\viewkind4\\uc1\\pard";

  std::string current;  // control words of the format in force
  for (const auto& runs : paragraphs) {
    for (const Run& run : runs) {
      const CharFormat& f = run.format;
      // Starting from \plain, the words give the whole format, so no style has to be switched off:
      // bold at 200 twips in the first font is "\plain\f0\fs20\b". The size is at least 1, as the
      // reader ignores \fs0.
      std::string words = "\\plain\\f" + std::to_string(IndexIn(faces, f.szFaceName)) + "\\fs" +
                          std::to_string(std::max(1, f.yHeight / 10));
      if (!(f.dwEffects & kEffectAutoColor))
        words += "\\cf" + std::to_string(IndexIn(colors, f.crTextColor) + 1);
      if (f.dwEffects & kEffectBold) words += "\\b";
      if (f.dwEffects & kEffectItalic) words += "\\i";
      if (f.dwEffects & kEffectUnderline) words += "\\ul";
      if (f.dwEffects & kEffectStrikeout) words += "\\strike";
      // \par leaves the character format alone, so it carries over between paragraphs too. The
      // space ends the last word; without it, text starting with a letter or digit would be read
      // as part of that word.
      if (words != current) {
        out += words + ' ';
        current = words;
      }
      AppendEscaped(out, run.text);
    }
    // The last paragraph gets its mark too; ReadRtf adds no empty paragraph for it.
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace platform
