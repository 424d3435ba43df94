/*
 * Prepares an engine with start-up options, a selected microcomputer and registered listing and
 * log windows, then assembles source text and reads back what it left. SetUp starts with the base
 * fixture's reset, so the options and the microcomputer are applied to a fresh engine. Assemble
 * puts the source in a new program window, replacing the one before, while the listing and log
 * windows stay the same for the whole case. TearDown withdraws the windows before the state is
 * reset.
 */
#include "program_fixture.h"

#include <QDateTime>
#include <QLocale>
#include <fstream>
#include <sstream>

#include "assembler/assemble_command.h"
#include "assembler/listing_header.h"
#include "cpu12/cpu12_setup.h"
#include "engine/derivative_record.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "hc05/hc05_setup.h"
#include "hc08/hc08_setup.h"
#include "hc11/hc11_setup.h"
#include "output/window_roles.h"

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
  // The registrations refer to members of this fixture, so they end while the documents still
  // exist.
  UnregisterListingView(&listing_.doc);
  UnregisterLogView(&log_.doc);
  program_.reset();
  QLocale::setDefault(QLocale::system());
  AssemblerTest::TearDown();
}

void ProgramTest::SelectMicrocomputer(std::uint32_t code) {
  ASSERT_NE(FindDerivativeRecord(code), nullptr) << code;
  // Each family's set-up does nothing for a code of another family.
  for (void (*setup)(std::uint32_t) :
       {Hc05SetupDerivative, Hc08SetupDerivative, Hc11SetupDerivative, Cpu12SetupDerivative})
    setup(code);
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
  // "head\nA\n" gives "A\n"; a listing without a newline gives an empty string.
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

std::string ProgramTest::MemoryHex(std::uint32_t first, std::uint32_t last) const {
  std::string text;
  char digits[4];
  for (std::uint32_t address = first; address <= last; ++address) {
    // An address for which the peek stores nothing is shown as 00.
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
