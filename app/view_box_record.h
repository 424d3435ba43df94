// The View Box line written to the instruction history after every instruction. When every
// entry is a register the line is stored as the raw register values and formatted only when
// BackDump shows it; otherwise it is formatted at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/log_and_history_state.h"

struct ViewBoxRecordEntries;

class ViewBoxRecorder {
 public:
  ViewBoxRecorder();
  ~ViewBoxRecorder();

  // Adds the line of the entries' current values to the instruction history.
  void Record(const std::map<std::string, std::string>& viewBox);
  // The watch that adds the same line as Record while every entry is a register; null when an
  // entry must be formatted at the time (Record then formats it).
  const HistoryWatch* Watch(const std::map<std::string, std::string>& viewBox);

 private:
  // Resolves the entries again when the View Box or the CPU family changed since the last line.
  void Resolve(const std::map<std::string, std::string>& viewBox);

  std::map<std::string, std::string> resolvedViewBox_;
  std::uint32_t resolvedFamily_ = 0;
  bool resolved_ = false;
  // Null when an entry cannot be shown from values read at the time.
  std::shared_ptr<const ViewBoxRecordEntries> entries_;
  HistoryWatch watch_;
  std::string line_;  // the formatted line; keeps its capacity
};
