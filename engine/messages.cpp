/*
 * Holds one pending error text and one pending breakpoint report in the engine's shared
 * MessagesState. Both printf-style functions format through FormatInto, which tries a stack buffer
 * first and turns to the heap for a longer text. The Has functions return a length, so a non-zero
 * value means pending, and the Get functions return copies that a later message cannot change.
 */
#include "engine/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/engine_state.h"

namespace {

// Formats into target without allocating for texts that fit the reserved room.
void FormatInto(std::string& target, const char* format, std::va_list args) {
  char buffer[MessagesState::kReservedLength];
  // vsnprintf uses up args, so the second pass for a long text needs its own copy, taken before
  // the first.
  std::va_list retry;
  va_copy(retry, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) {
    // A formatting failure leaves no message pending.
    target.clear();
  } else if (static_cast<std::size_t>(length) < sizeof buffer) {
    target.assign(buffer, static_cast<std::size_t>(length));
  } else {
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, retry);
    target.assign(large.data(), static_cast<std::size_t>(length));
  }
  va_end(retry);
}

}  // namespace

void SetSimError(std::string_view text) { Engine().messages.simError.assign(text); }

void FormatSimError(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  FormatInto(Engine().messages.simError, format, args);
  va_end(args);
}

void ClearSimError() { Engine().messages.simError.clear(); }

std::uint32_t HasSimError() {
  return static_cast<std::uint32_t>(Engine().messages.simError.size());
}

std::string GetSimError() { return Engine().messages.simError; }

void FormatBreakMessage(const char* format, ...) {
  std::string& message = Engine().messages.breakMessage;
  if (!message.empty()) return;
  std::va_list args;
  va_start(args, format);
  FormatInto(message, format, args);
  va_end(args);
}

void ClearBreakMessage() { Engine().messages.breakMessage.clear(); }

std::uint32_t HasBreakMessage() {
  return static_cast<std::uint32_t>(Engine().messages.breakMessage.size());
}

std::string GetBreakMessage() { return Engine().messages.breakMessage; }
