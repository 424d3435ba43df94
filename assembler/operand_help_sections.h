// The frame of the operand examples that verbose error reports carry, and the sections that
// several families' example builders share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/addressing_mode.h"

inline constexpr const char* kOperandHelpHeading = "\nExamples include\n";

enum class HelpLineShape {
  kFixed,        // the literal alone
  kInstruction,  // two blanks, the mnemonic, the literal
  kBranch,       // five blanks, the mnemonic, the literal
  kRefusal,      // "; ", the mnemonic, the literal
};

struct HelpLine {
  HelpLineShape shape;
  const char* text;
};

void AppendHelpLine(std::string& out, const HelpLine& line, const std::string& mnemonic);
void AppendHelpLines(std::string& out, std::span<const HelpLine> lines,
                     const std::string& mnemonic);
// The record test of the builders: does the table hold the mnemonic in that mode?
bool HelpHasRecord(const std::string& mnemonic, AddressingMode mode);

// An example block shown for an empty mnemonic when the mode lies in first..last.
struct ModeExamples {
  AddressingMode first;
  AddressingMode last;
  const char* text;
};
// Appends the text of every block whose modes hold mode, in the table's order.
void AppendModeExamples(std::string& out, std::int32_t mode, std::span<const ModeExamples> blocks);
// The help for an empty mnemonic: the heading and the blocks of the tables, table by table.
std::string ModeExamplesHelp(std::int32_t mode,
                             std::initializer_list<std::span<const ModeExamples>> tables);

// Is the name one of the names?
bool IsHelpName(const std::string& name, std::span<const char* const> names);
// Appends `block` when the mnemonic is `name`, `otherBlock` when it is `otherName`.
void AppendBlockByName(std::string& out, const std::string& mnemonic, const char* name,
                       const char* block, const char* otherName, const char* otherBlock);

// 8-bit immediate (the 6811 lines, shared by the CPU12).
void AppendImmediate8Section(std::string& out, const std::string& mnemonic);
// Relative branch: "here addd #1234 ;3 byte instruction" and three branch lines.
void AppendBranchSection(std::string& out, const std::string& mnemonic);
// Direct addressing, ending with the ">J" line or the extended-mode refusal.
void AppendDirectSection(std::string& out, const std::string& mnemonic, bool hasExtended);
// Extended addressing, with the "<K" line or the direct-mode refusal.
void AppendExtendedSection(std::string& out, const std::string& mnemonic, bool takesDirect);
// The first sections of the 6811 and CPU12 builders: 8-bit immediate, the branch when `branch`,
// direct when `takesDirect`, then extended.
void AppendMemorySections(std::string& out, const std::string& mnemonic, bool branch,
                          bool takesDirect);
// 16-bit immediate (the 6808 lines, shared by the 6811 and the CPU12).
void AppendImmediate16Section(std::string& out, const std::string& mnemonic);
