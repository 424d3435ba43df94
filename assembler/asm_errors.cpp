#include "assembler/asm_errors.h"

#include "assembler/assembler_state.h"

void ClearAsmErrors() {
  Assembler().asmErrorText.clear();
  Assembler().asmErrorDetail.clear();
}

std::size_t GetAsmErrorLength() { return Assembler().asmErrorText.size(); }
std::string GetAsmErrorText() { return Assembler().asmErrorText; }
std::string GetAsmErrorDetail() { return Assembler().asmErrorDetail; }

void AppendAsmErrorText(std::string_view text) { Assembler().asmErrorText += text; }
void AppendAsmErrorDetail(std::string_view text) { Assembler().asmErrorDetail += text; }
void SetAsmErrorText(std::string_view text) { Assembler().asmErrorText = text; }
void SetAsmErrorDetail(std::string_view text) { Assembler().asmErrorDetail = text; }

void TrimAsmErrorText() {
  std::string& text = Assembler().asmErrorText;
  text.erase(text.size() < 2 ? 0 : text.size() - 2);
}
