// A plain window on the I/O-device document: it paints the view colours and takes the
// document's redraw hints and the simulation reset, standing in for the device drawing.
#pragma once

#include <QWidget>
#include <cstdint>

#include "engine/execution.h"
#include "platform/document.h"

class CIODoc;

class CIOPlainView : public QWidget, public platform::View, public IOWorldView {
 public:
  explicit CIOPlainView(CIODoc* doc, QWidget* parent = nullptr);

  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;
  void ResetWorld() override;

  // What reached the view, for the window's tests.
  std::uint32_t UpdateCount() const { return updates_; }
  std::uint32_t ResetCount() const { return resets_; }
  bool LastHadHint() const { return lastHadHint_; }
  std::int32_t LastHint() const { return lastHint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t updates_ = 0;
  std::uint32_t resets_ = 0;
  bool lastHadHint_ = false;
  std::int32_t lastHint_ = 0;
};
