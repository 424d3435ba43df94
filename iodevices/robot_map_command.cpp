// IO/Load Robot Map...: the car's field from a text file.
#include <QFileDialog>

#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/robot_map.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/message_box.h"
#include "platform/read_file.h"

// The new map must be in the device table before the reset command goes out, because the car model
// is set up again at a reset. With no microcomputer document the cast gives null, and the map is
// just stored.
void CIODoc::LoadRobotMap(const std::string& path) {
  // Only the map's beginning is used (ParseRobotMap takes kMapTextLimit bytes).
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kRobotMapFileLimit, bytes, error))
    platform::ShowMessageBox("Error while reading an ASCII text file\n" + error);
  const RobotMap map = ParseRobotMap(bytes);
  Devices.robot.mapText = map.text;
  Devices.robot.mapWidth = map.width;
  Devices.robot.map = map.cells;
  if (auto* computer = dynamic_cast<platform::CommandTarget*>(GetUCDoc()))
    computer->OnCommand(cmd::kReset);
}

void CIODoc::OnLoadRobotMap() {
  static const QStringList kFilters = {"Text Files (*.txt)", "All Files (*)"};
  const std::uint32_t index = GetFileFilterIndex();
  // The stored index counts from 1, so 2 picks "All Files (*)". Both 0 and an index past the list
  // fall back to the text filter.
  QString filter = kFilters.value(index > 0 ? static_cast<int>(index) - 1 : 0, kFilters[0]);
  const QString path = QFileDialog::getOpenFileName(
      nullptr, "Load a map (text file) into the stepper car field", QString(),
      kFilters.join(";;"), &filter);
  if (path.isEmpty()) return;
  // A filter not in the list gives -1 + 1 = 0, which selects the first filter next time.
  SetFileFilterIndex(static_cast<std::uint32_t>(kFilters.indexOf(filter) + 1));
  LoadRobotMap(path.toStdString());
}
