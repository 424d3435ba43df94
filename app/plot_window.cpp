#include "app/plot_window.h"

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
  return plot ? new CPlotView(plot) : new QWidget;
}
