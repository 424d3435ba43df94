// Operand examples of verbose error reports.
#pragma once

#include <cstdint>
#include <string>

// 1 when the mnemonic is one of the CPU12's general-addressing mnemonics (those whose direct
// form the examples show); compared exactly, case-sensitively.
bool IsGeneralAddressingMnemonic(const std::string& mnemonic);
// The "Examples include" text of the CPU12 for a mode and mnemonic (empty: the generic block).
std::string Cpu12SyntaxHelp(std::int32_t mode, std::string mnemonic);
// 1 when the mnemonic is one of the forty 6811 names whose direct form the examples show
// ("ldx" is listed twice); compared exactly, case-sensitively.
std::uint32_t Hc11TakesOperand(const std::string& mnemonic);
// The "Examples include" text of the 6811 for a mode and mnemonic (empty: the generic block).
std::string Hc11Help(std::int32_t mode, std::string mnemonic);
// The "Examples include" texts of the 6805 and the 6808 for a mode and mnemonic (empty: the
// generic block).
std::string Hc05Help(std::int32_t mode, std::string mnemonic);
std::string Hc08Help(std::int32_t mode, std::string mnemonic);
