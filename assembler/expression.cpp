#include "assembler/expression.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assembler/asm_errors.h"
#include "assembler/constant_list.h"
#include "assembler/numbers.h"
#include "assembler/symbol_table.h"
#include "engine/registers.h"

namespace {

constexpr std::size_t kMaxTokens = 47;
constexpr char kValue = 0;

struct Token {
  char kind = kValue;  // kValue or the operator / parenthesis character
  std::int32_t value = 0;
};

bool IsValue(const Token& token) { return token.kind == kValue; }
bool IsOperatorToken(const Token& token) {
  return token.kind != kValue && IsOperatorChar(token.kind);
}
bool IsOperatorOrOpen(const Token& token) { return IsOperatorToken(token) || token.kind == '('; }

std::int32_t Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::int32_t ApplyUnary(char op, std::int32_t value) {
  switch (op) {
    case '-':
      return Wrap(0u - Bits(value));
    case '~':
      return Wrap(~Bits(value));
    default:
      return value;
  }
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one value token's text; false (with the error texts written) when it is neither a
// symbol nor a number.
bool ReadValue(const std::string& valueText, bool wide, std::int32_t& value) {
  std::uint32_t symbolValue = 0;
  if (LookupSymbol(valueText, symbolValue)) {
    value = Wrap(symbolValue);
    return true;
  }
  if (wide ? ParseNumberWide(valueText, value) : ParseNumber(valueText, value)) return true;
  if (const std::string_view character = UncodedConstantCharacter(valueText); !character.empty()) {
    AppendAsmErrorText(UncodedCharacterText(character) + ", ");
    AppendAsmErrorDetail(kUncodedCharacterDetail);
    return false;
  }
  AppendAsmErrorText(valueText + " undefined, ");
  if (!valueText.empty() && (valueText[0] == '$' || IsDecimalDigit(valueText[0]))) {
    AppendAsmErrorDetail(valueText + " is an illegal number.\n ");
  } else {
    AppendAsmErrorDetail("Check the spelling of " + valueText + ".\n");
  }
  return false;
}

std::string UnmatchedDetail(std::string_view text, std::size_t count) {
  const std::string head = "Within the expression " + std::string(text);
  if (count == 1) return head + " there is a ) without a previous (\n";
  return head + " there are " + std::to_string(count) + " ) without a previous (\n";
}

// Cuts the text into tokens; false when the text has errors (all of them reported).
bool Tokenise(std::string_view text, bool wide, std::vector<Token>& tokens) {
  int depth = 0;
  // Every unmatched ')' adds to the short text; the detail names the operand once, where the
  // first one stood, with their count.
  std::size_t unmatched = 0;
  std::size_t unmatchedDetailAt = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '(') {
      tokens.push_back({'(', 0});
      ++depth;
      ++i;
    } else if (c == ')') {
      tokens.push_back({')', 0});
      if (--depth < 0) {
        AppendAsmErrorText("illegal nesting, ");
        if (unmatched++ == 0) unmatchedDetailAt = GetAsmErrorDetail().size();
      }
      ++i;
    } else if (IsOperatorChar(c)) {
      tokens.push_back({c, 0});
      ++i;
    } else {
      const std::size_t start = i++;
      if (c == '\'') {
        while (i < text.size() && text[i] != '\'') ++i;
        if (i < text.size()) ++i;  // the closing quote belongs to the token
      } else {
        while (i < text.size() && IsOperandChar(text[i])) ++i;
      }
      std::string valueText(text.substr(start, i - start));
      // A '%' that cannot be the remainder operator is the prefix of a binary number.
      if (!tokens.empty() && tokens.back().kind == '%' &&
          (tokens.size() == 1 || IsOperatorOrOpen(tokens[tokens.size() - 2]))) {
        tokens.pop_back();
        valueText.insert(0, "%");
      }
      std::int32_t value = 0;
      if (ReadValue(valueText, wide, value)) tokens.push_back({kValue, value});
    }
  }
  if (unmatched != 0) InsertAsmErrorDetail(unmatchedDetailAt, UnmatchedDetail(text, unmatched));
  if (tokens.size() > kMaxTokens) {
    AppendAsmErrorText("expression too long, ");
    AppendAsmErrorDetail("The expressions are limited to 47 numbers, symbols, and operations.\n");
  }
  if (depth != 0) {
    AppendAsmErrorText("unbalanced (), ");
    AppendAsmErrorDetail("Within the expression " + std::string(text) +
                         (depth < 0 ? " there are more ) than (\n" : " there are more ( than )\n"));
  }
  return GetAsmErrorLength() == 0;
}

// A leading '*' is the location counter; a '*' right after an operator or '(' is the
// simulated PC; every other '*' multiplies.
void ResolveStars(std::vector<Token>& tokens) {
  if (tokens.empty()) return;
  if (tokens[0].kind == '*') tokens[0] = {kValue, Wrap(GetLocationCounter())};
  for (std::size_t k = 1; k < tokens.size(); ++k) {
    if (tokens[k].kind == '*' && IsOperatorOrOpen(tokens[k - 1])) {
      tokens[k] = {kValue, Wrap(GetRegPC())};
    }
  }
}

std::string ReducedForm(std::string_view text, const std::vector<Token>& tokens) {
  std::string form = "The expression " + std::string(text) +
                     " can not be reduced any further.\nThe reduced expression is of the form: ";
  for (const Token& token : tokens) {
    if (IsValue(token)) {
      form += "<num>";
    } else {
      form += '<';
      form += token.kind;
      form += '>';
    }
  }
  return form + "\n";
}

// Replaces tokens [at, at + 3) by one value.
void Fold(std::vector<Token>& tokens, std::size_t at, std::int32_t value) {
  tokens[at] = {kValue, value};
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1,
               tokens.begin() + static_cast<std::ptrdiff_t>(at) + 3);
}

// Quotient and remainder truncated toward zero. The most negative value divided by -1 wraps
// to itself (remainder 0) instead of trapping.
std::int32_t Divide(std::int32_t a, std::int32_t b) { return b == -1 ? Wrap(0u - Bits(a)) : a / b; }
std::int32_t Remainder(std::int32_t a, std::int32_t b) { return b == -1 ? 0 : a % b; }

std::int32_t ApplyMul(char op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case '*':
      return Wrap(Bits(a) * Bits(b));
    case '/':
      return Divide(a, b);
    case '%':
      return Remainder(a, b);
    default:
      return a & b;
  }
}

std::int32_t ApplyAdd(char op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case '+':
      return Wrap(Bits(a) + Bits(b));
    case '-':
      return Wrap(Bits(a) - Bits(b));
    case '|':
      return a | b;
    default:
      return a ^ b;
  }
}

bool FoldParentheses(std::vector<Token>& tokens) {
  if (tokens.size() <= 2) return false;
  for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
    if (tokens[k].kind == '(' && IsValue(tokens[k + 1]) && tokens[k + 2].kind == ')') {
      Fold(tokens, k, tokens[k + 1].value);
      return true;
    }
  }
  return false;
}

bool FoldUnary(std::vector<Token>& tokens) {
  bool changed = false;
  if (tokens.size() >= 2 && IsUnaryOperator(tokens[0].kind) && IsValue(tokens[1])) {
    tokens[1].value = ApplyUnary(tokens[0].kind, tokens[1].value);
    tokens.erase(tokens.begin());
    changed = true;
  }
  if (tokens.size() > 2) {
    for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
      if (IsOperatorOrOpen(tokens[k]) && IsUnaryOperator(tokens[k + 1].kind) &&
          IsValue(tokens[k + 2])) {
        tokens[k + 2].value = ApplyUnary(tokens[k + 1].kind, tokens[k + 2].value);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        changed = true;
        break;
      }
    }
  }
  return changed;
}

// 2 for '*' '/' '&' '%', 1 for '+' '-' '^' '|', 0 for anything that binds no value.
int Level(const Token& token) {
  if (IsValue(token)) return 0;
  if (IsMulOperator(token.kind)) return 2;
  if (IsAddOperator(token.kind)) return 1;
  return 0;
}

// A value, operator, value triple at k may fold when neither neighbour takes one of its values
// first: the operator on its left at the same or a tighter level, the one on its right tighter.
bool MayFold(const std::vector<Token>& tokens, std::size_t k) {
  const int level = Level(tokens[k + 1]);
  if (k > 0 && Level(tokens[k - 1]) >= level) return false;
  return k + 3 >= tokens.size() || Level(tokens[k + 3]) <= level;
}

std::int32_t ApplyBinary(char op, std::int32_t a, std::int32_t b) {
  if (IsMulOperator(op)) {
    if ((op == '/' || op == '%') && b == 0) {
      AppendAsmErrorText("Divide by zero, ");
      return a;
    }
    return ApplyMul(op, a, b);
  }
  return ApplyAdd(op, a, b);
}

bool IsTriple(const std::vector<Token>& tokens, std::size_t k) {
  return IsValue(tokens[k]) && Level(tokens[k + 1]) != 0 && IsValue(tokens[k + 2]);
}

// Folds the leftmost triple that precedence allows. A malformed list where precedence leaves
// nothing to fold falls back to the leftmost multiplicative, then additive, triple, so that it
// reduces as far as it can before it is reported.
bool FoldBinary(std::vector<Token>& tokens) {
  for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
    if (IsTriple(tokens, k) && MayFold(tokens, k)) {
      Fold(tokens, k, ApplyBinary(tokens[k + 1].kind, tokens[k].value, tokens[k + 2].value));
      return true;
    }
  }
  for (const int level : {2, 1}) {
    for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
      if (IsTriple(tokens, k) && Level(tokens[k + 1]) == level) {
        Fold(tokens, k, ApplyBinary(tokens[k + 1].kind, tokens[k].value, tokens[k + 2].value));
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool IsUnaryOperator(char c) { return c == '+' || c == '-' || c == '~'; }
bool IsMulOperator(char c) { return c == '*' || c == '/' || c == '&' || c == '%'; }
bool IsAddOperator(char c) { return c == '+' || c == '-' || c == '^' || c == '|'; }
bool IsOperatorChar(char c) { return IsUnaryOperator(c) || IsMulOperator(c) || IsAddOperator(c); }
bool IsOperandChar(char c) { return !IsOperatorChar(c) && c != '(' && c != ')'; }

namespace {

// Most operands are one symbol or one number. Such a text is one value token whatever it
// holds, so reading that token is the whole evaluation; a text that fails is left to the full
// evaluation, which writes the error texts.
bool EvaluateSingleValue(std::string_view text, bool wide, std::int32_t& value) {
  if (text.empty() || text[0] == '\'') return false;
  for (char c : text) {
    if (!IsOperandChar(c)) return false;
  }
  std::uint32_t symbolValue = 0;
  if (LookupSymbol(text, symbolValue)) {
    value = Wrap(symbolValue);
    return true;
  }
  std::int32_t number = 0;
  if (!(wide ? ParseNumberWide(text, number) : ParseNumber(text, number))) return false;
  value = number;
  return true;
}

}  // namespace

std::uint32_t EvaluateExpression(std::string_view text, std::int32_t& value, std::uint32_t wide) {
  ClearAsmErrors();
  if (EvaluateSingleValue(text, wide != 0, value)) return 1;
  std::vector<Token> tokens;
  if (!Tokenise(text, wide != 0, tokens)) {
    TrimAsmErrorText();
    return 0;
  }
  ResolveStars(tokens);

  while (tokens.size() > 1 && GetAsmErrorLength() == 0) {
    if (FoldParentheses(tokens)) continue;
    if (FoldUnary(tokens)) continue;
    if (FoldBinary(tokens)) continue;
    AppendAsmErrorText("Illegal expression, ");
    AppendAsmErrorDetail(ReducedForm(text, tokens));
  }

  if (GetAsmErrorLength() == 0 && (tokens.empty() || !IsValue(tokens[0]))) {
    SetAsmErrorText("No number in expression, ");
    SetAsmErrorDetail(ReducedForm(text, tokens));
  }
  if (GetAsmErrorLength() != 0) {
    TrimAsmErrorText();
    return 0;
  }
  value = tokens[0].value;
  return 1;
}

std::uint32_t ParseValueList(std::string_view text, std::uint32_t& count,
                             std::span<std::int32_t> values) {
  count = 0;
  const std::size_t room = std::min(values.size(), kMaxListValues);
  if (text.size() >= 2 && text[0] == '"') {
    // A string: its character codes (at most 19) and a closing 0.
    const std::size_t stringRoom = room == 0 ? 0 : room - 1;
    std::size_t i = 1;
    // Each character is its one-byte code; a character without one fails the list.
    while (i < text.size() && text[i] != '"' && count < stringRoom) {
      const StoredCharacter character = ReadStoredCharacter(text, i);
      if (!character.coded) {
        count = 0;
        return 0;
      }
      values[count++] = static_cast<std::int8_t>(character.byte);
      i += character.length;
    }
    if (room != 0) values[count++] = 0;
    return 1;
  }
  std::size_t i = 0;
  std::uint32_t stored = 0;
  while (i < text.size() && stored < room) {
    std::size_t comma = text.find(',', i);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view item = text.substr(i, comma - i);
    std::int32_t value = 0;
    if (!item.empty() && !EvaluateExpression(item, value, 0)) return 0;
    values[stored++] = value;
    i = comma + 1;
  }
  count = stored;
  return 1;
}
