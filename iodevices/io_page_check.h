// The checks of one attach-sheet apply: each resolves a page field's first token into a pin,
// and a rejection reports the field's text with a literal and empties the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assembler/next_token.h"
#include "iodevices/attach_pages.h"
#include "iodevices/pin_names.h"
#include "iodevices/pin_rules.h"

class IoPageCheck {
 public:
  explicit IoPageCheck(const AttachMessageSink& message) : message_(message) {}

  enum class Result { Empty, Resolved, Failed };

  Result Check(const std::string& field, std::uint32_t& address, std::uint8_t& mask) {
    std::string token;
    NextToken(0, field, token);
    if (token.empty()) return Result::Empty;
    return ResolvePinName(token, address, mask) ? Result::Resolved : Result::Failed;
  }
  // Checks into address and mask; a failure rejects with the literal. True when resolved.
  bool CheckOrReject(std::string& field, std::uint32_t& address, std::uint8_t& mask,
                     const char* literal) {
    const Result result = Check(field, address, mask);
    if (result == Result::Failed) Reject(field, literal);
    return result == Result::Resolved;
  }
  void Reject(std::string& field, const std::string& literal) {
    const std::string text = field + literal;
    field.clear();
    message_(text);
  }
  void RejectAlone(std::string& field, const std::string& text) {
    field.clear();
    message_(text);
  }
  void Say(const std::string& text) { message_(text); }
  // The field's first token resolved into address and mask, without a message; empty tells
  // whether there was a token at all.
  static bool ResolveToken(const std::string& field, std::uint32_t& address, std::uint8_t& mask,
                           bool& empty) {
    std::string token;
    NextToken(0, field, token);
    empty = token.empty();
    return !empty && ResolvePinName(token, address, mask);
  }
  const AttachMessageSink& Sink() const { return message_; }
  // A derivative rule's result: true when the pin passes.
  bool Rule(const std::optional<PinRuleFailure>& failure, std::string& field) {
    if (!failure) return true;
    if (failure->alone)
      RejectAlone(field, failure->message);
    else
      Reject(field, failure->message);
    return false;
  }

 private:
  const AttachMessageSink& message_;
};
