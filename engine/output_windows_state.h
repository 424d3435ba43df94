// State of the engine's output windows area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/char_format.h"

namespace platform {
class Document;
class RichEditView;
}  // namespace platform

// One output window: the document that shows the file and its first view, a rich-edit view.
// Not owned; both null when vacant.
struct OutputWindowRole {
  platform::RichEditView* view = nullptr;
  platform::Document* doc = nullptr;
};

// A search for one listing marker over the whole text.
struct FindTextRecord {
  long cpMin = 0;
  long cpMax = -1;
  std::string text;
};

inline constexpr std::size_t kHistoryLines = 200;
inline constexpr std::size_t kEditorTextClasses = 10;
inline constexpr std::size_t kHistoryRecordValues = 16;

// A history line kept as raw values and turned into text only when shown: storing it costs a
// copy, not a formatting. format appends the line (with its line break) to out.
struct HistoryRecord {
  void (*format)(const HistoryRecord& record, std::string& out) = nullptr;
  // What format needs besides the values (e.g. the entries the values belong to); immutable and
  // shared by all records taken while it holds.
  std::shared_ptr<const void> context;
  std::array<std::uint32_t, kHistoryRecordValues> values{};
  std::uint32_t count = 0;
};

struct OutputWindowsState {
  OutputWindowsState();

  OutputWindowRole logWindow;
  OutputWindowRole listingWindow;
  OutputWindowRole terminalWindow;

  std::uint32_t showLinkTraffic = 1;

  // The last trace lines, as a ring; historyIndex is the next line to write. A slot holds a
  // text line or, when its record's format is set, a record (and an empty text).
  std::array<std::string, kHistoryLines> instructionHistory;
  std::array<HistoryRecord, kHistoryLines> historyRecords;
  std::uint32_t historyIndex = 0;

  FindTextRecord pcMarker;
  FindTextRecord runToCursorMarker;
  FindTextRecord breakpointMarker;
  platform::CharFormat markerFormat;

  std::array<platform::CharFormat, kEditorTextClasses> editorColors;
};
