/*
 * Turns RTF bytes into the text and formats of a QTextDocument in one forward pass. ReadRtf checks
 * the signature, empties the document and runs RtfParser from just inside the first brace. Braces
 * push and pop a GroupState, control words change the top one, and Character sends each character
 * to the document text, a font name or the colour table, as the group's destination says. Document
 * text gathers in text_ until Flush writes it, which has to happen before a new format or
 * paragraph applies. Fonts and colours stay numbers until then, so their tables must come before
 * the text that uses them.
 */
#include "platform/rtf_reader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/char_format.h"
#include "platform/windows1252.h"

namespace platform {
namespace {

// Where a group's characters go. kFontEntry is one font's definition inside kFontTable; kSkip
// drops text and control words until the group closes.
enum class Destination { kText, kFontTable, kFontEntry, kColorTable, kSkip };

// What a group carries and its subgroups inherit.
struct GroupState {
  Destination destination = Destination::kText;
  int font = -1;  // -1: the default font
  // RTF counts sizes in half points: 24 is 12 points, which FormatOf turns into 240 twips.
  int halfPoints = 24;
  int color = 0;  // 0: automatic
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int unicodeSkip = 1;  // \ucN
};

// Destinations whose text is not part of the document.
bool IsHiddenDestination(std::string_view word) {
  // Compared whole and case-sensitively; ControlWord drops the rest of the group in which one of
  // these occurs.
  static constexpr std::string_view kHidden[] = {"author",
                                                 "buptim",
                                                 "colorschememapping",
                                                 "comment",
                                                 "creatim",
                                                 "datastore",
                                                 "doccomm",
                                                 "falt",
                                                 "fldinst",
                                                 "footer",
                                                 "footerf",
                                                 "footerl",
                                                 "footerr",
                                                 "footnote",
                                                 "generator",
                                                 "header",
                                                 "headerf",
                                                 "headerl",
                                                 "headerr",
                                                 "info",
                                                 "keywords",
                                                 "latentstyles",
                                                 "listoverridetable",
                                                 "listtable",
                                                 "nonshppict",
                                                 "object",
                                                 "objdata",
                                                 "operator",
                                                 "pict",
                                                 "pn",
                                                 "pntext",
                                                 "pntxta",
                                                 "pntxtb",
                                                 "printim",
                                                 "revtim",
                                                 "revtbl",
                                                 "rsidtbl",
                                                 "shp",
                                                 "shpinst",
                                                 "stylesheet",
                                                 "subject",
                                                 "themedata",
                                                 "title",
                                                 "userprops",
                                                 "xmlnstbl",
                                                 "filetbl",
                                                 "pgdsctbl",
                                                 "mmathPr",
                                                 "bkmkstart",
                                                 "bkmkend",
                                                 "txe",
                                                 "xe",
                                                 "tc"};
  for (std::string_view hidden : kHidden) {
    if (word == hidden) return true;
  }
  return false;
}

// The data starts inside the outermost brace. Run puts that group's state at the bottom of stack_
// and CloseGroup never pops it, so State() is valid during the whole run.
class RtfParser {
 public:
  RtfParser(std::string_view data, QTextDocument& document) : data_(data), cursor_(&document) {}

  void Run() {
    stack_.push_back(GroupState{});
    while (pos_ < data_.size()) {
      const char c = data_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        if (!CloseGroup()) break;  // the outermost group ended
      } else if (c == '\\') {
        ++pos_;
        ReadControl();
      } else if (c == '\r' || c == '\n') {
        // Raw line breaks only lay out the file; paragraphs come from control words.
        ++pos_;
      } else {
        ++pos_;
        if (skippedDepth_ == 0 && !SkipCharacter())
          Character(FromWindows1252Byte(static_cast<unsigned char>(c)));
      }
    }
    // Also reached when the data ends before the closing brace, so the text gathered so far is
    // still written. A paragraph mark still pending is dropped.
    Flush();
  }

 private:
  GroupState& State() { return stack_.back(); }

  // Groups past the limit are counted instead of pushed, so that their closing braces pair up and
  // reading resumes at the right level. The outermost group counts too: with a limit of 200, the
  // brace that opens level 201 is the first one skipped.
  void OpenGroup() {
    if (skippedDepth_ > 0 || static_cast<int>(stack_.size()) >= kMaxRtfNesting) {
      ++skippedDepth_;
      return;
    }
    GroupState inner = State();
    // A group directly inside the font table defines one font; groups nested in it inherit
    // kFontEntry.
    if (inner.destination == Destination::kFontTable) inner.destination = Destination::kFontEntry;
    stack_.push_back(inner);
    starred_ = false;
  }

  // False when the outermost group closed.
  bool CloseGroup() {
    if (skippedDepth_ > 0) {
      --skippedDepth_;
      return true;
    }
    // Stores a font whose name had no closing semicolon. A skipped subgroup such as {\*\panose
    // ...} is kSkip by now, so its end does not cut off the name around it.
    if (State().destination == Destination::kFontEntry) EndFontEntry();
    if (stack_.size() <= 1) return false;
    const GroupState closing = State();
    stack_.pop_back();
    // The outer format is in force again and may differ from that of the text gathered, so the
    // next character has to flush first.
    if (closing.destination == Destination::kText) PendingFormatChanged();
    skipCount_ = 0;
    return true;
  }

  // A destination group whose words we do not know or do not show.
  void SkipThisGroup() { State().destination = Destination::kSkip; }

  // Reads a control word, its optional number and the one space that ends it before deciding
  // whether to act, so that pos_ is past them even when the word is ignored. In "\fs20 Hi" the
  // word is fs, the number 20, and the text starts at H; a second space would be text.
  void ReadControl() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_])) &&
           pos_ - start < 32)
      ++pos_;
    const std::string_view word = data_.substr(start, pos_ - start);
    bool hasParam = false;
    long param = 0;
    bool negative = false;
    if (pos_ < data_.size() && data_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) {
      // Beyond ten digits the number is nonsense; keep it bounded.
      if (digits < 10) param = param * 10 + (data_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    hasParam = digits > 0;
    if (negative) param = -param;
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    // This comes before the tests for skipping because the bytes may contain braces, which would
    // upset the group count even inside a skipped group. The length is held to the data left, so
    // pos_ cannot pass the end.
    if (word == "bin") {
      // Raw bytes follow; they are never text.
      const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
      pos_ += std::min(n, data_.size() - pos_);
      return;
    }
    if (skippedDepth_ > 0) return;
    // A star applies to the next word alone, so it is cleared even if that word is then ignored.
    const bool wasStarred = starred_;
    starred_ = false;
    if (State().destination == Destination::kSkip) return;
    if (SkipCharacter()) return;
    ControlWord(word, hasParam, static_cast<int>(param), wasStarred);
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      int value = 0;
      int got = 0;
      // One or two hex digits make a byte: \'e9 gives 14 * 16 + 9 = 233, which is é in
      // Windows-1252.
      while (got < 2 && pos_ < data_.size() &&
             std::isxdigit(static_cast<unsigned char>(data_[pos_]))) {
        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(data_[pos_])));
        value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
        ++got;
        ++pos_;
      }
      if (skippedDepth_ > 0 || got == 0) return;
      if (SkipCharacter()) return;
      Character(FromWindows1252Byte(static_cast<unsigned char>(value)));
      return;
    }
    if (skippedDepth_ > 0) return;
    if (c == '*') {
      starred_ = true;
      return;
    }
    if (State().destination == Destination::kSkip) return;
    if (SkipCharacter()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(static_cast<char16_t>(c));
        break;
      case '~':
        Character(0x00A0);
        break;
      case '_':
        Character('-');
        break;
      // A backslash before a raw line break acts as \par. Of "\r\n" only the "\r" is taken here;
      // Run passes over the "\n", so the pair makes one paragraph.
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:
        break;  // \- optional hyphen, \| \: and the rest show nothing
    }
  }

  // After \uN the next unicodeSkip characters stand in for it and are dropped.
  bool SkipCharacter() {
    if (skipCount_ == 0) return false;
    --skipCount_;
    return true;
  }

  void ControlWord(std::string_view word, bool hasParam, int param, bool starred) {
    GroupState& s = State();
    if (starred || IsHiddenDestination(word)) {
      // {\*\word ...}: a destination we may ignore; a known hidden one likewise.
      if (word == "fonttbl" || word == "colortbl") {
      } else {
        // Subgroups copy this state, so everything up to the group's closing brace is dropped with
        // it; popping the group brings back the outer destination.
        SkipThisGroup();
        return;
      }
    }
    if (word == "fonttbl") {
      s.destination = Destination::kFontTable;
      return;
    }
    if (word == "colortbl") {
      s.destination = Destination::kColorTable;
      colorEntry_ = ColorEntry{};
      return;
    }
    // A bare \b switches on just as \b1 does; \b0 switches off.
    const bool on = !hasParam || param != 0;
    if (s.destination == Destination::kFontTable || s.destination == Destination::kFontEntry) {
      if (word == "f") {
        // In a table without a group for each font, \f itself starts the entry, and the next \f
        // starts another.
        if (s.destination == Destination::kFontTable) s.destination = Destination::kFontEntry;
        fontNumber_ = param;
        fontName_.clear();
        inFontEntry_ = true;
      }
      return;
    }
    if (s.destination == Destination::kColorTable) {
      // Only the low byte is kept: \red300 gives 44.
      if (word == "red") colorEntry_.red = param & 0xFF;
      if (word == "green") colorEntry_.green = param & 0xFF;
      if (word == "blue") colorEntry_.blue = param & 0xFF;
      // Tells explicit black, \red0\green0\blue0, from an empty entry, which means the automatic
      // colour.
      if (word == "red" || word == "green" || word == "blue") colorEntry_.set = true;
      return;
    }
    if (word == "par" || word == "line" || word == "page" || word == "row") {
      Paragraph();
    } else if (word == "tab" || word == "cell") {
      Character('\t');
    } else if (word == "u") {
      Character(static_cast<char16_t>(static_cast<std::uint16_t>(param)));
      skipCount_ = s.unicodeSkip;
    } else if (word == "uc") {
      // The bound keeps a wild number from swallowing a long stretch of text. The value belongs to
      // the group and reverts when it closes.
      s.unicodeSkip = std::max(0, std::min(param, 16));
    } else if (word == "deff") {
      defaultFont_ = param;
    } else if (word == "plain") {
      // Only the character format is reset. The destination and unicodeSkip must survive, so the
      // fresh state is not assigned whole.
      const GroupState fresh;
      s.font = -1;
      s.halfPoints = fresh.halfPoints;
      s.color = 0;
      s.bold = s.italic = s.underline = s.strikeout = false;
      PendingFormatChanged();
    } else if (word == "f") {
      s.font = param;
      PendingFormatChanged();
    } else if (word == "fs") {
      // A half point is 10 twips, so this cap is the greatest height in half points and keeps the
      // product in FormatOf in range. \fs0 or a bare \fs leaves the size as it was.
      if (hasParam && param > 0) s.halfPoints = std::min(param, kMaxHeightTwips / 10);
      PendingFormatChanged();
    } else if (word == "cf") {
      s.color = param;
      PendingFormatChanged();
    } else if (word == "b") {
      s.bold = on;
      PendingFormatChanged();
    } else if (word == "i") {
      s.italic = on;
      PendingFormatChanged();
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash" || word == "ulth" || word == "ulwave") {
      s.underline = on;
      PendingFormatChanged();
    } else if (word == "ulnone") {
      s.underline = false;
      PendingFormatChanged();
    } else if (word == "strike" || word == "striked") {
      s.strikeout = on;
      PendingFormatChanged();
    } else if (word == "emdash") {
      Character(0x2014);
    } else if (word == "endash") {
      Character(0x2013);
    } else if (word == "bullet") {
      Character(0x2022);
    } else if (word == "lquote") {
      Character(0x2018);
    } else if (word == "rquote") {
      Character(0x2019);
    } else if (word == "ldblquote") {
      Character(0x201C);
    } else if (word == "rdblquote") {
      Character(0x201D);
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
      Character(' ');
    }
  }

  void Character(char16_t c) {
    GroupState& s = State();
    switch (s.destination) {
      case Destination::kText:
        // The waiting break is written now that text follows it. Flush goes first, so that the
        // text gathered lands in the old paragraph.
        if (pendingParagraph_) {
          Flush();
          cursor_.insertBlock();
          pendingParagraph_ = false;
        }
        // text_ still belongs to the earlier format, so it must be written before c joins it.
        if (formatChanged_) {
          Flush();
          formatChanged_ = false;
        }
        text_ += QChar(c);
        return;
      case Destination::kFontEntry:
        // After the semicolon inFontEntry_ is false, so further characters are ignored until the
        // next \f.
        if (c == ';') {
          EndFontEntry();
        } else if (inFontEntry_ && fontName_.size() < 256) {
          fontName_ += QChar(c);
        }
        return;
      case Destination::kColorTable:
        // An entry's position is its number: in ";\red255\green0\blue0;" entry 0 stays unset and
        // \cf1 is red.
        if (c == ';') {
          colors_.push_back(colorEntry_);
          colorEntry_ = ColorEntry{};
        }
        return;
      default:
        return;
    }
  }

  // Does nothing when no entry is open, so the semicolon and the end of the group may both call
  // it. A font number defined twice keeps the later name.
  void EndFontEntry() {
    if (!inFontEntry_) return;
    fonts_[fontNumber_] = fontName_.trimmed().toStdString();
    inFontEntry_ = false;
    fontName_.clear();
  }

  // Paragraph marks are written lazily, so that the \par closing the last paragraph adds no
  // empty one.
  void Paragraph() {
    if (State().destination != Destination::kText) return;
    // No text came since the last mark, so that one is written now and the new one waits:
    // "a\par\par b" gives a, an empty paragraph and b.
    if (pendingParagraph_) {
      Flush();
      cursor_.insertBlock();
    }
    pendingParagraph_ = true;
  }

  // Only sets a flag, so a series such as \b\i\fs20 costs one flush, at the next character of
  // text.
  void PendingFormatChanged() { formatChanged_ = true; }

  // Looks the numbers up in the tables as read so far. An unknown colour number gives the
  // automatic colour; an unknown font leaves the face name as CharFormat starts it.
  CharFormat FormatOf(const GroupState& s) const {
    CharFormat f;
    f.dwMask = kMaskBold | kMaskItalic | kMaskUnderline | kMaskStrikeout | kMaskSize | kMaskColor |
               kMaskFace;
    f.dwEffects = (s.bold ? kEffectBold : 0) | (s.italic ? kEffectItalic : 0) |
                  (s.underline ? kEffectUnderline : 0) | (s.strikeout ? kEffectStrikeout : 0);
    f.yHeight = std::clamp(s.halfPoints * 10, kMinHeightTwips, kMaxHeightTwips);
    const int index = s.color;
    // Entry 0 is normally the empty "automatic" one.
    if (index < 0 || index >= static_cast<int>(colors_.size()) || !colors_[index].set) {
      f.dwEffects |= kEffectAutoColor;
    } else {
      const ColorEntry& e = colors_[index];
      f.crTextColor = MakeColorRef(e.red, e.green, e.blue);
    }
    auto face = fonts_.find(s.font >= 0 ? s.font : defaultFont_);
    if (face != fonts_.end()) f.szFaceName = face->second;
    return f;
  }

  // Writes text_ in the format of textState_, the state in force when that text began, then takes
  // over the present state for the text to come. A second call straight after finds text_ empty
  // and gives the cursor the new format; Character relies on this when a paragraph and a format
  // change together.
  void Flush() {
    if (text_.isEmpty()) {
      // An empty paragraph still takes the format in force.
      cursor_.setCharFormat(ToQtFormat(FormatOf(textState_)));
    } else {
      cursor_.insertText(text_, ToQtFormat(FormatOf(textState_)));
      text_.clear();
    }
    textState_ = State();
  }

  struct ColorEntry {
    bool set = false;
    unsigned red = 0, green = 0, blue = 0;
  };

  // A view of the caller's bytes, which must outlive the parser.
  std::string_view data_;
  std::size_t pos_ = 0;
  QTextCursor cursor_;
  std::vector<GroupState> stack_;
  int skippedDepth_ = 0;
  bool starred_ = false;
  int skipCount_ = 0;
  // Keyed by the file's own font numbers, which may have gaps, whereas a colour's number is its
  // index in colors_.
  std::map<long, std::string> fonts_;
  long fontNumber_ = 0;
  QString fontName_;
  bool inFontEntry_ = false;
  long defaultFont_ = 0;
  std::vector<ColorEntry> colors_;
  ColorEntry colorEntry_;
  QString text_;
  GroupState textState_;
  bool pendingParagraph_ = false;
  bool formatChanged_ = true;  // the first text takes the format in force
};

}  // namespace

bool LooksLikeRtf(std::string_view data) {
  std::size_t i = 0;
  // A UTF-8 byte order mark may come first. i never exceeds data.size(), so the substr below
  // cannot throw; data that is too short just compares unequal.
  if (data.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
  return data.substr(i, 5) == "{\\rtf";
}

bool ReadRtf(std::string_view data, QTextDocument& document, std::string* error) {
  document.clear();
  if (!LooksLikeRtf(data)) {
    if (error) *error = "not an RTF file";
    return false;
  }
  // Only a byte order mark and blanks can precede this brace, so it is the one of "{\rtf". Parsing
  // starts behind it, and its closing brace finds just the bottom state and ends the read.
  const std::size_t start = data.find('{');
  const bool undo = document.isUndoRedoEnabled();
  // Keeps the many small inserts from being recorded as undo steps; the caller's setting returns
  // afterwards.
  document.setUndoRedoEnabled(false);
  RtfParser parser(data.substr(start + 1), document);
  parser.Run();
  document.setUndoRedoEnabled(undo);
  if (error) error->clear();
  return true;
}

}  // namespace platform
