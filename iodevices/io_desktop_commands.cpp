// The I/O document's commands that open dialogs (the attach sheet, the robot map), set when the
// program starts (this file is linked whole into every program of the desktop).
#include "iodevices/attach_sheet.h"
#include "iodevices/io_device_table.h"
#include "iodevices/io_doc.h"
#include "platform/command_target.h"

namespace {

void AddDesktopCommands(CIODoc& doc) {
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    doc.AddCommand(
        row.command, [&doc](unsigned id) { doc.OnIoDevice(id); },
        [](platform::CommandUpdate& update) { update.Enable(CIODoc::CanAttachDevices()); });
  doc.AddCommand(
      kIdLoadRobotMap, [&doc](unsigned) { doc.OnLoadRobotMap(); },
      [](platform::CommandUpdate& update) { update.Enable(CIODoc::CanAttachDevices()); });
}

[[maybe_unused]] const bool g_hooksSet = [] {
  SetIODocDesktopCommands(AddDesktopCommands);
  return true;
}();

}  // namespace
