// murgo-headless needs no window system: the shared libraries its program file names (the
// NEEDED entries of its dynamic section) include Qt Core and none of Qt Gui, Qt Widgets or
// Qt Print Support, so a run loads and initialises none of them.
#include <elf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/support/tool_runs.h"

namespace {

// The NEEDED names of a 64-bit ELF program file; empty when the file is no such program.
std::vector<std::string> NeededLibraries(const QByteArray& file) {
  std::vector<std::string> names;
  const auto size = static_cast<std::size_t>(file.size());
  if (size < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  std::memcpy(&header, file.constData(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  const auto sectionAt = [&](std::size_t index, Elf64_Shdr& section) {
    const std::size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
    if (at + sizeof(Elf64_Shdr) > size) return false;
    std::memcpy(&section, file.constData() + at, sizeof section);
    return section.sh_offset + section.sh_size <= size;
  };
  for (std::size_t k = 0; k < header.e_shnum; ++k) {
    Elf64_Shdr dynamic;
    if (!sectionAt(k, dynamic) || dynamic.sh_type != SHT_DYNAMIC) continue;
    Elf64_Shdr strings;
    if (!sectionAt(dynamic.sh_link, strings)) return names;
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, file.constData() + dynamic.sh_offset + at, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size) continue;
      const char* name = file.constData() + strings.sh_offset + entry.d_un.d_val;
      names.emplace_back(name, strnlen(name, strings.sh_size - entry.d_un.d_val));
    }
  }
  return names;
}

bool Names(const std::vector<std::string>& names, const std::string& part) {
  for (const std::string& name : names)
    if (name.find(part) != std::string::npos) return true;
  return false;
}

TEST(HeadlessLibrariesTest, NeedsQtCoreAndNoWindowSystemLibrary) {
  QFile program(benchtest::DriverPath());
  ASSERT_TRUE(program.open(QIODevice::ReadOnly)) << benchtest::DriverPath().toStdString();
  const std::vector<std::string> needed = NeededLibraries(program.readAll());
  ASSERT_FALSE(needed.empty());
  EXPECT_TRUE(Names(needed, "libQt6Core"));
  for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libGL",
                              "libOpenGL", "libxkbcommon", "libX11"}) {
    EXPECT_FALSE(Names(needed, library)) << library;
  }
}

}  // namespace
