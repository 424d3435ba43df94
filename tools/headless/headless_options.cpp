/*
 * Turns the arguments of murgo-headless into a HeadlessCommandLine, or into one line saying why
 * they are refused. One option table feeds the Qt parser, the checks for a missing value and the
 * help text. Qt splits the arguments first, then help and version are answered, then an option
 * taken as a value is refused. After that ReadValues converts the texts into options and
 * CheckCombination judges the filled options together. The first refusal ends the work, so the
 * error names one problem at a time.
 */
#include "tools/headless/headless_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <charconv>

#include "engine/derivative_record.h"
#include "tools/headless/headless_run_options.h"

namespace {

struct OptionRow {
  const char* name;
  const char* valueName;  // nullptr: a flag
  const char* description;
};

// The order here is the order of the help text. A new row is enough for the parser to accept an
// option, but it has no effect until ReadValues reads it.
constexpr OptionRow kOptionRows[] = {
    {"uc", "CODE", "the microcomputer code of a new microcomputer document (812, 711, ...)"},
    {"uc-file", "FILE", "open a microcomputer file (.uc) in place of --uc"},
    {"source", "FILE", "the source to assemble"},
    {"load-s19", "FILE", "load an S19 file as Open S19 does, in place of an assembly"},
    {"s19", "OUT", "the S19 file of the assembly (default: beside the source)"},
    {"listing", "OUT", "write the listing window's text"},
    {"log", "OUT", "write the log window's text"},
    {"terminal", "OUT", "write the terminal window's text"},
    {"type", "TEXT",
     "type TEXT into the terminal (repeatable; \\r, \\n, \\t, \\\\, \\xHH), each character when "
     "the program waits for input"},
    {"set", "NAME=VALUE", "set a run option (repeatable; the list below)"},
    {"io", "FILE", "open an I/O-device file for the run"},
    {"scp", "FILE", "open an oscilloscope file for the run (at most twice)"},
    {"steps", "N", "run up to N instructions"},
    {"dump-regs", nullptr, "print the registers"},
    {"dump-mem", "START:END", "print memory, hex addresses (repeatable)"},
    {"dump-lcd", nullptr, "print what the character LCD shows"},
    {"dump-scope", nullptr, "print the oscilloscope channels' samples"},
    {"new-file", "PATH", "write a new document's file (.io, .uc, .plt, .scp)"},
    {"resave", "IN", "read IN through its document type and write it to the file that follows"},
    {"real", nullptr, "real 9S12 mode: run on a board (with --uc 612 or 712)"},
    {"com", "N=PATH", "map COM N (1 to 9) to a device (repeatable)"},
    {"com-port", "N", "the board's COM port (0 searches; default 1)"},
    {"board-timeout", "MS", "the board's reply time-out (default 100)"},
    {"help", nullptr, "print this help"},
    {"version", nullptr, "print the version"},
};

// The bytes of a command-line text (one character per byte, headless_options.h).
std::string Text(const QString& text) { return text.toLatin1().toStdString(); }

// An option followed by another option in place of its value ("--listing --dump-regs"): the
// option's name and the value taken, or an empty name when every value is one.
std::pair<std::string, std::string> OptionAsValue(const QCommandLineParser& parser) {
  // The parser takes the next argument as a value even when it looks like an option, so the check
  // is made on the parsed values. All values of a repeated option are looked at. A value with a
  // single dash passes.
  for (const OptionRow& row : kOptionRows) {
    if (!row.valueName) continue;
    for (const QString& value : parser.values(row.name)) {
      if (value.startsWith("--")) return {std::string("--") + row.name, Text(value)};
    }
  }
  return {};
}

// Decimal digits only, and the whole text must be used: "12a" stops at the 'a' and fails, as do a
// sign, a space and a number over 64 bits. After a failure value may already hold the leading
// digits (12 here), so callers must not use it.
bool ParseUnsigned(const std::string& text, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Reads the values of the parsed options into options; false with the reason in error.
bool ReadValues(const QCommandLineParser& parser, const QStringList& positional,
                HeadlessOptions& options, std::string& error) {
  // Gives the last value when an option is repeated and an empty text when it is absent. The
  // fields filled from it below therefore use empty for "not given".
  const auto value = [&](const char* name) { return Text(parser.value(name)); };
  std::uint64_t number = 0;
  if (parser.isSet("uc")) {
    // The range is tested on the 64-bit number before it is narrowed. Without that, 4294967296
    // would become code 0.
    if (!ParseUnsigned(value("uc"), number) || number > 0xFFFFFFFFu) {
      error = "bad microcomputer code " + value("uc");
      return false;
    }
    options.microcomputer = static_cast<std::uint32_t>(number);
    options.haveMicrocomputer = true;
  }
  options.ucFile = value("uc-file");
  options.source = value("source");
  options.loadS19 = value("load-s19");
  options.s19 = value("s19");
  options.listing = value("listing");
  options.log = value("log");
  options.terminal = value("terminal");
  options.ioFile = value("io");
  options.newFile = value("new-file");
  options.dumpRegisters = parser.isSet("dump-regs");
  options.dumpLcd = parser.isSet("dump-lcd");
  options.dumpScope = parser.isSet("dump-scope");
  options.real = parser.isSet("real");
  for (const QString& text : parser.values("type")) {
    const std::optional<std::string> typed = ResolveTypedEscapes(Text(text));
    if (!typed) {
      error = "bad escape in --type " + Text(text) + " (\\r, \\n, \\t, \\\\, \\xHH)";
      return false;
    }
    // Repeated texts are joined in command-line order with nothing between them. The typing flag
    // is separate because --type with an empty text still counts as given, which CheckCombination
    // needs to know.
    options.typed += *typed;
    options.typing = true;
  }
  for (const QString& text : parser.values("set")) {
    const std::string setting = Text(text);
    // Split at the first '='. Without one, equals is npos, so the name is the whole text and the
    // flag is empty, which the 0 or 1 test further down refuses.
    const std::size_t equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    const std::string flag = equals == std::string::npos ? "" : setting.substr(equals + 1);
    // The speed is a number and not a switch, so it is taken out before the table lookup and the 0
    // or 1 test. A result of 0 means a refused value here, and in the options it means that no
    // speed was given.
    if (name == kSpeedSettingName) {
      options.instructionsPerUpdate = SimulationSpeedOf(flag);
      if (options.instructionsPerUpdate == 0) {
        error = "bad value in --set " + setting + " (speed=1, 5, 10, 50, 100, 500 or 1000)";
        return false;
      }
      continue;
    }
    // HeadlessMachine::ApplySettings uses the result of the same lookup without a null test, so
    // unknown names must be stopped here.
    if (!FindHeadlessRunOption(name)) {
      error = "unknown run option " + name + " (murgo-headless --help lists them)";
      return false;
    }
    if (flag != "0" && flag != "1") {
      error = "bad value in --set " + setting + " (NAME=0 or NAME=1)";
      return false;
    }
    // The same name given twice stays in the list twice. The settings are applied in this order,
    // so the later one has the last word.
    options.settings.push_back({name, flag == "1" ? 1u : 0u});
  }
  for (const QString& text : parser.values("scp")) options.scopeFiles.push_back(Text(text));
  if (options.scopeFiles.size() > 2) {
    error = "at most two --scp files";
    return false;
  }
  // The option itself takes only IN. OUT reaches the parser as a positional argument, so exactly
  // one is required here, and without --resave a positional argument is refused.
  if (parser.isSet("resave")) {
    if (positional.size() != 1) {
      error = "--resave needs IN and OUT";
      return false;
    }
    options.resaveIn = value("resave");
    options.resaveOut = Text(positional.front());
  } else if (!positional.isEmpty()) {
    error = "unexpected argument " + Text(positional.front());
    return false;
  }
  for (const QString& text : parser.values("com")) {
    // N=PATH, N from 1 to 9.
    const std::string mapping = Text(text);
    // The length test must come first because it guards the two index reads. Three characters are
    // the least that leave a path: "3=/dev/ttyS0" gives the pair 3 and "/dev/ttyS0".
    if (mapping.size() < 3 || mapping[1] != '=' || mapping[0] < '1' || mapping[0] > '9') {
      error = "bad COM port mapping " + mapping + " (N=PATH, N from 1 to 9)";
      return false;
    }
    options.comPaths.emplace_back(static_cast<std::uint32_t>(mapping[0] - '0'), mapping.substr(2));
  }
  if (parser.isSet("com-port")) {
    // 0 is accepted because it asks for a search. Without the option the field keeps its default
    // of 1.
    if (!ParseUnsigned(value("com-port"), number) || number > 9) {
      error = "bad COM port " + value("com-port") + " (0 searches, 1 to 9)";
      return false;
    }
    options.comPort = static_cast<std::uint32_t>(number);
  }
  if (parser.isSet("board-timeout")) {
    if (!ParseUnsigned(value("board-timeout"), number) || number == 0 || number > 0xFFFFFFFFu) {
      error = "bad board time-out " + value("board-timeout") + " (milliseconds)";
      return false;
    }
    options.boardTimeoutMs = static_cast<std::uint32_t>(number);
  }
  // The field is 64 bits wide, so the number is read straight into it without a further range
  // test. Without --steps it stays 0.
  if (parser.isSet("steps") && !ParseUnsigned(value("steps"), options.steps)) {
    error = "bad step count " + value("steps");
    return false;
  }
  for (const QString& text : parser.values("dump-mem")) {
    const std::string range = Text(text);
    // Without a colon the first part is the whole text and last stays empty, so a single address
    // is refused. START equal to END is accepted.
    const std::size_t colon = range.find(':');
    const auto first = ParseHexAddress(range.substr(0, colon));
    const auto last =
        colon == std::string::npos ? std::nullopt : ParseHexAddress(range.substr(colon + 1));
    if (!first || !last || *last < *first) {
      error = "bad memory range " + range + " (START:END in hex, START not above END)";
      return false;
    }
    options.dumpMemory.push_back({*first, *last});
  }
  return true;
}

// "--uc 612 or --uc 712": the parts that real 9S12 mode runs on the board.
std::string BoardPartOptions() {
  std::string text;
  for (const DerivativeRecord& record : DerivativeRecords()) {
    if (!record.runsOnRealBoard) continue;
    // The separator goes in only once something precedes it, so the text neither begins nor ends
    // with " or ".
    if (!text.empty()) text += " or ";
    text += "--uc " + std::to_string(record.code);
  }
  return text;
}

// The combinations the run needs.
bool CheckCombination(const HeadlessOptions& options, std::string& error) {
  // File commands leave before the tests below, so they need neither a source nor --uc. Their
  // start-up falls back to the default microcomputer.
  if (options.IsFileCommand()) {
    if (!options.newFile.empty() && !options.resaveIn.empty()) {
      error = "--new-file and --resave cannot be given together";
      return false;
    }
    return true;
  }
  // Equal means both or neither was given, and one test catches the two cases. Both true is a
  // conflict, both false is a missing choice. Past this point exactly one of them is set.
  if (options.haveMicrocomputer == !options.ucFile.empty()) {
    error = options.haveMicrocomputer ? "--uc and --uc-file cannot be given together"
                                      : "--uc CODE is missing (or --uc-file FILE)";
    return false;
  }
  // Real mode returns before the source tests, so --source is optional on a board. A microcomputer
  // file does not qualify, since the part must come from --uc.
  if (options.real) {
    if (!options.haveMicrocomputer || !RunsOnRealBoard(options.microcomputer)) {
      error = "--real needs " + BoardPartOptions();
      return false;
    }
    if (!options.loadS19.empty() || options.typing) {
      error = "--real takes no --load-s19 and no --type";
      return false;
    }
    return true;
  }
  if (!options.source.empty() && !options.loadS19.empty()) {
    error = "--source and --load-s19 cannot be given together";
    return false;
  }
  if (options.source.empty() && options.loadS19.empty()) {
    error = "--source FILE is missing (or --load-s19 FILE)";
    return false;
  }
  return true;
}

// The parser's refusal in the driver's words: the unknown argument, or the option whose value is
// missing.
std::string ParserError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    // Qt reports the bare name. The argument is looked up again so that the message shows it as
    // typed, with its dashes and any value: "--foo=1" and not "foo".
    for (const QString& argument : arguments) {
      if (argument.startsWith('-') && argument.contains(unknown.front()))
        return "unknown argument " + Text(argument);
    }
    return "unknown argument --" + Text(unknown.front());
  }
  // A value-taking option last on the line.
  if (!arguments.isEmpty()) {
    // Since the parser takes whatever follows as the value, an option can lack one only at the end
    // of the line. Other refusals keep Qt's own text.
    const QString last = arguments.back();
    for (const OptionRow& row : kOptionRows) {
      if (row.valueName && last == QString("--") + row.name)
        return Text(last) + " needs a value";
    }
  }
  return Text(parser.errorText());
}

}  // namespace

std::optional<std::uint32_t> ParseHexAddress(const std::string& text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '$') digits.remove_prefix(1);
  // The limit of four digits keeps the value within $FFFF, so "$1000" gives 4096 and "01000" is
  // refused although its value would fit. A "0x" prefix is refused too, because the conversion
  // stops at the 'x'.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::string> ResolveTypedEscapes(const std::string& text) {
  std::string typed;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') {
      typed += text[k];
      continue;
    }
    // Steps onto the character after the backslash. A backslash that ends the text has none and is
    // refused.
    if (++k == text.size()) return std::nullopt;
    switch (text[k]) {
      case 'r':
        typed += '\r';
        break;
      case 'n':
        typed += '\n';
        break;
      case 't':
        typed += '\t';
        break;
      case '\\':
        typed += '\\';
        break;
      case 'x': {
        std::uint32_t byte = 0;
        const char* first = text.data() + k + 1;
        // The end is held within the text, and the length test below then demands two digits. For
        // \x41 k is 1, so characters 2 and 3 are read and give 'A'. In \x4 only one digit is left,
        // which is refused.
        const char* last = text.data() + std::min(text.size(), k + 3);
        const auto [end, ec] = std::from_chars(first, last, byte, 16);
        if (ec != std::errc() || end != last || last - first != 2) return std::nullopt;
        typed += static_cast<char>(byte);
        // Leaves k on the second digit, and the loop's own step moves past it. In \x41B the B is
        // thus ordinary text.
        k += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return typed;
}

HeadlessCommandLine ParseHeadlessCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // By default Qt reads "-steps" as a bundle of one-letter options. In this mode it is the same as
  // "--steps".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const OptionRow& row : kOptionRows) {
    QCommandLineOption option(QString(row.name), QString(row.description));
    // The value name is what makes Qt expect a value. Rows without one remain flags.
    if (row.valueName) option.setValueName(row.valueName);
    parser.addOption(option);
  }
  HeadlessCommandLine line;
  // The parser expects the program's name first.
  if (!parser.parse(QStringList{"murgo-headless"} + arguments)) {
    line.kind = HeadlessCommandLine::kError;
    line.error = ParserError(parser, arguments);
    return line;
  }
  // Answered before values and combinations are checked, so --help works without a source or a
  // microcomputer. An argument that the parser refuses still wins over it.
  if (parser.isSet("help")) {
    line.kind = HeadlessCommandLine::kHelp;
    return line;
  }
  if (parser.isSet("version")) {
    line.kind = HeadlessCommandLine::kVersion;
    return line;
  }
  // Must run before the values are read. Otherwise "--listing --dump-regs" would name a listing
  // file "--dump-regs" and the registers would not be printed.
  if (const auto [option, value] = OptionAsValue(parser); !option.empty()) {
    line.kind = HeadlessCommandLine::kError;
    line.error = option + " needs a value, not the option " + value;
    return line;
  }
  if (!ReadValues(parser, parser.positionalArguments(), line.options, line.error) ||
      !CheckCombination(line.options, line.error)) {
    // The reason is already in line.error from whichever check failed. The options may be only
    // partly filled and are not for use with this kind.
    line.kind = HeadlessCommandLine::kError;
  }
  return line;
}

std::string HeadlessHelpText() {
  std::string text = kHeadlessUsage;
  text += "\nAssembles a source (or loads an S19 file) for a simulated microcomputer, runs it and\n"
          "prints what a user would see, without windows.\n\nOptions:\n";
  for (const OptionRow& row : kOptionRows) {
    std::string left = std::string("  --") + row.name;
    if (row.valueName) left += std::string(" ") + row.valueName;
    // Descriptions start at column 28: "  --uc CODE" has 11 characters and gets 17 spaces. A left
    // part of 28 or more would touch its description, so the description moves to a new line with
    // the same indent.
    if (left.size() < 28) left.resize(28, ' ');
    else left += "\n" + std::string(28, ' ');
    text += left + row.description + "\n";
  }
  text += "\nRun options for --set (0 off, 1 on; speed a number), with a new microcomputer\n"
          "document's values:\n";
  text += RunOptionHelpLines();
  text += "\nExit codes: 0 done; 1 the assembly failed; 2 a bad option, input or output file\n"
          "(or a refused microcomputer, S19 or device file; an output file that cannot be\n"
          "written, also after a failed assembly); 3 the board failed.\n";
  return text;
}
