/*
 * Keeps an oscilloscope's channels, settings and traces together and feeds the traces while the
 * simulation runs. Creating or opening a document first checks for a free scope slot, then fills
 * the state and registers SampleDoc with the engine, which calls back into SampleChannels. That
 * reads each connected pin or level and appends the value ScopeChannelValue gives for the current
 * mode. The Apply methods bring edits from the window into the same state, and closing or
 * destroying the document unregisters it.
 */
#include "iodevices/scope_doc.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "assembler/next_token.h"
#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/plant.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "iodevices/pin_names.h"
#include "output/companion_documents.h"
#include "output/document_registry.h"
#include "platform/atomic_file.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/save_file.h"

namespace {

// On the analog scale this level is 328 * 5 / 1023, about 1.60 volts.
constexpr std::uint32_t kAnalogHighLevel = 328;  // the first A/D level read as high
constexpr double kAnalogFullScale = 1023.0;
constexpr double kTraceSeparation = 0.05;  // volts between the pin traces of two channels

// The downcast holds because Register passes this function together with a CScopeDoc.
void SampleDoc(platform::Document* doc) { static_cast<CScopeDoc*>(doc)->SampleChannels(); }

}  // namespace

// In logic mode a high level rises 2.0 above its lane while lanes lie 3.0 apart, so traces never
// overlap: lane 6.5 reaches 8.5, below the next low level at 9.5. In analog mode the lane is
// ignored and the result is in volts for pins, serial lines and A/D.
double ScopeChannelValue(std::uint32_t kind, std::uint32_t channel, bool high, bool analog,
                         double lane, std::uint32_t analogLevel, double plantInput,
                         double plantOutput) {
  const auto signal = static_cast<ScopeSignalKind>(kind);
  if (!analog) {
    switch (signal) {
      case ScopeSignalKind::kPortPin:
      case ScopeSignalKind::kRxD:
      case ScopeSignalKind::kTxD:
        return high ? lane + kLaneHigh : lane;
      case ScopeSignalKind::kAnalogInput:
        return analogLevel >= kAnalogHighLevel ? lane + kLaneHigh : lane;
      default:
        return lane;  // the motor signals have no level of their own
    }
  }
  switch (signal) {
    case ScopeSignalKind::kPortPin: {
      // Each channel is moved inwards a little so that equal pin levels stay visible side by side:
      // channel 3 runs between 0.15 and 4.85.
      const double separation = channel * kTraceSeparation;
      return high ? 5.0 - separation : separation;
    }
    case ScopeSignalKind::kRxD:
      // RS232 lines are inverted, a logic 1 being the negative voltage. TxD uses 11.7 instead of
      // 12 so that the two traces don't cover each other.
      return high ? -12.0 : 12.0;
    case ScopeSignalKind::kTxD:
      return high ? -11.7 : 11.7;
    case ScopeSignalKind::kAnalogInput:
      return analogLevel * 5.0 / kAnalogFullScale;
    case ScopeSignalKind::kAnalogOutput:
    case ScopeSignalKind::kMotorPower:
      return plantInput;
    case ScopeSignalKind::kTachometer:
      return plantOutput;
    default:
      return 0.0;
  }
}

CScopeDoc::CScopeDoc() {
  auto whenMicrocomputerOpen = [](platform::CommandUpdate& update) {
    update.Enable(GetUCDoc() != nullptr);
  };
  AddCommand(
      cmd::kScopeAttach, [this](unsigned) { if (onAttach) onAttach(); }, whenMicrocomputerOpen);
  AddCommand(
      cmd::kScopeProperties, [this](unsigned) { if (onProperties) onProperties(); },
      whenMicrocomputerOpen);
}

// Unregistering here as well as on close keeps the engine from sampling a destroyed document.
CScopeDoc::~CScopeDoc() { UnregisterScopeDoc(this); }

// Returns true when the caller must give up. Callers ask before changing anything, so a refused
// document has taken no slot.
bool CScopeDoc::RefuseThird() {
  if (HasFreeScopeSlot() != 0) return false;
  platform::ShowMessageBox(kOnlyTwoScopes);
  return true;
}

// The settings must be in place before this call, as the engine gets its sample period from them.
void CScopeDoc::Register() {
  RegisterScopeDoc(this, SampleDoc);
  SetScopeSamplePeriod(this, settings_.samplePeriod);
}

bool CScopeDoc::OnNewDocument() {
  if (RefuseThird()) return false;
  if (!FileDocument::OnNewDocument()) return false;
  channels_ = DefaultScopeChannels();
  settings_ = ScopeSettings();
  traces_.Clear();
  Register();
  UpdateAllViews(nullptr, kScopeLoadedHint);
  return true;
}

bool CScopeDoc::OnOpenDocument(const std::string& path) {
  if (RefuseThird()) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kSettingsFileLimit, bytes, error)) {
    platform::ShowMessageBox("Cannot open the oscilloscope file " + path + ".\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  std::string problem;
  // Decoding into a separate object, ahead of the base class call and the assignments below, means
  // a bad file leaves the current channels and settings untouched.
  const std::optional<ScopeFileContents> file = DecodeScopeFile(bytes, &problem);
  if (!file) {
    platform::ShowMessageBox("The oscilloscope file " + path + " was not opened: " + problem + ".",
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  if (!FileDocument::OnOpenDocument(path)) return false;
  channels_ = file->channels;
  settings_ = file->settings;
  traces_.Clear();
  Register();
  // The window was made before the file was read.
  UpdateAllViews(nullptr, kScopeLoadedHint);
  OpenCompanionFiles(path);
  return true;
}

bool CScopeDoc::OnSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = Serialize();
  // Written beside the old file and then put in its place, so a failed write loses nothing.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::SaveFileOrSay(*this, path, data, "oscilloscope")) return false;
  // A failed save has returned by now, so the flag is cleared only for data that was written.
  SetModifiedFlag(false);
  return true;
}

void CScopeDoc::OnCloseDocument() { UnregisterScopeDoc(this); }

std::vector<std::uint8_t> CScopeDoc::Serialize() const {
  return EncodeScopeFile(channels_, settings_);
}

void CScopeDoc::OpenCompanionFiles(const std::string& path) {
  OpenCompanionsOfPath(path, kCompanionsOfScope);
}

// Called by the engine through SampleDoc. A trace keeps its channel's number, whereas the lane
// depends on how many connected channels come before it.
void CScopeDoc::SampleChannels() {
  if (settings_.running == 0) return;
  const bool analog = settings_.analogMode != 0;
  double lane = kFirstLane;
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    const ScopeChannel& channel = channels_[i];
    // Skipping ahead of the lane step closes the gaps: with only channels 0 and 3 connected, they
    // get lanes 9.5 and 6.5.
    if (channel.kind == 0) continue;
    std::uint8_t byte = 0;
    // An address that can't be read counts as 0, so its pin shows low.
    if (PeekByte(channel.address, byte) == 0) byte = 0;
    // One set bit under the mask is enough for high; a mask of 0 always reads low.
    const bool high = (byte & channel.mask) != 0;
    const auto kind = static_cast<ScopeSignalKind>(channel.kind);
    const std::uint32_t level =
        kind == ScopeSignalKind::kAnalogInput ? GetAnalogSourceLevel() : 0;
    // The plant is asked only when its values are shown, as logic mode draws these kinds at their
    // lane.
    const bool plant = analog && (kind == ScopeSignalKind::kAnalogOutput ||
                                  kind == ScopeSignalKind::kMotorPower ||
                                  kind == ScopeSignalKind::kTachometer);
    traces_.Append(i, ScopeChannelValue(channel.kind, i, high, analog, lane, level,
                                        plant ? GetPlantInput() : 0.0,
                                        plant ? GetPlantOutput() : 0.0));
    lane -= kLaneStep;
  }
}

// The returned copy differs from the input only in range and period position, which are read back
// after limiting and conversion so that the controls show what is in effect.
ScopeControls CScopeDoc::ApplySettings(const ScopeControls& controls) {
  ScopeControls shown = controls;
  settings_.analogMode = controls.analog ? 1 : 0;
  settings_.running = controls.run ? 1 : 0;
  settings_.panWrap = controls.pan ? 0 : 1;
  shown.range = ApplyRangeAndOffset(controls.range, controls.offset);
  settings_.samplePeriod = ScopePeriodOfPosition(controls.periodPosition);
  shown.periodPosition = static_cast<std::int32_t>(ScopePeriodPosition(settings_.samplePeriod));
  // Step and span follow from the period, so it has to be stored first.
  const ScopeHorizontalScale scale = ScopeHorizontalScaleOf(settings_.samplePeriod);
  settings_.step = scale.step;
  settings_.span = scale.span;
  // Samples taken at the old period would not fit the new time scale.
  traces_.Clear();
  SetScopeSamplePeriod(this, settings_.samplePeriod);
  SetModifiedFlag(true);
  return shown;
}

// The offset is taken as given; only the range is limited. Traces are kept, since they hold values
// and not screen positions.
double CScopeDoc::ApplyRangeAndOffset(double range, double offset) {
  settings_.range = LimitScopeRange(range);
  settings_.offset = offset;
  SetModifiedFlag(true);
  return settings_.range;
}

void CScopeDoc::ApplyPanWrap(bool pan) {
  settings_.panWrap = pan ? 0 : 1;
  SetModifiedFlag(true);
}

void CScopeDoc::ApplyModeAndRunning(bool analog, bool run) {
  settings_.analogMode = analog ? 1 : 0;
  settings_.running = run ? 1 : 0;
  SetModifiedFlag(true);
}

// The document is marked modified before the early return, so channels stored without a
// microcomputer count as a change too.
void CScopeDoc::ApplyChannels(const ScopeChannels& channels) {
  SetModifiedFlag(true);
  channels_ = channels;
  if (!GetUCDoc()) return;
  for (ScopeChannel& channel : channels_) {
    const auto kind = static_cast<ScopeSignalKind>(channel.kind);
    if (kind == ScopeSignalKind::kPortPin) {
      std::string token;
      NextToken(0, channel.name, token);
      // An empty name is no error: the channel keeps the address and mask it came with.
      if (token.empty()) continue;
      // The message needs the rejected name, so it is shown before the name is cleared. The
      // channel remains a port pin, and the loop goes on with the others.
      if (ResolvePinName(token, channel.address, channel.mask) == 0) {
        platform::ShowMessageBox(channel.name + kNotValidPort);
        channel.name.clear();
      }
      continue;
    }
    // Kinds without a fixed pin, such as the motor signals, get no value here and keep their
    // address and mask.
    if (const auto pin = ScopeFixedPinFor(channel.kind, GetMicrocomputer(), GetCpuFamily())) {
      channel.address = pin->address;
      channel.mask = pin->mask;
    }
  }
}

std::string DumpScopeTraces(const CScopeDoc& doc) {
  std::string text;
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    // A connected channel without samples still gives its line, for example "CH2:" alone, while an
    // unconnected one gives none.
    if (doc.Channels()[i].kind == 0) continue;
    text += "CH" + std::to_string(i) + ":";
    for (std::uint32_t k = 0; k < doc.Traces().Count(i); ++k) {
      char value[32];
      std::snprintf(value, sizeof value, " %.2f", doc.Traces().Value(i, k));
      text += value;
    }
    text += "\n";
  }
  return text;
}
