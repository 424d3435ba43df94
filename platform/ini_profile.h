// The program's profile (INI) file, read and written as Windows does: sections and keys match
// whatever their ASCII case, values are kept as written (backslashes, commas, quotes), and a
// rewrite keeps every other line of the file as it was (comments, blank and unknown lines).
// QSettings would not: it escapes backslashes and spaces and drops comments.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniProfile {
 public:
  IniProfile() = default;
  // Bound to a file and loaded from it; a missing file is an empty profile.
  explicit IniProfile(const std::filesystem::path& path);

  // Replaces the contents with the file's and binds the profile to it. False (with LastError)
  // when the file cannot be read; the profile is then empty, and Save() creates the file.
  bool Load(const std::filesystem::path& path);
  // Writes the whole profile with CRLF line ends, through a temporary file so that a failed
  // write leaves the old file whole. False (with LastError) on failure.
  bool Save();
  bool Save(const std::filesystem::path& path);
  const std::filesystem::path& Path() const { return path_; }
  const std::string& LastError() const { return lastError_; }

  // The same from and to text in memory. Any bytes parse; a line that is neither a section
  // header, nor a key, nor a comment is kept as it stands.
  void Parse(std::string_view text);
  std::string ToText() const;

  // The value of the key, blanks around it trimmed; the default (trailing blanks trimmed, as
  // Windows does) when the section or the key is missing.
  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view defaultValue = {}) const;
  // The value read as Windows reads an integer: an optional sign, then decimal digits (or "0x"
  // hex, "0o" octal, "0b" binary) up to the first other character, 0 when there is none,
  // wrapping modulo 2^32. The default when the key is missing or its value empty.
  int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;

  // Sets the key: an existing line is rewritten in place, a new key goes after the last key of
  // its section, a new section at the end of the file. False, and nothing changed, for names
  // that cannot be written: an empty section or key, a section with "]", a key with "=" or
  // starting with "[" or ";", or any line break in section, key or value.
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view key, int value);

  // Removes a section with all its lines; false when there was none.
  bool DeleteSection(std::string_view section);

 private:
  enum class LineKind { kBlank, kComment, kSection, kKey, kOther };
  struct Line {
    std::string text;  // as in the file, without its line end
    LineKind kind = LineKind::kOther;
    std::string name;   // section or key name, blanks trimmed
    std::string value;  // key value, blanks trimmed
  };

  static Line ParseLine(std::string text);
  // Index of the section's header line; npos when missing.
  std::size_t FindSection(std::string_view section) const;
  // End of the section that starts at the header: the next header or the end of the file.
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, std::string_view key) const;

  std::vector<Line> lines_;
  bool utf8Bom_ = false;
  std::filesystem::path path_;
  std::string lastError_;
};

}  // namespace platform
