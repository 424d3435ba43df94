#include "tools/headless/headless_options.h"

#include <charconv>

std::optional<std::uint32_t> ParseHexAddress(const std::string& text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '$') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& arguments,
                                                    std::string& error) {
  HeadlessOptions options;
  bool haveCode = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& name = arguments[k];
    const auto value = [&]() -> const std::string* {
      if (k + 1 >= arguments.size()) {
        error = name + " needs a value";
        return nullptr;
      }
      return &arguments[++k];
    };
    if (name == "--dump-regs") {
      options.dumpRegisters = true;
      continue;
    }
    if (name == "--real") {
      options.real = true;
      continue;
    }
    if (name == "--dump-lcd") {
      options.dumpLcd = true;
      continue;
    }
    if (name == "--dump-scope") {
      options.dumpScope = true;
      continue;
    }
    if (name == "--resave") {
      const std::string* in = value();
      const std::string* out = in ? value() : nullptr;
      if (out == nullptr) {
        error = "--resave needs IN and OUT";
        return std::nullopt;
      }
      options.resaveIn = *in;
      options.resaveOut = *out;
      continue;
    }
    const bool known = name == "--uc" || name == "--source" || name == "--s19" ||
                       name == "--listing" || name == "--log" || name == "--terminal" ||
                       name == "--steps" || name == "--dump-mem" || name == "--io" ||
                       name == "--scp" ||
                       name == "--new-file" || name == "--com" || name == "--com-port" ||
                       name == "--board-timeout";
    if (!known) {
      error = "unknown argument " + name;
      return std::nullopt;
    }
    const std::string* text = value();
    if (text == nullptr) return std::nullopt;
    if (name == "--uc") {
      const auto [end, ec] =
          std::from_chars(text->data(), text->data() + text->size(), options.microcomputer);
      if (ec != std::errc() || end != text->data() + text->size()) {
        error = "bad microcomputer code " + *text;
        return std::nullopt;
      }
      haveCode = true;
    } else if (name == "--source") {
      options.source = *text;
    } else if (name == "--s19") {
      options.s19 = *text;
    } else if (name == "--listing") {
      options.listing = *text;
    } else if (name == "--log") {
      options.log = *text;
    } else if (name == "--terminal") {
      options.terminal = *text;
    } else if (name == "--io") {
      options.ioFile = *text;
    } else if (name == "--scp") {
      if (options.scopeFiles.size() == 2) {
        error = "at most two --scp files";
        return std::nullopt;
      }
      options.scopeFiles.push_back(*text);
    } else if (name == "--new-file") {
      options.newFile = *text;
    } else if (name == "--com") {
      // N=PATH, N from 1 to 9.
      const std::size_t equals = text->find('=');
      if (equals != 1 || (*text)[0] < '1' || (*text)[0] > '9' || text->size() < 3) {
        error = "bad COM port mapping " + *text + " (N=PATH, N from 1 to 9)";
        return std::nullopt;
      }
      options.comPaths.emplace_back(static_cast<std::uint32_t>((*text)[0] - '0'), text->substr(2));
    } else if (name == "--com-port" || name == "--board-timeout") {
      std::uint32_t number = 0;
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
      const bool port = name == "--com-port";
      if (ec != std::errc() || end != text->data() + text->size() || (port && number > 9) ||
          (!port && number == 0)) {
        error = port ? "bad COM port " + *text + " (0 searches, 1 to 9)"
                     : "bad board time-out " + *text + " (milliseconds)";
        return std::nullopt;
      }
      (port ? options.comPort : options.boardTimeoutMs) = number;
    } else if (name == "--steps") {
      const auto [end, ec] =
          std::from_chars(text->data(), text->data() + text->size(), options.steps);
      if (ec != std::errc() || end != text->data() + text->size()) {
        error = "bad step count " + *text;
        return std::nullopt;
      }
    } else {  // --dump-mem
      const std::size_t colon = text->find(':');
      const auto first = ParseHexAddress(text->substr(0, colon));
      const auto last =
          colon == std::string::npos ? std::nullopt : ParseHexAddress(text->substr(colon + 1));
      if (!first || !last || *last < *first) {
        error = "bad memory range " + *text + " (START:END in hex, START not above END)";
        return std::nullopt;
      }
      options.dumpMemory.push_back({*first, *last});
    }
  }
  if (options.IsFileCommand()) return options;
  if (!haveCode) {
    error = "--uc CODE is missing";
    return std::nullopt;
  }
  if (options.real && options.microcomputer != 612 && options.microcomputer != 712) {
    error = "--real needs --uc 612 or --uc 712";
    return std::nullopt;
  }
  if (options.source.empty() && !options.real) {
    error = "--source FILE is missing";
    return std::nullopt;
  }
  return options;
}
