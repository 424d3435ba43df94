// Assembling whole programs in a test: a microcomputer (the MC68HC812A4 at first) selected with the start-up
// options, the listing and log windows open, the listing clock fixed, and the program in a
// source window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "assembler/assemble_command.h"
#include "assembler_fixture.h"

class ProgramTest : public AssemblerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Selects a derivative by its microcomputer code (CPU12: 812, 912, 512, 612, 712; 6811: 711,
  // 511, 811, 11, 611, 411, 311, 211; 6805: 705, 5; 6808: 708, 8).
  void SelectMicrocomputer(std::uint32_t code);
  // Runs the Assemble command's sequence on the text; the S19 file is written under the base
  // path when AutoCreateS19 is on. Returns AssembleAll's result.
  std::int32_t Assemble(std::string_view source, const std::string& s19BasePath = "");
  // The same with the assembly's files named one by one.
  std::int32_t Assemble(std::string_view source, const AssemblyFiles& files);

  std::string Listing() const { return listing_.Text(); }
  std::string Log() const { return log_.Text(); }
  // The listing with the header line (which carries the date) removed.
  std::string ListingBody() const;
  CMurgoDoc& Program() { return program_->doc; }

  // Bytes of simulated memory, without side effects.
  std::string MemoryHex(std::uint32_t first, std::uint32_t last) const;

 private:
  TextWindow listing_;
  TextWindow log_;
  std::unique_ptr<TextWindow> program_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
