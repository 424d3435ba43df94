// The I/O-device window as the program registers it: the document of iodevices/ with the
// simulation commands forwarded to the microcomputer document, so that F10, F5 and the Action
// and Mode menus work while the I/O window is active.
#pragma once

#include <memory>

class QWidget;
namespace platform {
class FileDocument;
}

// The document template's factory of the I/O-device window.
std::unique_ptr<platform::FileDocument> NewIODoc();
// Its window: the split frame of panes, printing one page through the system print dialog.
QWidget* NewIOView(platform::FileDocument* doc);
