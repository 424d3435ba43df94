// The IO menu's device commands: one sheet, its page order chosen by the command.
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/attach_sheet.h"
#include "iodevices/io_doc.h"
#include "output/document_registry.h"

bool CIODoc::CanAttachDevices() { return GetUCDoc() != nullptr && IsReal9S12Mode() == 0; }

void CIODoc::OnIoDevice(unsigned id) {
  const IoDeviceDescriptor* row = FindIoDeviceCommand(id);
  const IoDeviceKind first = row != nullptr ? row->kind : kIoSheetOrder.front();
  SheetPages pages;
  LoadSheetPages(pages);
  AttachSheet sheet(pages, first);
  sheet.setWindowTitle(QString::fromStdString(AttachSheetTitle(GetCpuFamily())));
  if (RunAttachSheet(sheet)) ApplySheetPages(pages);
}
