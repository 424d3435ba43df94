/*
 * Carries out the Assemble menu of a program document and decides when its items are enabled.
 * AddProgramDocCommands links command ids to the handlers; the two option dialogs are filled from
 * the settings and written back only after OK. OnAssemble is the long path: confirm the writes,
 * stop a running simulation, assemble, show the first error, then reset the microcomputer and, in
 * real 9S12 mode, load the board. The ready flag carries the outcome to the rest of the program: a
 * successful assembly sets it, and Pass 1, a failed assembly or a failed board step clears it.
 */
#include "app/assemble_commands.h"

#include <QApplication>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/assembly_options_dlg.h"
#include "app/compile_command.h"
#include "app/murgo_app.h"
#include "app/program_doc.h"
#include "app/program_files.h"
#include "app/text_format_dlg.h"
#include "app/uc_doc.h"
#include "assembler/assemble_command.h"
#include "assembler/symbol_table.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/editor_colors.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/rich_edit_view.h"
#include "platform/text_overlay.h"
#include "platform/wait_cursor.h"
#include "platform/widgets/rich_edit_widget.h"

namespace {

// Null both without a microcomputer document and with one of another class, so callers test the
// result.
CUCDoc* MicrocomputerDoc() { return dynamic_cast<CUCDoc*>(GetUCDoc()); }

bool IsCOrH(const CProgramDoc& doc) {
  return SameExtension(doc.Extension, "c") || SameExtension(doc.Extension, "h");
}

// Writes at the log's selection, so the caller places the caret first; without a log view the text
// is dropped.
void LogWrite(const std::string& text) {
  if (platform::RichEditView* log = GetLogView()) log->ReplaceSel(text, false);
}

// The source painted in the Normal token's colour and effects; font and size stay.
void PaintSourceNormal(CProgramDoc& doc) {
  // The caller must have loaded TokenFormats. The mask is narrowed on a copy, so the document's
  // stored format keeps its own.
  QTextDocument* text = doc.Editor().TextDocument();
  platform::ClearOverlays(*text, 0, text->characterCount());
  platform::CharFormat normal = doc.TokenFormats[0];
  normal.dwMask &= platform::kMaskColor | platform::kMaskBold | platform::kMaskItalic |
                   platform::kMaskUnderline | platform::kMaskStrikeout;
  doc.Editor().SetSel(0, -1);
  doc.Editor().SetSelectionCharFormat(normal);
}

// Runs after OnAssemble has set the ready flag and takes it back when connecting, downloading or
// reading the registers fails. Even downloaded code does not count as ready without the registers.
void ProgramRealBoard(BoardLinkPort& board) {
  if (!board.IsBoardConnected() && !board.ConnectBoard()) {
    LogError("Failed to connect to the 9S12\n");
    ClearProgramReady();
    return;
  }
  if (!board.ProgramBoard()) {
    LogError("Failed to download object code to the 9S12\n");
    ClearProgramReady();
    return;
  }
  if (board.ReadBoardRegisters()) {
    LogText("Object code downloaded to the 9S12\n");
  } else {
    LogError("Object code downloaded, but the registers could not be read\n");
    ClearProgramReady();
  }
}

}  // namespace

// Views are matched by address over the application's widgets, so several windows on one view
// scroll together, and a view without a window does nothing.
void ScrollViewToLine(const void* view, long line) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* edit = qobject_cast<platform::RichEditWidget*>(widget);
    if (edit != nullptr && edit->View() == view) edit->ScrollLineToTop(static_cast<int>(line));
  }
}

void OnAssemble(CProgramDoc& doc) {
  // -1 means no error line; the scrolling tests below treat it like an early line.
  doc.FirstErrorLine = -1;
  if (doc.SourceEditor() == nullptr) return;
  // Nothing is written before the user has agreed to every file the command replaces.
  if (!doc.ConfirmAssembleWrites()) return;
  const AssemblyFiles files{doc.BasePath, "", doc.FullPath, ""};
  // A non-empty result names the clash; the command then ends with a message, before the
  // simulation is stopped or the text touched.
  if (const std::string clash = OutputOverSource(files); !clash.empty()) {
    platform::ShowMessageBox(OutputOverSourceText(clash),
                             platform::kMbOk | platform::kMbIconExclamation);
    return;
  }
  if (IsRunning()) {
    if (CUCDoc* uc = MicrocomputerDoc()) {
      uc->OnStop();
    } else {
      HaltSimulation();
    }
  }
  platform::WaitCursor wait;
  platform::RichEditView& editor = doc.Editor();
  const bool coloring = GetColorAfterAssembly() != 0;
  long selStart = 0;
  long selEnd = 0;
  // PaintSourceNormal leaves the whole text selected, so the user's selection is read first and
  // put back after the assembly.
  editor.GetSel(selStart, selEnd);
  if (coloring) {
    doc.LoadTokenFormats();
    PaintSourceNormal(doc);
  }
  if (GetClearRamOnReset()) EraseRomEeprom();
  // Target, symbol table, S19 file, both passes and the S19 verdict.
  const std::int32_t result = AssembleProgram(doc, files);

  if (platform::RichEditView* listing = GetListingView()) {
    if (GetListingDoc() != nullptr) GetListingDoc()->SetModifiedFlag(false);
    ScrollViewToLine(listing, doc.FirstErrorLine > 7 ? doc.FirstErrorLine - 2 : 0);
  }
  if (coloring) {
    editor.SetSel(selStart, selEnd);
    if (doc.FirstErrorLine > 7) ScrollViewToLine(&editor, doc.FirstErrorLine - 5);
  }
  // After this, edits made before assembling can no longer be undone, with or without colouring.
  editor.TextDocument()->clearUndoRedoStacks();
  doc.UpdateAllViews(nullptr);

  CUCDoc* uc = MicrocomputerDoc();
  // Only result 1 counts as success. The flag is set before ProgramRealBoard, which may clear it
  // again; the other order would hide a board failure.
  if (uc != nullptr && result == 1) {
    uc->OnReset();
    SetProgramReady();
    if (IsReal9S12Mode()) ProgramRealBoard(uc->Board());
  } else {
    ClearProgramReady();
  }
  // The backup is made whatever the result was.
  if (GetSaveOnAssemble()) doc.SaveBackupCopy();
}

std::string Pass1SymbolLines() {
  std::vector<std::pair<std::string, std::uint32_t>> symbols;
  // The iteration keeps its place outside this function, so no other symbol iteration may start
  // inside the loop.
  StartSymbolIteration();
  std::string name;
  std::uint32_t value = 0;
  while (NextSymbol(name, value)) {
    // The search runs from " " up to fifteen tildes; names outside are never printed.
    if (name > " " && name < "~~~~~~~~~~~~~~~") symbols.emplace_back(name, value);
  }
  std::sort(symbols.begin(), symbols.end());
  std::string lines;
  for (const auto& [symbol, address] : symbols) {
    // LOOP at 0x1000 becomes LOOP, eight spaces and then the tail with $1000; a longer name loses
    // what follows its twelfth character.
    std::string column = symbol.substr(0, 12);
    column.resize(12, ' ');
    char tail[16];
    // The mask limits the value to four hex digits, so 0x12345 prints as $2345 and the tail, 8
    // characters and a null, fits the buffer.
    std::snprintf(tail, sizeof tail, " $%04X \n", static_cast<unsigned>(address & 0xFFFF));
    lines += column + tail;
  }
  return lines;
}

void OnPass1(CProgramDoc& doc) {
  if (IsRunning()) HaltSimulation();
  SetS19Target(&doc, "");
  // The table is emptied and the document takes over the current CPU family before the pass runs,
  // so the lines printed come from this run.
  ClearSymbolTable();
  doc.CpuFamily = GetCpuFamily();
  doc.RunPass1();
  if (GetLogView() != nullptr) {
    // LogWrite inserts at the selection, so the caret goes to the end first. LogSetBlack is on for
    // the title only.
    LogCaretToEnd();
    LogSetBlack(1);
    LogWrite(kPass1Title);
    LogSetBlack(0);
    LogWrite(Pass1SymbolLines());
  }
  ClearProgramReady();
}

void OnSetPcHere(CProgramDoc& doc) {
  std::uint32_t address = 0;
  // An empty text means that the cursor's line has no address, and the PC then stays as it is.
  if (GetCursorLineAddress(address).empty()) return;
  SetRegPC(address);
  if (platform::Document* uc = GetUCDoc()) uc->UpdateAllViews(nullptr);
  MarkPcInListing(0);
  doc.UpdateAllViews(nullptr);
}

void AddProgramDocCommands(CProgramDoc& doc) {
  CProgramDoc* d = &doc;
  // Pass 1 and Assemble share this rule: a microcomputer must be open, and the document must be
  // neither an output nor a C source or header.
  auto assembleEnabled = [d](platform::CommandUpdate& u) {
    u.Enable(GetUCDoc() != nullptr && !d->IsOutputDocument() && !IsCOrH(*d));
  };
  d->AddCommand(
      cmd::kAssemble, [d](unsigned) { OnAssemble(*d); }, assembleEnabled);
  d->AddCommand(
      cmd::kPass1, [d](unsigned) { OnPass1(*d); }, assembleEnabled);
  d->AddCommand(
      cmd::kAssemblerOptions, [d](unsigned) { OnAssemblyOptions(*d); },
      [d](platform::CommandUpdate& u) { u.Enable(!d->IsOutputDocument()); });
  d->AddCommand(
      cmd::kTextFormat, [d](unsigned) { OnTextFormat(*d); },
      [d](platform::CommandUpdate& u) { u.Enable(!d->IsOutputDocument() && !IsCOrH(*d)); });
  d->AddCommand(
      cmd::kCompile, [d](unsigned) { OnCompile(*d); },
      [d](platform::CommandUpdate& u) { u.Enable(SameExtension(d->Extension, "c")); });
  d->AddCommand(
      cmd::kSetPcHere, [d](unsigned) { OnSetPcHere(*d); },
      [d](platform::CommandUpdate& u) {
        // The rule makes the same address lookup as OnSetPcHere, and only for the listing, so the
        // item is off on lines without an address.
        std::uint32_t address = 0;
        u.Enable(GetUCDoc() != nullptr && GetListingDoc() == d &&
                 !GetCursorLineAddress(address).empty());
      });
  // Save itself stays with the document manager; only its state is the document's.
  d->AddUpdate(cmd::kFileSave, [d](platform::CommandUpdate& u) {
    u.Enable(SameExtension(d->Extension, "rtf") || SameExtension(d->Extension, "c") ||
             SameExtension(d->Extension, "h"));
  });
}

void FillAssemblyOptions(CAsmOptionsDlg& dlg) {
  dlg.ShowCycleCount = GetShowCycleCount();
  dlg.AutoCreateS19 = GetAutoCreateS19();
  dlg.ShowCycleTypes = GetShowCycleTypes();
  dlg.ShowCycleTotal = GetShowCycleTotal();
  dlg.VerboseErrors = GetVerboseErrors();
  dlg.ColorAfterAssembly = GetColorAfterAssembly();
  dlg.AutoColorMode = GetAutoColorMode();
  dlg.MaxErrors = GetMaxErrors();
  dlg.SaveOnAssemble = GetSaveOnAssemble();
  dlg.DiscardTempFiles = GetDiscardTempFiles();
}

void ApplyAssemblyOptions(CProgramDoc& doc, const CAsmOptionsDlg& dlg) {
  SetShowCycleCount(dlg.ShowCycleCount);
  SetAutoCreateS19(dlg.AutoCreateS19);
  SetShowCycleTypes(dlg.ShowCycleTypes);
  SetShowCycleTotal(dlg.ShowCycleTotal);
  SetVerboseErrors(dlg.VerboseErrors);
  SetColorAfterAssembly(dlg.ColorAfterAssembly);
  SetAutoColorMode(dlg.AutoColorMode);
  if (SameExtension(doc.Extension, "rtf")) {
    // The label column moves right with the cycle columns shown: 22 with none, 26 with the count,
    // 39 with total and types but no count, 43 with all three.
    std::uint32_t labelColumn = dlg.ShowCycleCount ? 26 : 22;
    if (dlg.ShowCycleTotal) labelColumn += 5;
    if (dlg.ShowCycleTypes) labelColumn += 12;
    SetListingLabelColumn(labelColumn);
    SetListingAddressColumn(1);
  }
  SetMaxErrors(dlg.MaxErrors);
  SetSaveOnAssemble(dlg.SaveOnAssemble);
  SetDiscardTempFiles(dlg.DiscardTempFiles);
  // These options are saved in the microcomputer's file.
  if (platform::Document* uc = GetUCDoc()) uc->SetModifiedFlag(true);
}

void OnAssemblyOptions(CProgramDoc& doc) {
  CAsmOptionsDlg dlg(QApplication::activeWindow());
  FillAssemblyOptions(dlg);
  if (dlg.DoModal() == QDialog::Accepted) ApplyAssemblyOptions(doc, dlg);
}

void FillTextFormat(CProgramDoc& doc, CAsmTextFormatDlg& dlg) {
  // This must run before ApplyTextFormat, which changes only colours and some effect bits of the
  // formats loaded here.
  doc.LoadTokenFormats();
  // Colour i in the dialog belongs to token format i, so both arrays must keep the same order.
  for (std::size_t i = 0; i < dlg.Colors.size(); ++i)
    dlg.Colors[i] = doc.TokenFormats[i].crTextColor;
  auto has = [&doc](int index, std::uint32_t bit) {
    return (doc.TokenFormats[static_cast<std::size_t>(index)].dwEffects & bit) != 0;
  };
  using D = CAsmTextFormatDlg;
  dlg.CommentBold = has(D::kComment, platform::kEffectBold);
  dlg.CommentItalic = has(D::kComment, platform::kEffectItalic);
  dlg.IllegalNumberBold = has(D::kIllegalNumber, platform::kEffectBold);
  dlg.IllegalNumberItalic = has(D::kIllegalNumber, platform::kEffectItalic);
  dlg.IllegalNumberStrikeout = has(D::kIllegalNumber, platform::kEffectStrikeout);
  dlg.IllegalStringBold = has(D::kIllegalString, platform::kEffectBold);
  dlg.IllegalStringItalic = has(D::kIllegalString, platform::kEffectItalic);
  dlg.IllegalStringStrikeout = has(D::kIllegalString, platform::kEffectStrikeout);
  dlg.IllegalOpcodeBold = has(D::kIllegalOpcode, platform::kEffectBold);
  dlg.IllegalOpcodeItalic = has(D::kIllegalOpcode, platform::kEffectItalic);
  dlg.IllegalOpcodeStrikeout = has(D::kIllegalOpcode, platform::kEffectStrikeout);
}

void ApplyTextFormat(CProgramDoc& doc, const CAsmTextFormatDlg& dlg) {
  using D = CAsmTextFormatDlg;
  auto set = [&doc](int index, std::uint32_t bit, bool on) {
    platform::CharFormat& f = doc.TokenFormats[static_cast<std::size_t>(index)];
    // Only the given bit changes: effects 3 with bit 1 switched off give 2, and switched on again
    // give 3.
    f.dwEffects = on ? (f.dwEffects | bit) : (f.dwEffects & ~bit);
  };
  set(D::kComment, platform::kEffectBold, dlg.CommentBold);
  set(D::kComment, platform::kEffectItalic, dlg.CommentItalic);
  set(D::kIllegalNumber, platform::kEffectBold, dlg.IllegalNumberBold);
  set(D::kIllegalNumber, platform::kEffectItalic, dlg.IllegalNumberItalic);
  set(D::kIllegalNumber, platform::kEffectStrikeout, dlg.IllegalNumberStrikeout);
  set(D::kIllegalString, platform::kEffectBold, dlg.IllegalStringBold);
  set(D::kIllegalString, platform::kEffectItalic, dlg.IllegalStringItalic);
  set(D::kIllegalString, platform::kEffectStrikeout, dlg.IllegalStringStrikeout);
  set(D::kIllegalOpcode, platform::kEffectBold, dlg.IllegalOpcodeBold);
  set(D::kIllegalOpcode, platform::kEffectItalic, dlg.IllegalOpcodeItalic);
  set(D::kIllegalOpcode, platform::kEffectStrikeout, dlg.IllegalOpcodeStrikeout);
  for (std::size_t i = 0; i < dlg.Colors.size(); ++i)
    doc.TokenFormats[i].crTextColor = dlg.Colors[i];
  // Effects and colours are both merged by now; storing a format earlier would save an incomplete
  // one.
  const auto& t = doc.TokenFormats;
  SetNormalTextFormat(t[D::kNormal]);
  SetLabelTextFormat(t[D::kLabel]);
  SetCommentTextFormat(t[D::kComment]);
  SetPseudoOpTextFormat(t[D::kPseudoOp]);
  SetNumberTextFormat(t[D::kNumber]);
  SetIllegalNumberTextFormat(t[D::kIllegalNumber]);
  SetOpcodeTextFormat(t[D::kOpcode]);
  SetIllegalOpcodeTextFormat(t[D::kIllegalOpcode]);
  SetStringTextFormat(t[D::kString]);
  SetIllegalStringTextFormat(t[D::kIllegalString]);
}

void OnTextFormat(CProgramDoc& doc) {
  CAsmTextFormatDlg dlg(QApplication::activeWindow());
  FillTextFormat(doc, dlg);
  if (dlg.DoModal() == QDialog::Accepted) ApplyTextFormat(doc, dlg);
}
