// A small CPU12-like machine for the tests of the step, the interrupt system and the time base:
// an MC68HC812A4 memory map with a handful of test executors in the dispatch pages.
//
// Map: registers $0000-$03FF (plain memory), RAM $0800-$3FFF, ROM $4000-$FFFF.
// Test executors (cycles charged through Cpu12AddCycles first, as every executor does):
//   $86 ldaa #imm   (1 cycle)       $7A staa ext (3)       $16 jsr ext (4)
//   $3D rts         (5)             $0B rti       (8)       $10 cli     (1)
//   $3E wai         (8, stacks the frame)                    $A7 nop     (1)
//   $01 err         (1, posts kTestErrorText)
//   $18 prefix -> page 2: $06 aba (2, the executor writes its own mnemonic)
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace steptest {

inline constexpr std::uint32_t kRamStart = 0x0800;
inline constexpr std::uint32_t kRomStart = 0x4000;
inline constexpr std::uint32_t kStackTop = 0x0C00;
inline constexpr char kTestErrorText[] = "Test executor error\n";

// Fresh engine state, the CPU12 map above with RAM cleared and ROM erased, the test executors
// installed, SP = kStackTop, CCR = 0 (interrupts enabled), E period 125 ns.
void SetUpCpu12Machine();

// The test executors in the dispatch pages (after InitOpcodeTables).
void InstallTestExecutors();

// Programmed bytes from address on (ROM or RAM, whichever holds it).
void Load(std::uint32_t address, std::initializer_list<std::uint8_t> bytes);
// A 16-bit vector, high byte first.
void LoadWord(std::uint32_t address, std::uint16_t value);
std::uint8_t Peek(std::uint32_t address);

// A window document whose first view is a rich-edit view, as the output windows are.
class TextWindow {
 public:
  TextWindow() { doc_.AddView(&view_); }
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  platform::Document& Doc() { return doc_; }
  platform::RichEditView& View() { return view_; }

 private:
  platform::Document doc_;
  platform::RichEditView view_;
};

// Counts the updates a document sends its views (the refreshes of the microcomputer and stack
// windows).
class CountingView : public platform::View {
 public:
  void OnUpdate(platform::View*, long, const std::uint32_t*) override { ++updates; }
  int updates = 0;
};

}  // namespace steptest
