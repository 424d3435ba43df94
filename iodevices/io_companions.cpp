/*
 * Opens the companion documents of a device or plot file path.
 */
#include "iodevices/io_companions.h"

#include "output/companion_documents.h"

void OpenCompanionDocuments(const std::string& path) {
  OpenCompanionsOfPath(path, kCompanionsOfIoDevicesAndPlot);
}
