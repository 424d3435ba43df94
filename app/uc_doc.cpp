/*
 * Takes the microcomputer document through its life: made new, opened from a file, saved and
 * closed. Much of the state it sets up belongs to the engine and is shared by the whole program,
 * so both ways of starting first refuse a second computer and touch the machine only afterwards.
 * They then run StartMachine for the defaults, lay the new-document options or the file's contents
 * over them, register the document and restart the devices of an open I/O document. The other
 * methods choose the derivative, open companion files and format the View Box.
 */
#include "app/uc_doc.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/derivative_setup.h"
#include "app/peripheral_defaults.h"
#include "app/values_by_name.h"
#include "assembler/symbol_table.h"
#include "engine/atd.h"
#include "engine/derivative_record.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"
#include "iodevices/io_doc.h"
#include "output/companion_documents.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/atomic_file.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/save_file.h"

namespace {

std::vector<DerivativeRow> DocumentRows() {
  std::vector<DerivativeRow> rows;
  for (const DerivativeRecord& record : DerivativeRecords())
    rows.push_back({record.code, record.documentName, record.stackTopOffset});
  return rows;
}

// The document itself may already be the registered one; that is no second computer, and it may
// start again.
bool RefuseSecondComputer(const platform::Document* self) {
  platform::Document* registered = GetUCDoc();
  if (!registered || registered == self) return false;
  platform::ShowMessageBox(kOnlyOneComputer);
  return true;
}

// Read only by the constructor, so setting it does not change documents that already exist.
UCDocCommandSet g_desktopCommands = nullptr;

// A machine started under an open I/O-device document (its file was opened first, or the
// microcomputer is made again) runs its devices too.
void RestartOpenDevices() {
  // The cast gives null both when there is no I/O document and when it is of another type; nothing
  // is restarted then.
  if (auto* io = dynamic_cast<CIODoc*>(GetIODoc())) io->RestartDevicesInEngine();
}

}  // namespace

std::span<const DerivativeRow> DerivativeRows() {
  // Built at the first call and kept until the program ends, so the span and the pointers from
  // FindDerivativeRow stay valid.
  static const std::vector<DerivativeRow> rows = DocumentRows();
  return rows;
}

const DerivativeRow* FindDerivativeRow(std::uint32_t code) {
  for (const DerivativeRow& row : DerivativeRows())
    if (row.code == code) return &row;
  return nullptr;
}

void SetUCDocDesktopCommands(UCDocCommandSet add) { g_desktopCommands = add; }

CUCDoc::CUCDoc() {
  AddCommands();
  if (g_desktopCommands != nullptr) g_desktopCommands(*this);
}

// The document keeps only a pointer and does not own the board, which must outlive it.
CUCDoc::CUCDoc(BoardLinkPort& board) : CUCDoc() { board_ = &board; }

CUCDoc::~CUCDoc() { UnregisterUCDoc(this); }

// Clears what an earlier document may have left in the engine, such as memory, symbols and
// breakpoints, and puts this document's own settings back to their defaults. Callers apply options
// or file contents afterwards, or these would be lost.
void CUCDoc::StartMachine() {
  SelectDerivative(GetMicrocomputer());
  ApplyDocumentPeripheralDefaults();
  EraseRomEeprom();
  ClearRam();
  ClearProgramReady();
  OnReset();
  ClearSymbolTable();
  BreakScanPoints.clear();
  ClearBreakpoints();
  SymbolButtonChoice = 1;
  LastS19File.clear();
  CListingNames = {};
  AsmListingNames = {};
  LegacyListingStyle = 0;
  ImportMetrowerksListings = 0;
}

bool CUCDoc::OnNewDocument() {
  if (RefuseSecondComputer(this)) return false;
  if (!FileDocument::OnNewDocument()) return false;
  StartMachine();
  ApplyNewMicrocomputerDocumentOptions();
  // Erased again after the options step, so that a new document starts with empty memory and no
  // program whatever that step did.
  EraseRomEeprom();
  ClearRam();
  ClearProgramReady();
  HaltSimulation();
  // Registered only once every step that can fail is past, so a document that did not start is
  // never the registered one.
  RegisterUCDoc(this);
  RestartOpenDevices();
  return true;
}

bool CUCDoc::OnOpenDocument(const std::string& path) {
  if (RefuseSecondComputer(this)) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kSettingsFileLimit, bytes, error)) {
    platform::ShowMessageBox("Cannot open the microcomputer file " + path + ".\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  // Read completely first: a damaged file must change nothing.
  UcFileProblem problem;
  const std::optional<UcFile> file = DecodeUcFile(bytes, &problem);
  if (!file) {
    platform::ShowMessageBox("The microcomputer file " + path +
                                 " was not opened: " + problem.reason + " (at byte " +
                                 std::to_string(problem.offset) + ").",
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  if (!FileDocument::OnOpenDocument(path)) return false;
  StartMachine();
  // A file from a newer version is still loaded, with a note in the log.
  if (problem.newerVersion != 0) LogText(NewerUcFileNote(path, problem.newerVersion));
  ApplyFile(*file);
  // Comes after ApplyFile, so that loading does not count as an edit.
  SetModifiedFlag(false);
  RegisterUCDoc(this);
  RestartOpenDevices();
  // The window was made before the file was read: it shows the loaded View Box at once.
  UpdateAllViews(nullptr);
  OpenCompanionFiles(path);
  return true;
}

bool CUCDoc::OnSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeUcFile(CaptureFile());
  // Written beside the old file and then put in its place, so a failed write loses nothing.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // When saving fails the document keeps its modified flag, so the changes still count as unsaved.
  if (!platform::SaveFileOrSay(*this, path, data, "microcomputer")) return false;
  SetModifiedFlag(false);
  return true;
}

void CUCDoc::OnCloseDocument() {
  // A run ends with its window; nothing is left to refresh.
  if (GetUCDoc() == this) StopRunning();
  UnregisterUCDoc(this);
}

void CUCDoc::SelectDerivative(std::uint32_t code) {
  const DerivativeRow* row = FindDerivativeRow(code);
  if (!row || !IsDerivativeAvailable(code)) {
    // The engine's own code is changed along with the row, so that both name the same derivative.
    // The table must hold this code, as the row is used below without another check.
    SetMicrocomputer(kMc68hc812a4);
    row = FindDerivativeRow(kMc68hc812a4);
  }
  RunDerivativeSetup(row->code);
  StackTopOffset = row->stackTopOffset;
  DerivativeName = row->name;
}

void CUCDoc::ResetCpu() { RunCpuReset(); }

// Works in three stages: the companions that go first, the stack window, then the rest. Without a
// document host or a base name nothing is opened.
void CUCDoc::OpenCompanionFiles(const std::string& path) {
  const std::string base = CompanionBase(path);
  if (platform::GetDocumentHost() == nullptr || base.empty()) return;
  OpenCompanionsOfBase(base, kCompanionsOfMicrocomputerFirst);
  if (GetStackDoc()) {
    // The stack window takes its format from StackFormat, which the file has just set.
    RefreshStackDoc();
  } else {
    const CompanionKind stack[] = {CompanionKind::kStack};
    OpenCompanionsOfBase(base, stack);
  }
  OpenCompanionsOfBase(base, kCompanionsOfMicrocomputerLast);
}

std::vector<std::string> CUCDoc::ViewBoxLines() const {
  std::vector<std::string> lines;
  for (const auto& [name, format] : ViewBox) lines.push_back(FormatViewBoxEntry(name, format));
  // The map is ordered by name, but the list is ordered by the finished text, which the format can
  // change.
  std::sort(lines.begin(), lines.end());
  return lines;
}

void CUCDoc::LogViewBoxRecord() const {
  // The record is the microcomputer window's list; no window, no record.
  if (!GetLogControl() || !GetFirstView()) return;
  std::string record;
  for (const std::string& line : ViewBoxLines()) record += line + " ";
  record += "\n";
  LogColoredText(record, LogColor::kBlack, 0);
}

std::unique_ptr<platform::FileDocument> NewUCDoc(BoardLinkPort* board) {
  return board ? std::make_unique<CUCDoc>(*board) : std::make_unique<CUCDoc>();
}
