// The attach sheet's draft filled from the document: each kind's on-page fields, then what its
// model's page shows otherwise.
#include "iodevices/io_doc.h"
#include "platform/message_box.h"

void ShowAttachMessage(const std::string& text) { platform::ShowMessageBox(text, platform::kMbOk); }

ColorBoxes BoxesOf(std::uint32_t color) {
  return {(color & 0xFF) == 0xFF, ((color >> 8) & 0xFF) == 0xFF, ((color >> 16) & 0xFF) == 0xFF};
}

std::uint32_t ColorOf(const ColorBoxes& boxes) {
  return (boxes[0] ? 0x0000FFu : 0u) | (boxes[1] ? 0x00FF00u : 0u) | (boxes[2] ? 0xFF0000u : 0u);
}

void CIODoc::LoadSheetPages(SheetPages& pages) {
  IoFileContents present = PresentContents();
  for (const auto& model : models_) {
    CopyPageFields(model->Kind(), present, pages);
    model->LoadPage(pages);
  }
}
