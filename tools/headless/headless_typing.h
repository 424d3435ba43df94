// Characters typed into the terminal as a person types them: each one goes to the SCI receiver
// through the terminal window's own path (TerminalKey) when the program waits for input. That is
// when the person would see it waiting: its output has stopped (the transmitter idle for at
// least one character time) and it has looked at its receiver since (read the status register,
// or it waits with the receive interrupt on); and the receiver is on, idle and its last character
// has been read. A program that polls its receiver for an abort key while it prints thus never
// sees a character typed ahead of its prompt, and a program reading one character at a time
// loses none. A program that never stops sending (dots until a key is pressed) is typed to as
// well: a character waits for the transmitter to fall idle at most kMostCharacterTimes character
// times of a ready receiver, then goes in at the program's next look at its receiver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class TerminalTyping {
 public:
  // Longer than any sign-on or answer a monitor prints while it looks for an abort key.
  static constexpr std::uint32_t kMostCharacterTimes = 300;

  explicit TerminalTyping(std::string text);
  ~TerminalTyping();
  TerminalTyping(const TerminalTyping&) = delete;
  TerminalTyping& operator=(const TerminalTyping&) = delete;

  bool Pending() const { return next_ < text_.size(); }
  // Types the next character when the program waits for input (between instructions).
  void Offer();
  std::size_t Left() const { return text_.size() - next_; }

 private:
  std::string text_;
  std::size_t next_ = 0;
  // The last cycle at which the program was busy with its terminal: sending, or a character on
  // its way in or not yet read.
  std::uint32_t busyAt_ = 0;
  // Quiet for a character time since then; the status reads counted when it became so.
  bool quiet_ = false;
  std::uint32_t readsAtQuiet_ = 0;
  // The last cycle at which the receiver could not take a character (off, busy or unread), and
  // whether the character has waited out its bound since; the status reads counted then.
  std::uint32_t receiverBusyAt_ = 0;
  bool overdue_ = false;
  std::uint32_t readsAtOverdue_ = 0;
};
