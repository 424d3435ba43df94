// The Assemble menu of a program window (Pass 1, Assemble, Options..., Text Format...) and the
// listing's "Set PC to here", as commands of the program document. Compile is in
// compile_command.h.
#pragma once

#include <string>

class CProgramDoc;

// Adds the rows of the commands with their update rules to the document's command table.
void AddProgramDocCommands(CProgramDoc& doc);

void OnAssemble(CProgramDoc& doc);
void OnPass1(CProgramDoc& doc);
void OnAssemblyOptions(CProgramDoc& doc);
void OnTextFormat(CProgramDoc& doc);
void OnSetPcHere(CProgramDoc& doc);

inline constexpr const char* kPass1Title =
    "********The Symbol Table is created during Pass 1 *******\n";
// The symbol table as Pass 1 writes it to the log: names in byte order, each cut or padded to
// 12 characters, then " $%04X \n".
std::string Pass1SymbolLines();

// Scrolls every window showing a rich-text view so that a line is the first one shown.
void ScrollViewToLine(const void* view, long line);

class CAsmOptionsDlg;
class CAsmTextFormatDlg;
// The two halves of the option commands around the dialog: fill it from the settings, and put
// its answer into effect after OK.
void FillAssemblyOptions(CAsmOptionsDlg& dlg);
void ApplyAssemblyOptions(CProgramDoc& doc, const CAsmOptionsDlg& dlg);
void FillTextFormat(CProgramDoc& doc, CAsmTextFormatDlg& dlg);
void ApplyTextFormat(CProgramDoc& doc, const CAsmTextFormatDlg& dlg);
