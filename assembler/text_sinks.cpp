/*
 * Collects an assembly's text, colour paints and S19 records in memory instead of in windows or
 * files.
 */
#include "assembler/text_sinks.h"

void TextSink::SetFormat(platform::ColorRef color, bool bold) {
  color_ = color;
  bold_ = bold;
}

void TextSink::Write(std::string_view text) {
  if (text.empty()) return;
  // A run is added only when text arrives in a changed format, so format changes without text
  // between them leave no trace.
  if (runs_.empty() || runs_.back().color != color_ || runs_.back().bold != bold_)
    runs_.push_back(FormatRun{text_.size(), color_, bold_});
  text_ += text;
}

// The current format survives, so the next text starts a run at offset 0 with it.
void TextSink::Clear() {
  text_.clear();
  runs_.clear();
}

void ColorPaintList::Paint(long start, long end, std::size_t formatKey,
                           const platform::CharFormat& format) {
  paints_.push_back(PaintRecord{start, end, formatKey, format});
}

void S19RecordText::Write(std::string_view record) { text_.append(record); }

bool S19RecordText::Keep(std::string&) {
  kept_ = true;
  return true;
}

bool S19RecordText::Discard() {
  text_.clear();
  kept_ = false;
  return true;
}
