/*
 * Offers each click to every model in turn without stopping at a hit; the overload without a
 * document reaches the slide pot alone.
 */
#include "iodevices/io_mouse.h"

#include "iodevices/io_device_model.h"
#include "iodevices/io_doc.h"

void ClickDevices(CIODoc& doc, const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) {
  for (const auto& model : doc.Models()) model->OnClick(hits, p, irJitter);
}

void DoubleClickDevices(CIODoc& doc, const IoHitRects& hits, IoPoint p) {
  for (const auto& model : doc.Models()) model->OnDoubleClick(hits, p);
}

void DoubleClickDevices(const IoHitRects& hits, IoPoint p) { SlidePotDoubleClick(hits, p); }
