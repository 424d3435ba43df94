// The oscilloscope document, which doubles as a logic analyser: eight channels, the display
// settings and the samples of the last 500 periods. The engine calls SampleChannels once per
// sample period of simulated time while the document holds one of its two scope slots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "iodevices/scope_channels.h"
#include "iodevices/scope_file.h"
#include "iodevices/scope_settings.h"
#include "platform/command_target.h"
#include "platform/file_document.h"
#include "platform/strip_traces.h"

inline constexpr const char* kOnlyTwoScopes = "Only two oscilloscopes can be open at a time!";
inline constexpr const char* kNotValidPort = " is not a valid I/O port";
// The update hint that tells the views the document was (re)loaded: they show it afresh.
inline constexpr long kScopeLoadedHint = 1;

// Logic-analyser lanes: the first connected channel's low level, the step to the next lane and
// the height of a high level above its lane.
inline constexpr double kFirstLane = 9.5;
inline constexpr double kLaneStep = 3.0;
inline constexpr double kLaneHigh = 2.0;

class CScopeDoc : public platform::FileDocumentOf<platform::Document>,
                  public platform::CommandTarget {
 public:
  CScopeDoc();
  ~CScopeDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;

  std::vector<std::uint8_t> Serialize() const;

  // One sample of every connected channel, appended to its trace; nothing while frozen.
  void SampleChannels();

  // The controls' state put into effect: mode, run, pan or wrap, range (raised to 1.0 when
  // below) and offset, the period; the traces start afresh, the engine samples at the new period
  // and the document is modified. Returns the controls as they must show now.
  ScopeControls ApplySettings(const ScopeControls& controls);
  // A knob let go: only the vertical axis changes. Returns the range as the knob must show it.
  double ApplyRangeAndOffset(double range, double offset);
  void ApplyPanWrap(bool pan);
  void ApplyModeAndRunning(bool analog, bool run);

  // The channels as the attach sheet's OK leaves them: each port pin resolved against the
  // selected derivative (a bad one reported and its name emptied), RxD, TxD and A/D set to
  // their fixed pins. Without a microcomputer document the pins are stored as they are.
  void ApplyChannels(const ScopeChannels& channels);

  const ScopeChannels& Channels() const { return channels_; }
  const ScopeSettings& Settings() const { return settings_; }
  const platform::StripTraces& Traces() const { return traces_; }
  platform::StripTraces& Traces() { return traces_; }

  // Set by the window to run the attach sheet and the properties dialog; without a window the
  // Scope menu does nothing.
  std::function<void()> onAttach;
  std::function<void()> onProperties;

 private:
  bool RefuseThird();
  void Register();
  void OpenCompanionFiles(const std::string& path);

  ScopeChannels channels_ = DefaultScopeChannels();
  ScopeSettings settings_;
  platform::StripTraces traces_;
};

// The value a channel shows for a pin level, an A/D level and the plant's input and output, in
// the given mode; lane is the logic-analyser lane of the channel.
double ScopeChannelValue(std::uint32_t kind, std::uint32_t channel, bool high, bool analog,
                         double lane, std::uint32_t analogLevel, double plantInput,
                         double plantOutput);

// For each connected channel a line "CH<i>:" with the samples its trace holds, oldest first,
// each "%.2f" after a blank.
std::string DumpScopeTraces(const CScopeDoc& doc);
