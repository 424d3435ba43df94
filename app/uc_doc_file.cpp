// CUCDoc: between the .UC file record and the document, the engine and the board link.
#include "app/uc_doc.h"
#include "engine/derivative_record.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/editor_colors.h"

namespace {

// Carries the run configuration between a UcFile record and the three places that hold it: the
// document's own members, the engine's settings behind get/set functions, and the board link.
// CaptureFile reads them into a record and ApplyFile writes a record back, ending with the
// derivative's set-up. The tables drive both directions, so one row is enough to have an option
// both captured and applied. Fields outside the tables are copied by hand and need a line in each
// method.
constexpr EditorTextClass kColorOrder[] = {
    EditorTextClass::Normal,        EditorTextClass::Comment,       EditorTextClass::Label,
    EditorTextClass::Number,        EditorTextClass::IllegalNumber, EditorTextClass::PseudoOp,
    EditorTextClass::Opcode,        EditorTextClass::IllegalOpcode, EditorTextClass::String,
    EditorTextClass::IllegalString,
};

// One option of the file and the engine's pair of accessors.
struct OptionField {
  // A pointer to member: f.*option.field picks this option's field in whichever record is at hand.
  // The set and get of a row must belong to the same setting, or a saved file would come back
  // changed.
  std::uint32_t UcFile::*field;
  void (*set)(std::uint32_t);
  std::uint32_t (*get)();
};

// In file order.
constexpr OptionField kOptions[] = {
    {&UcFile::followPc, SetFollowPc, GetFollowPc},
    {&UcFile::colorByExecutionCount, SetColorByExecutionCount, GetColorByExecutionCount},
    {&UcFile::listingAddressColumn, SetListingAddressColumn, GetListingAddressColumn},
    {&UcFile::listingLabelColumn, SetListingLabelColumn, GetListingLabelColumn},
    {&UcFile::haltOnError, SetHaltOnError, GetHaltOnError},
    {&UcFile::breakMode, SetBreakMode, GetBreakMode},
    {&UcFile::cycleView, SetCycleView, GetCycleView},
    {&UcFile::instructionView, SetInstructionView, GetInstructionView},
    {&UcFile::logRecord, SetLogRecord, GetLogRecord},
    {&UcFile::showCycleCount, SetShowCycleCount, GetShowCycleCount},
    {&UcFile::showCycleTypes, SetShowCycleTypes, GetShowCycleTypes},
    {&UcFile::showCycleTotal, SetShowCycleTotal, GetShowCycleTotal},
    {&UcFile::autoCreateS19, SetAutoCreateS19, GetAutoCreateS19},
    {&UcFile::verboseErrors, SetVerboseErrors, GetVerboseErrors},
    {&UcFile::colorAfterAssembly, SetColorAfterAssembly, GetColorAfterAssembly},
    {&UcFile::autoColorMode, SetAutoColorMode, GetAutoColorMode},
    {&UcFile::maxErrors, SetMaxErrors, GetMaxErrors},
    {&UcFile::stackBottomAutomatic, SetStackBottomAutomatic, GetStackBottomAutomatic},
    {&UcFile::listingAbsoluteAddresses, SetListingAbsoluteAddresses, GetListingAbsoluteAddresses},
    {&UcFile::mapAddressColumn, SetMapAddressColumn, GetMapAddressColumn},
    {&UcFile::mapSymbolColumn, SetMapSymbolColumn, GetMapSymbolColumn},
    {&UcFile::haltOnUnimplementedIo, SetHaltOnUnimplementedIo, GetHaltOnUnimplementedIo},
    {&UcFile::clearRamOnReset, SetClearRamOnReset, GetClearRamOnReset},
    {&UcFile::haltOnIllegalInstruction, SetHaltOnIllegalInstruction, GetHaltOnIllegalInstruction},
    {&UcFile::haltOnUninitializedRamRead, SetHaltOnUninitializedRamRead,
     GetHaltOnUninitializedRamRead},
    {&UcFile::haltOnUnprogrammedRomRead, SetHaltOnUnprogrammedRomRead,
     GetHaltOnUnprogrammedRomRead},
    {&UcFile::haltOnRomWrite, SetHaltOnRomWrite, GetHaltOnRomWrite},
    {&UcFile::saveOnAssemble, SetSaveOnAssemble, GetSaveOnAssemble},
    {&UcFile::discardTempFiles, SetDiscardTempFiles, GetDiscardTempFiles},
    {&UcFile::asmListingAddressColumn, SetAsmListingAddressColumn, GetAsmListingAddressColumn},
    {&UcFile::asmListingLabelColumn, SetAsmListingLabelColumn, GetAsmListingLabelColumn},
};

// The same scheme for text settings, kept apart because the member type and the function
// signatures differ from those of the numeric options.
struct TextField {
  std::string UcFile::*field;
  void (*set)(const std::string&);
  std::string (*get)();
};

constexpr TextField kTexts[] = {
    {&UcFile::stackFormat, SetStackFormat, GetStackFormat},
    {&UcFile::listingExtension, SetListingExtension, GetListingExtension},
    {&UcFile::mapExtension, SetMapExtension, GetMapExtension},
    {&UcFile::mapPrimarySearchString, SetMapPrimarySearchString, GetMapPrimarySearchString},
    {&UcFile::mapSecondarySearchString, SetMapSecondarySearchString, GetMapSecondarySearchString},
    {&UcFile::memoryBoxFormat, SetMemoryBoxFormat, GetMemoryBoxFormat},
    {&UcFile::memoryBoxBegin, SetMemoryBoxBegin, GetMemoryBoxBegin},
    {&UcFile::memoryBoxEnd, SetMemoryBoxEnd, GetMemoryBoxEnd},
};

// Asked with the record's code, since ApplyFile settles the mode before it selects the derivative.
bool MayRunOnBoard(std::uint32_t code) { return RunsOnRealBoard(code); }

// One hook for all documents; while it is null, a document connects its link directly.
ApplicationConnect g_applicationConnect = nullptr;

// The application's Connect command, on the document's link.
void ConnectAsTheApplicationDoes(BoardLinkPort& board) {
  // A true answer ends the matter, with no log line from here. With no hook, or one that answers
  // false, the link is tried directly and the outcome logged.
  if (g_applicationConnect != nullptr && g_applicationConnect(board)) return;
  if (board.ConnectBoard()) {
    LogText("Connected to the 9S12\n");
  } else {
    LogError("Failed to connect to the 9S12\n");
  }
}

}  // namespace

void SetApplicationConnect(ApplicationConnect connect) { g_applicationConnect = connect; }

// Not const: besides filling the record, it refreshes UpdatePeriod from the board link.
UcFile CUCDoc::CaptureFile() {
  UcFile f;
  f.pc = GetRegPC();
  f.sp = GetRegSP();
  f.stackBottom = GetStackBottom();
  f.stackTopOffset = StackTopOffset;
  f.x = GetRegX();
  f.y = GetRegY();
  f.a = GetRegA();
  f.b = GetRegB();
  f.h = GetRegH();
  f.ccr = GetRegCCR();
  f.ir = GetRegIR();
  f.ear = GetRegEAR();
  f.symbolButtonChoice = SymbolButtonChoice;
  f.microcomputerCode = GetMicrocomputer();
  f.baseCycleTime = GetBaseCycleTime();
  f.fileFilterIndex = GetFileFilterIndex();
  f.derivativeName = DerivativeName;
  f.fewCount = FewCount;
  f.backDumpCount = BackDumpCount;
  f.instructionsPerUpdate = InstructionsPerUpdate;
  for (const OptionField& option : kOptions) f.*option.field = option.get();
  for (const TextField& text : kTexts) f.*text.field = text.get();
  f.lastS19File = LastS19File;
  // Colour i of the record belongs to kColorOrder[i], so that table needs at least as many entries
  // as editorColors, and reordering it would give the colours of existing files to other classes.
  for (std::size_t i = 0; i < f.editorColors.size(); ++i) {
    const platform::CharFormat format = GetEditorTextFormat(kColorOrder[i]);
    // Only colour and effects go into the record; the rest of the character format is not saved.
    f.editorColors[i] = {format.crTextColor, format.dwEffects};
  }
  f.viewBox = ViewBox;
  f.breakScanPoints = BreakScanPoints;
  f.legacyListingStyle = LegacyListingStyle;
  f.importMetrowerksListings = ImportMetrowerksListings;
  f.cListingNames = CListingNames;
  f.asmListingNames = AsmListingNames;
  BoardLinkPort& board = Board();
  // The link's value wins over the member, so a period changed on the link reaches both the
  // document and the file.
  UpdatePeriod = board.GetBoardUpdatePeriod();
  f.boardUpdatePeriod = UpdatePeriod;
  f.comPort = board.GetComPort();
  // The mode in force now, which may differ from the one in the file last opened, as ApplyFile can
  // turn it off.
  f.real9S12Mode = IsReal9S12Mode();
  f.boardTimeout = board.GetBoardTimeout();
  f.showLinkTraffic = GetShowLinkTraffic();
  return f;
}

void CUCDoc::ApplyFile(const UcFile& f) {
  SetRegPC(f.pc);
  SetRegSP(f.sp);
  SetStackBottom(f.stackBottom);
  StackTopOffset = f.stackTopOffset;
  SetRegX(f.x);
  SetRegY(f.y);
  // The casts keep the low eight bits: 0x1FF in the record would become 0xFF in the register.
  SetRegA(static_cast<std::uint8_t>(f.a));
  SetRegB(static_cast<std::uint8_t>(f.b));
  SetRegH(static_cast<std::uint8_t>(f.h));
  SetRegCCR(static_cast<std::uint8_t>(f.ccr));
  SetRegIR(f.ir);
  SetRegEAR(f.ear);
  SymbolButtonChoice = f.symbolButtonChoice;
  SetBaseCycleTime(f.baseCycleTime);
  SetFileFilterIndex(f.fileFilterIndex);
  DerivativeName = f.derivativeName;
  FewCount = f.fewCount;
  BackDumpCount = f.backDumpCount;
  InstructionsPerUpdate = f.instructionsPerUpdate;
  for (const OptionField& option : kOptions) option.set(f.*option.field);
  for (const TextField& text : kTexts) text.set(f.*text.field);
  LastS19File = f.lastS19File;
  for (std::size_t i = 0; i < f.editorColors.size(); ++i) {
    // Starts from the present format and replaces two members, so what the file does not hold
    // stays as it is.
    platform::CharFormat format = GetEditorTextFormat(kColorOrder[i]);
    format.crTextColor = f.editorColors[i].color;
    format.dwEffects = f.editorColors[i].effects;
    SetEditorTextFormat(kColorOrder[i], format);
  }
  ViewBox = f.viewBox;
  BreakScanPoints = f.breakScanPoints;
  LegacyListingStyle = f.legacyListingStyle;
  ImportMetrowerksListings = f.importMetrowerksListings;
  CListingNames = f.cListingNames;
  AsmListingNames = f.asmListingNames;

  BoardLinkPort& board = Board();
  board.SetBoardUpdatePeriod(f.boardUpdatePeriod);
  UpdatePeriod = f.boardUpdatePeriod;
  board.SetComPort(f.comPort);
  board.SetBoardTimeout(f.boardTimeout);
  SetShowLinkTraffic(f.showLinkTraffic);
  // Real mode only for the parts the board carries, and never a search of the serial ports
  // started by opening a file: the link comes back only on the port the file names.
  const bool realMode = f.real9S12Mode != 0 && MayRunOnBoard(f.microcomputerCode);
  // Set in both cases, so opening a simulation file also ends a real mode left on earlier. A
  // record with real9S12Mode 1 but a code that cannot run on the board gives 0.
  SetReal9S12Mode(realMode ? 1 : 0);
  // With port 0 the mode may be on, but no connection is tried here. Otherwise the present link is
  // dropped first, so that the new one is made on the port set above.
  if (realMode && f.comPort != 0) {
    board.DisconnectBoard();
    // A failed connection does not stop the loading: real mode stays on and the remaining steps
    // still run.
    ConnectAsTheApplicationDoes(board);
  }

  // Sets StackTopOffset and DerivativeName again, so for these two the derivative's own values
  // replace those copied from the record above.
  SelectDerivative(f.microcomputerCode);
  // Set a second time so that the file's cycle time holds whatever the derivative's set-up did to
  // it.
  SetBaseCycleTime(f.baseCycleTime);
}
