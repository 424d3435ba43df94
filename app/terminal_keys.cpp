/*
 * Decides which control byte, if any, a key press in the terminal sends. TerminalControlByte drops
 * the keypad flag, gives way to the program's shortcut keys, then tries the fixed keys and last
 * the Ctrl+letter range. Shortcuts must be tested first, or one key press would both run a command
 * and send a byte.
 */
#include "app/terminal_keys.h"

#include <QKeySequence>

#include "app/menu_tables.h"
#include "platform/command_ids.h"

namespace {

struct ControlKey {
  Qt::Key key;
  std::uint8_t byte;
};

constexpr ControlKey kControlKeys[] = {
    {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},  {Qt::Key_Tab, 0x09},
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Delete, 0x7F},
};

// The flag tells only where the key sits; left in, the keypad's Enter would fail the exact
// modifier comparisons below.
Qt::KeyboardModifiers WithoutKeypad(Qt::KeyboardModifiers modifiers) {
  return modifiers & ~Qt::KeypadModifier;
}

}  // namespace

bool IsShortcutKey(int key, Qt::KeyboardModifiers modifiers) {
  const QKeySequence typed(QKeyCombination(WithoutKeypad(modifiers), static_cast<Qt::Key>(key)));
  for (const platform::AcceleratorKey& accelerator : AcceleratorTable()) {
    // Esc sends a command that no window handles: in the terminal it is the Escape character.
    if (accelerator.id == cmd::kEscape) continue;
    if (QKeySequence(QString::fromUtf8(accelerator.keys)) == typed) return true;
  }
  return false;
}

std::optional<std::uint8_t> TerminalControlByte(int key, Qt::KeyboardModifiers modifiers) {
  modifiers = WithoutKeypad(modifiers);
  if (IsShortcutKey(key, modifiers)) return std::nullopt;
  if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
    for (const ControlKey& control : kControlKeys)
      if (control.key == key) return control.byte;
  // Ctrl+A to Ctrl+Z are $01 to $1A, with or without Shift.
  const bool ctrl = modifiers == Qt::ControlModifier ||
                    modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  // Qt numbers A to Z consecutively, so Ctrl+C gives 0x43 - 0x41 + 1 = 3.
  if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<std::uint8_t>(key - Qt::Key_A + 1);
  return std::nullopt;
}
