/*
 * Renders a microcomputer document as plain text in a window that registers itself with the
 * document. Each update rebuilds the whole text: the name, View Box lines and break points come
 * from the document, the registers, run state and mode from engine calls that take no document.
 */
#include "app/uc_view.h"

#include <QFontDatabase>
#include <cstdio>

#include "app/uc_doc.h"
#include "app/value_formats.h"
#include "engine/execution.h"
#include "engine/registers.h"
#include "engine/registry.h"
#include "engine/settings.h"

CUCRegistersView::CUCRegistersView(CUCDoc* doc, QWidget* parent)
    : QPlainTextEdit(parent), doc_(doc) {
  setReadOnly(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setWindowTitle("Microcomputer");
  doc_->AddView(this);
  // Fills the window at once; doc_ and the font are already set.
  OnUpdate(nullptr, 0, nullptr);
}

// The document must still exist here, so it has to outlive its windows.
CUCRegistersView::~CUCRegistersView() { doc_->RemoveView(this); }

void CUCRegistersView::OnUpdate(platform::View*, long, const std::uint32_t*) {
  setPlainText(QString::fromStdString(RegistersText(*doc_)));
}

std::string CUCRegistersView::RegistersText(const CUCDoc& doc) {
  char line[160];
  std::string text = doc.DerivativeName + (IsReal9S12Mode() ? "  (real 9S12)" : "") +
                     (IsRunning() ? "  running" : "") + "\n\n";
  std::snprintf(line, sizeof line, "PC=$%04X  SP=$%04X  X=$%04X  Y=$%04X\n", GetRegPC(), GetRegSP(),
                GetRegX(), GetRegY());
  text += line;
  std::snprintf(line, sizeof line, "A=$%02X  B=$%02X  H=$%02X  CCR=", GetRegA(), GetRegB(),
                GetRegH());
  // Appended as a string, since the number of letters depends on the CPU family.
  text += line + ConditionCodeLetters(GetRegCCR(), GetCpuFamily()) + "\n";
  std::snprintf(line, sizeof line, "IR=$%04X  EAR=$%04X\n", GetRegIR(), GetRegEAR());
  text += line;
  const std::vector<std::string> viewBox = doc.ViewBoxLines();
  if (!viewBox.empty()) {
    text += "\nView Box:\n";
    for (const std::string& entry : viewBox) text += "  " + entry + "\n";
  }
  if (!doc.BreakScanPoints.empty()) {
    text += "\nBreak/Scan Points:\n";
    for (const std::string& point : doc.BreakScanPoints) text += "  " + point + "\n";
  }
  return text;
}

std::unique_ptr<platform::FileDocument> NewUCDoc() { return std::make_unique<CUCDoc>(); }

// A null document or one of another type gives an empty widget, never a null pointer.
QWidget* NewUCView(platform::FileDocument* doc) {
  auto* uc = dynamic_cast<CUCDoc*>(doc);
  return uc ? new CUCRegistersView(uc) : new QWidget;
}
