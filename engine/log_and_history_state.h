// State of the engine's log and history (engine/log_and_history.h); part of EngineState
// (engine/engine_state.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log_ring.h"
#include "engine/trace_text_record.h"

inline constexpr std::size_t kHistoryLines = 200;
inline constexpr std::size_t kHistoryRecordValues = 16;

// A history line kept as raw values, turned into text only when shown: storing it costs a copy,
// not a formatting. format appends the line (with its break) to out from values[0..count).
struct HistoryRecord {
  void (*format)(const HistoryRecord& record, std::string& out) = nullptr;
  // What format needs besides the values (e.g. the entries the values belong to); immutable and
  // shared by all records taken while it holds.
  std::shared_ptr<const void> context;
  std::array<std::uint32_t, kHistoryRecordValues> values{};
  std::uint32_t count = 0;
};

// A record a run adds to the history after every step: its values are the registers' values
// after the step, read through reads[0..record.count).
struct HistoryWatch {
  HistoryRecord record;
  std::array<std::uint32_t (*)(), kHistoryRecordValues> reads{};
};

// A trace line of the history kept as the step left it: the PC, the opcode entry's name (a
// constant of the tables; empty: the mnemonic) and the operand.
struct HistoryTrace {
  std::uint32_t pc = 0;
  const char* name = nullptr;
  std::size_t nameLength = 0;
  TraceText mnemonic;
  TraceText operand;
};

// The log of the simulation run in progress: its lines in a ring.
struct RunLogState {
  LogRing ring;
  bool active = false;
  // Off only to compare with the line-by-line log: every line is then written as it comes.
  bool keepInRing = true;
  bool showing = false;          // the log shows some of its lines
  std::uint64_t shownAdded = 0;  // ring.Added() when they were shown
};

struct LogAndHistoryState {
  LogAndHistoryState();

  std::uint32_t showLinkTraffic = 1;

  // The last trace lines, as a ring; historyIndex is the next line to write. A slot holds a
  // text line or, when its record's format is set, a record (and an empty text).
  std::array<std::string, kHistoryLines> instructionHistory;
  std::array<HistoryRecord, kHistoryLines> historyRecords;
  // A slot whose flag is set holds a trace line in historyTraces.
  std::array<HistoryTrace, kHistoryLines> historyTraces;
  std::array<bool, kHistoryLines> historyIsTrace{};
  std::uint32_t historyIndex = 0;
  // How many of the newest slots hold one and the same record without values (at most
  // kHistoryLines).
  std::uint32_t sameRecords = 0;

  RunLogState runLog;
};
