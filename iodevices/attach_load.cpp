// The attach sheet's pages filled from the document: each device model loads its own page.
#include "iodevices/io_doc.h"
#include "platform/message_box.h"

void ShowAttachMessage(const std::string& text) { platform::ShowMessageBox(text, platform::kMbOk); }

ColorBoxes BoxesOf(std::uint32_t color) {
  return {(color & 0xFF) == 0xFF, ((color >> 8) & 0xFF) == 0xFF, ((color >> 16) & 0xFF) == 0xFF};
}

std::uint32_t ColorOf(const ColorBoxes& boxes) {
  return (boxes[0] ? 0x0000FFu : 0u) | (boxes[1] ? 0x00FF00u : 0u) | (boxes[2] ? 0xFF0000u : 0u);
}

void LoadSwitchPage(const std::array<SwitchSlot, kSwitchCount>& slots, std::uint32_t logic,
                    SwitchPage& page) {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    page.pins[i] = slots[i].pin;
    page.labels[i] = slots[i].label;
    page.colors[i] = BoxesOf(slots[i].color);
  }
  page.logic = logic;
}

void CIODoc::LoadSheetPages(SheetPages& pages) {
  for (const auto& model : models_) model->LoadPage(pages);
}
