/*
 * Creates the plot window's document and its view, and attaches command forwarding and printing.
 */
#include "app/plot_window.h"

#include <QPainter>
#include <QPrinter>

#include "app/print_support.h"
#include "app/sim_command_forwarding.h"
#include "iodevices/plot_doc.h"
#include "iodevices/plot_view.h"

std::unique_ptr<platform::FileDocument> NewPlotDoc() {
  auto doc = std::make_unique<CPlotDoc>();
  AddSimCommandForwarding(*doc);
  return doc;
}

QWidget* NewPlotView(platform::FileDocument* doc) {
  auto* plot = dynamic_cast<CPlotDoc*>(doc);
  // A document of another type gets an empty widget.
  if (!plot) return new QWidget;
  auto* view = new CPlotView(plot);
  AddPagePrintCommands(
      *view, view, [plot] { return plot->GetTitle(); },
      [plot](QPainter& painter, QPrinter& printer) {
        return PaintPlotPage(painter, printer, *plot);
      });
  return view;
}
