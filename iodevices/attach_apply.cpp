// The attach sheet's OK: every device's pins checked against the selected derivative first, each
// bad one reported and left unconnected; then each device's page, after its model's rules,
// copied into its slot (the fields its list marks as on the page) and put into effect by its
// model; then the microcomputer reset.
#include <utility>

#include "engine/front_end_values.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_page_check.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"

void CIODoc::ApplySheetPages(SheetPages& pages, const AttachMessageSink& message) {
  SetModifiedFlag(true);
  if (GetUCDoc() == nullptr) return;
  IoPageCheck check(message);
  for (const auto& model : models_) model->CheckPage(pages, check);
  IoFileContents document;  // holds the document's slots during each copy
  for (const auto& model : models_) {
    model->StorePage(pages, check);
    document.devices = std::move(Devices);
    CopyPageFields(model->Kind(), pages, document);
    Devices = std::move(document.devices);
    model->PageStored(pages, check);
  }
  if (auto* computer = dynamic_cast<platform::CommandTarget*>(GetUCDoc()))
    computer->OnCommand(cmd::kReset);
}
