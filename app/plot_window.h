// The plot window as the program registers it: the document of iodevices/ with the simulation
// commands forwarded to the microcomputer document, and its view.
#pragma once

#include <memory>

class QWidget;
namespace platform {
class FileDocument;
}

// The document template's factories of the plot window.
std::unique_ptr<platform::FileDocument> NewPlotDoc();
QWidget* NewPlotView(platform::FileDocument* doc);
