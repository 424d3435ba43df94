// The run options of the Run Mode dialog and the Mode menu, by the short names murgo-headless
// takes after --set: each is the engine's option of that name, on (1) or off (0).
#pragma once

#include <cstdint>
#include <string>

struct HeadlessRunOption {
  const char* name;         // the --set name
  const char* dialogText;   // what the Run Mode dialog or the Mode menu shows
  void (*set)(std::uint32_t);
  std::uint32_t (*get)();
  // Changing it selects the derivative again (its register handlers or opcode table change).
  bool reselectsDerivative;
};

const HeadlessRunOption* FindHeadlessRunOption(const std::string& name);

// --set speed=N: the Simulation Speed dialog's instructions per screen update (Mode/Simulation
// Speed), which also sets how often Log Record writes the View Box.
inline constexpr const char* kSpeedSettingName = "speed";
// The value of one of the dialog's speeds (1, 5, 10, 50, 100, 500, 1000), or 0 for any other text.
std::uint32_t SimulationSpeedOf(const std::string& text);

// The options as a new microcomputer document leaves them after the program's start-up with a
// new profile.
void ApplyNewDocumentRunOptions();
// "  NAME=DEFAULT  dialog text" lines, one per option, with a new document's values.
std::string RunOptionHelpLines();
