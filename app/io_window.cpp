/*
 * Builds the I/O document and its split-frame view, adding simulation commands to the first and
 * page printing to the second.
 */
#include "app/io_window.h"

#include <QPainter>
#include <QPrinter>

#include "app/print_support.h"
#include "app/sim_command_forwarding.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_print.h"
#include "iodevices/io_split_frame.h"
#include "iodevices/io_view.h"

std::unique_ptr<platform::FileDocument> NewIODoc() {
  auto doc = std::make_unique<CIODoc>();
  AddSimCommandForwarding(*doc);
  return doc;
}

QWidget* NewIOView(platform::FileDocument* doc) {
  auto* io = dynamic_cast<CIODoc*>(doc);
  // A null document or one of another type gets an empty widget.
  if (!io) return new QWidget;
  auto* frame = new CIOSplitFrame(io);
  AddPagePrintCommands(
      *frame, frame, [io] { return io->GetTitle(); },
      [frame, io](QPainter& painter, QPrinter& printer) {
        return PaintIoPage(painter, printer, *io, frame->Pane(0, 0)->PaneRowsPerColumn());
      });
  return frame;
}
