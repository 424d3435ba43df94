// Characters typed into the terminal as a user types them: each one goes to the SCI receiver
// through the terminal window's own path (TerminalKey), once the receiver is on, idle and its
// last character has been read, so that a program reading its input one character at a time
// loses none.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

class TerminalTyping {
 public:
  explicit TerminalTyping(std::string text) : text_(std::move(text)) {}

  bool Pending() const { return next_ < text_.size(); }
  // Types the next character when the receiver can take it.
  void Offer();
  std::size_t Left() const { return text_.size() - next_; }

 private:
  std::string text_;
  std::size_t next_ = 0;
};
