// The oscilloscope window as the program registers it: the document of iodevices/ with the
// simulation commands forwarded to the microcomputer document, and its view.
#pragma once

#include <memory>

class QWidget;
namespace platform {
class FileDocument;
}

// The document template's factories of the oscilloscope window.
std::unique_ptr<platform::FileDocument> NewScopeDoc();
QWidget* NewScopeView(platform::FileDocument* doc);
