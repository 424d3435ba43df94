/*
 * Holds the lines of a plot, loads and saves them, and keeps the pen chosen from the menus. A
 * document takes one of a limited number of plot slots when it is created or opened and gives it
 * up on closing. Lines are addressed by their index in lines_, and movingLine_ remembers the one
 * that BeginLine started and MoveLine drags.
 */
#include "iodevices/plot_doc.h"

#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "iodevices/io_companions.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/save_file.h"

CPlotDoc::CPlotDoc() {
  lines_.reserve(100);
  // Command ids run in step with the table entries, so the id minus the first id is the index to
  // select and to check in the menu.
  AddCommandRange(
      kPlotWidthFirst, kPlotWidthFirst + kPlotWidths.size() - 1,
      [this](unsigned id) { widthIndex_ = id - kPlotWidthFirst; },
      [this](platform::CommandUpdate& update) {
        update.Enable();
        update.SetCheck(update.Id() - kPlotWidthFirst == widthIndex_);
      });
  AddCommandRange(
      kPlotColorFirst, kPlotColorFirst + kPlotColors.size() - 1,
      [this](unsigned id) { colorIndex_ = id - kPlotColorFirst; },
      [this](platform::CommandUpdate& update) {
        update.Enable();
        update.SetCheck(update.Id() - kPlotColorFirst == colorIndex_);
      });
}

// Also covers a document destroyed without being closed; after a normal close this is a second
// call for the same document.
CPlotDoc::~CPlotDoc() { UnregisterPlotDoc(this); }

// Returns true when no slot is free, after telling the user, so callers just return false.
bool CPlotDoc::RefuseFifth() {
  if (HasFreePlotSlot()) return false;
  platform::ShowMessageBox(kOnlyFourPlots);
  return true;
}

void CPlotDoc::StartPens() {
  widthIndex_ = 2;
  colorIndex_ = 4;
}

bool CPlotDoc::OnNewDocument() {
  if (RefuseFifth()) return false;
  if (!FileDocument::OnNewDocument()) return false;
  DeleteContents();
  // Registered only after the base class has succeeded, so a failed start takes no slot.
  RegisterPlotDoc(this);
  StartPens();
  return true;
}

bool CPlotDoc::OnOpenDocument(const std::string& path) {
  if (RefuseFifth()) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kPlotFileLimit, bytes, error)) {
    platform::ShowMessageBox(
        "The plot file " + path + " was not opened: it cannot be read.\n" + error,
        platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  PlotFileProblem problem;
  // The file is read and decoded in full before the document is touched, so a bad file leaves the
  // present lines as they were.
  const auto lines = DecodePlotFile(bytes, &problem);
  if (!lines) {
    platform::ShowMessageBox("The plot file " + path + " was not opened: " + problem.reason + ".",
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  if (!FileDocument::OnOpenDocument(path)) return false;
  DeleteContents();
  lines_ = *lines;
  SetModifiedFlag(false);
  RegisterPlotDoc(this);
  StartPens();
  // The window was made before the file was read: it shows the lines now.
  UpdateAllViews(nullptr);
  OpenCompanionDocuments(path);
  return true;
}

bool CPlotDoc::OnSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodePlotFile(lines_);
  // Written beside the old file and then put in its place, so a failed write loses nothing.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // On failure the modified flag stays set, so the changes still count as unsaved.
  if (!platform::SaveFileOrSay(*this, path, data, "plot")) return false;
  SetModifiedFlag(false);
  return true;
}

void CPlotDoc::OnCloseDocument() {
  UnregisterPlotDoc(this);
  DeleteContents();
}

void CPlotDoc::DeleteContents() {
  lines_.clear();
  // The index points into the lines just cleared; kept, it would let MoveLine write outside the
  // vector.
  movingLine_.reset();
}

std::size_t CPlotDoc::Append(const CLine& line) {
  lines_.push_back(line);
  SetModifiedFlag(true);
  // An index stays valid when the vector grows and moves its elements, which a pointer would not.
  return lines_.size() - 1;
}

std::size_t CPlotDoc::AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2) {
  return Append({x1, y1, x2, y2, CurrentWidth(), CurrentColor()});
}

std::size_t CPlotDoc::AddPoint(std::int32_t x, std::int32_t y, std::uint32_t width,
                               std::uint32_t color) {
  // A point is a line whose two ends coincide.
  return Append({x, y, x, y, width, color});
}

std::size_t CPlotDoc::BeginLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2, std::uint32_t width, std::uint32_t color) {
  // Replaces any earlier moving line, which stays in the plot where it was.
  movingLine_ = Append({x1, y1, x2, y2, width, color});
  return *movingLine_;
}

std::optional<std::size_t> CPlotDoc::MoveLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
  if (!movingLine_) return std::nullopt;
  lines_[*movingLine_].SetPoints(x1, y1, x2, y2);
  const auto hint = static_cast<std::uint32_t>(*movingLine_);
  // The hint points to a local variable, so views must read the line index during this call and
  // not keep the pointer.
  UpdateAllViews(nullptr, kPlotLineHint, &hint);
  return movingLine_;
}
