/*
 * Holds an INI file as a list of lines, each with its raw text beside the kind, name and value
 * read from it. Parse fills the list through ParseLine; a lookup goes from FindSection to FindKey,
 * which stops at the next header. ToText joins the raw texts again, so a line that no write
 * touched comes back as it was, apart from its line end. Writes change the list in memory only,
 * until Save puts it on the disk.
 */
#include "platform/ini_profile.h"

#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/read_file.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Independent of the locale: bytes above 127 pass unchanged, so the other letters of a UTF-8 name
// must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != npos; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Above the largest base, 16, so a character that is no digit ends the number.
  return 99;
}

// The integer reading of the Windows run-time: sign, base prefix, digits, unsigned wrap-around.
std::uint32_t ParseWindowsInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  // A prefix counts only with a character after the zero: "0x1F" is read as "1F" in base 16, while
  // "010" stays decimal and gives 10.
  if (i + 1 < text.size() && text[i] == '0') {
    const char prefix = AsciiLower(text[i + 1]);
    base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
    if (base != 10) i += 2;
  }
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= static_cast<int>(base)) break;
    // Unsigned arithmetic wraps without undefined behaviour: "4294967297" gives 1.
    value = value * base + static_cast<std::uint32_t>(digit);
  }
  // "-5" becomes 4294967291 here, and the cast to int in GetProfileInt makes it -5 again.
  return negative ? 0u - value : value;
}

}  // namespace

IniProfile::IniProfile(const std::filesystem::path& path) { Load(path); }

bool IniProfile::Load(const std::filesystem::path& path) {
  path_ = path;
  lines_.clear();
  utf8Bom_ = false;
  lastError_.clear();
  std::string text;
  if (!ReadFileWithin(path.string(), kProfileFileLimit, text, lastError_)) return false;
  Parse(text);
  return true;
}

bool IniProfile::Save() {
  if (path_.empty()) {
    lastError_ = "The profile has no file";
    return false;
  }
  return Save(path_);
}

// Leaves path_ alone, so saving to another file does not bind the profile to it.
bool IniProfile::Save(const std::filesystem::path& path) {
  lastError_.clear();
  std::string error;
  if (WriteFileAtomically(path.string(), ToText(), &error)) return true;
  lastError_ = error;
  return false;
}

// The order of the tests decides: "[a]=b" is a header named "a", while "[a=b" lacks the closing
// bracket and becomes a key named "[a". The first "=" splits a key line, so "k=a=b" has the value
// "a=b".
IniProfile::Line IniProfile::ParseLine(std::string text) {
  Line line;
  const std::string_view content = Trim(text);
  if (content.empty()) {
    line.kind = LineKind::kBlank;
  } else if (content.front() == ';') {
    line.kind = LineKind::kComment;
  } else if (content.front() == '[' && content.find(']') != npos) {
    line.kind = LineKind::kSection;
    line.name = Trim(content.substr(1, content.find(']') - 1));
  } else if (const std::size_t equals = content.find('='); equals != npos) {
    line.name = Trim(content.substr(0, equals));
    line.value = Trim(content.substr(equals + 1));
    // A line such as "=x" has no name; as kOther it is kept in the file, but FindKey does not
    // match it.
    line.kind = line.name.empty() ? LineKind::kOther : LineKind::kKey;
  }
  // content is a view into text, so text may be moved away only after the name and value have been
  // copied out of it.
  line.text = std::move(text);
  return line;
}

void IniProfile::Parse(std::string_view text) {
  lines_.clear();
  // The mark must come off before the lines are read, or it would stick to the first one and hide
  // a section header there. ToText puts it back.
  utf8Bom_ = text.starts_with(kUtf8Bom);
  if (utf8Bom_) text.remove_prefix(kUtf8Bom.size());
  // Lines end in CRLF, LF or a lone CR.
  while (!text.empty()) {
    // Without a further line break end is npos and substr takes all the rest. A text that ends in
    // a line break adds no empty line after it.
    const std::size_t end = text.find_first_of("\r\n");
    lines_.push_back(ParseLine(std::string(text.substr(0, end))));
    if (end == npos) break;
    const std::size_t next =
        (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
}

std::string IniProfile::ToText() const {
  std::string text = utf8Bom_ ? std::string(kUtf8Bom) : std::string();
  for (const Line& line : lines_) {
    text += line.text;
    // The last line gets a line end too, even when the file had none there.
    text += "\r\n";
  }
  return text;
}

std::size_t IniProfile::FindSection(std::string_view section) const {
  section = Trim(section);
  // The first match wins, so a second section of the same name is not reached by lookups or
  // writes.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == LineKind::kSection && SameName(lines_[i].name, section)) return i;
  return npos;
}

// header must be the index of a header line, not npos, which would wrap round to 0; the callers
// test for that first.
std::size_t IniProfile::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != LineKind::kSection) ++end;
  return end;
}

std::size_t IniProfile::FindKey(std::size_t header, std::string_view key) const {
  key = Trim(key);
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == LineKind::kKey && SameName(lines_[i].name, key)) return i;
  return npos;
}

std::string IniProfile::GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
  const std::size_t header = FindSection(section);
  const std::size_t line = header == npos ? npos : FindKey(header, key);
  // A key that is present with an empty value gives the empty string, not the default;
  // GetProfileInt differs here.
  if (line != npos) return lines_[line].value;
  while (!defaultValue.empty() && IsBlank(defaultValue.back())) defaultValue.remove_suffix(1);
  return std::string(defaultValue);
}

int IniProfile::GetProfileInt(std::string_view section, std::string_view key,
                              int defaultValue) const {
  const std::size_t header = FindSection(section);
  const std::size_t line = header == npos ? npos : FindKey(header, key);
  if (line == npos || lines_[line].value.empty()) return defaultValue;
  return static_cast<int>(ParseWindowsInteger(lines_[line].value));
}

bool IniProfile::WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) {
  // Trimmed before the checks, so that a name made of blanks counts as empty and key.front() has a
  // character to read.
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty() || section.find(']') != npos || HasLineBreak(section) ||
      HasLineBreak(key) || HasLineBreak(value) || key.find('=') != npos || key.front() == '[' ||
      key.front() == ';')
    return false;
  std::size_t header = FindSection(section);
  if (header == npos) {
    // The old size is the index the new header gets from the push below.
    header = lines_.size();
    lines_.push_back(ParseLine("[" + std::string(section) + "]"));
  }
  // When the trimmed value is the same, the line keeps its text, including any blanks around the
  // "=".
  if (const std::size_t line = FindKey(header, key); line != npos) {
    // The key keeps the spelling the file gave it.
    if (lines_[line].value != Trim(value))
      lines_[line] = ParseLine(lines_[line].name + "=" + std::string(value));
    return true;
  }
  // After the last key of the section, before the blank and comment lines that lead to the next.
  std::size_t insertAt = header + 1;
  // For the lines "[S]", "a=1", "", "; note", "[T]" the loop ends with insertAt at 2, just after
  // "a=1". A section without keys takes the new one right below its header.
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == LineKind::kKey || lines_[i].kind == LineKind::kOther) insertAt = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                ParseLine(std::string(key) + "=" + std::string(value)));
  return true;
}

bool IniProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

// Everything up to the next header goes, including comments that stand just above that header. Of
// several sections with the name, the first is removed.
bool IniProfile::DeleteSection(std::string_view section) {
  const std::size_t header = FindSection(section);
  if (header == npos) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  return true;
}

}  // namespace platform
