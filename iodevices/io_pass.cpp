// One drawing pass of the I/O window over the layout of the attached devices: each placement is
// drawn by its device's model.
#include "engine/front_end_values.h"
#include "iodevices/io_device_model.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_schematics.h"

void IoSchematics::DrawPass(std::int32_t hint, int rowsPerColumn) {
  const IoDevices& d = doc_.Devices;
  if (hint == kFullPass) {
    const IoRect all{0, 0, d.viewWidth - 1, d.viewHeight - 1};
    canvas_.Box(all, Background(), Background());
  }
  if (IsReal9S12Mode()) return;
  hits_.Clear();
  const IoLayout layout = PlanIoLayout(doc_, hint, rowsPerColumn);
  for (int i = 0; i < layout.deviceCount; ++i) {
    const IoPlacement& place = layout.devices[static_cast<std::size_t>(i)];
    place.model->Draw(*this, place);
  }
}
