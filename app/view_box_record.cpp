/*
 * Builds the View Box line of one instruction and hands it to the instruction history. Record
 * first asks Watch, which calls Resolve when the entries or the CPU family differ from those last
 * resolved. If every entry resolves to a register, the watch carries their read functions, and
 * FormatViewBoxRecord turns the values into text later; otherwise Record formats the whole line at
 * once.
 */
#include "app/view_box_record.h"

#include <vector>

#include "app/cpu_register_names.h"
#include "app/values_by_name.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"

// The resolved entries a record's values belong to, in View Box order; never changed once made,
// so records keep showing the View Box as it was.
struct ViewBoxRecordEntries {
  struct Entry {
    std::string prefix;  // the name and "="
    ResolvedRegisterEntry reg;
  };
  std::vector<Entry> entries;
};

namespace {

void FormatViewBoxRecord(const HistoryRecord& record, std::string& out) {
  const auto& resolved = *static_cast<const ViewBoxRecordEntries*>(record.context.get());
  // Values pair with entries by index, in the order in which Resolve filled watch_.reads.
  for (std::size_t i = 0; i < resolved.entries.size() && i < record.count; ++i) {
    out += resolved.entries[i].prefix;
    out += ResolvedRegisterText(resolved.entries[i].reg, record.values[i]);
    out += ' ';
  }
  out += '\n';
}

}  // namespace

ViewBoxRecorder::ViewBoxRecorder() = default;
ViewBoxRecorder::~ViewBoxRecorder() = default;

void ViewBoxRecorder::Resolve(const std::map<std::string, std::string>& viewBox) {
  resolvedViewBox_ = viewBox;
  resolvedFamily_ = GetCpuFamily();
  resolved_ = true;
  // Cleared before the early returns below, so a failed attempt leaves entries_ null and Watch
  // returns null. As resolved_ is already true, the same View Box is not resolved again for the
  // next line.
  entries_.reset();
  watch_ = HistoryWatch{};
  if (viewBox.size() > kHistoryRecordValues) return;
  auto entries = std::make_shared<ViewBoxRecordEntries>();
  for (const auto& [name, format] : viewBox) {
    ViewBoxRecordEntries::Entry entry{name + "=", {}};
    if (!ResolveRegisterEntry(name, format, entry.reg)) return;
    entries->entries.push_back(std::move(entry));
  }
  entries_ = std::move(entries);
  watch_.record.format = FormatViewBoxRecord;
  // The record shares ownership, so the entries stay alive for any holder of this pointer after a
  // later Resolve replaces entries_.
  watch_.record.context = entries_;
  watch_.record.count = static_cast<std::uint32_t>(entries_->entries.size());
  for (std::size_t i = 0; i < entries_->entries.size(); ++i)
    watch_.reads[i] = entries_->entries[i].reg.reg->read;
}

const HistoryWatch* ViewBoxRecorder::Watch(const std::map<std::string, std::string>& viewBox) {
  if (!resolved_ || resolvedFamily_ != GetCpuFamily() || viewBox != resolvedViewBox_)
    Resolve(viewBox);
  return entries_ ? &watch_ : nullptr;
}

void ViewBoxRecorder::Record(const std::map<std::string, std::string>& viewBox) {
  if (const HistoryWatch* watch = Watch(viewBox)) {
    AddHistoryRecord(*watch);
    return;
  }
  // Memory and expressions are read (and in real 9S12 mode fetched from the board) now.
  line_.clear();
  for (const auto& [name, format] : viewBox) {
    line_ += FormatViewBoxEntry(name, format);
    line_ += ' ';
  }
  line_ += '\n';
  AddHistoryLine(line_);
}
