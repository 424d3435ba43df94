#include "program_fixture.h"

#include <QDateTime>
#include <QLocale>
#include <fstream>
#include <sstream>

#include "assembler/assemble_command.h"
#include "assembler/listing_header.h"
#include "cpu12/cpu12_setup.h"
#include "hc11/hc11_setup.h"
#include "engine/memory.h"
#include "engine/output_windows.h"
#include "engine/settings.h"

void ProgramTest::SetUp() {
  AssemblerTest::SetUp();
  QLocale::setDefault(QLocale::c());
  SetListingClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
  ApplyStartupOptions();
  SelectMicrocomputer(kMc68hc812a4);
  RegisterListingView(&listing_.doc);
  RegisterLogView(&log_.doc);
}

void ProgramTest::TearDown() {
  UnregisterListingView(&listing_.doc);
  UnregisterLogView(&log_.doc);
  program_.reset();
  QLocale::setDefault(QLocale::system());
  AssemblerTest::TearDown();
}

void ProgramTest::SelectMicrocomputer(std::uint32_t code) {
  if (const Hc11DerivativeLayout* hc11 = FindHc11Derivative(code)) {
    hc11->setup();
    return;
  }
  const Cpu12DerivativeLayout* layout = FindCpu12Derivative(code);
  ASSERT_NE(layout, nullptr) << code;
  layout->setup();
}

std::int32_t ProgramTest::Assemble(std::string_view source, const std::string& s19BasePath) {
  program_ = std::make_unique<TextWindow>(source);
  return AssembleProgram(program_->doc, s19BasePath);
}

std::string ProgramTest::ListingBody() const {
  const std::string text = Listing();
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

std::string ProgramTest::MemoryHex(std::uint32_t first, std::uint32_t last) const {
  std::string text;
  char digits[4];
  for (std::uint32_t address = first; address <= last; ++address) {
    std::uint8_t byte = 0;
    PeekByte(address, byte);
    std::snprintf(digits, sizeof digits, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
