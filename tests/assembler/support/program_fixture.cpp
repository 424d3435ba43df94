#include "output/window_roles.h"
#include "program_fixture.h"

#include <QDateTime>
#include <QLocale>
#include <fstream>
#include <sstream>

#include "assembler/assemble_command.h"
#include "assembler/listing_header.h"
#include "cpu12/cpu12_setup.h"
#include "hc05/hc05_setup.h"
#include "hc08/hc08_setup.h"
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
  struct SixAndEightHundredPart {
    std::uint32_t code;
    void (*setup)();
  };
  static constexpr SixAndEightHundredPart kParts[] = {
      {705, Hc05SetupMC68HC705J1A},
      {5, Hc05SetupMC68HC05C8A},
      {708, Hc08SetupMC68HC708XL36},
      {8, Hc08SetupMC68HC08AB32},
  };
  for (const SixAndEightHundredPart& part : kParts) {
    if (part.code == code) {
      part.setup();
      return;
    }
  }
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

std::int32_t ProgramTest::Assemble(std::string_view source, const AssemblyFiles& files) {
  program_ = std::make_unique<TextWindow>(source);
  return AssembleProgram(program_->doc, files);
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
