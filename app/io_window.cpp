#include "app/io_window.h"

#include "app/sim_command_forwarding.h"
#include "iodevices/io_doc.h"

std::unique_ptr<platform::FileDocument> NewIODoc() {
  auto doc = std::make_unique<CIODoc>();
  AddSimCommandForwarding(*doc);
  return doc;
}
