#include "platform/text_overlay.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTextDocument>
#include <functional>
#include <vector>

namespace {

QTextCharFormat Colored(int red, int green, int blue) {
  QTextCharFormat format;
  format.setForeground(QColor(red, green, blue));
  return format;
}

// Steps that lay overlays over a document, given to the plain calls and to one batch.
struct OverlayStep {
  bool clear;
  int start;
  int end;
  QTextCharFormat format;
};

std::vector<QColor> ShownColors(const QTextDocument& document) {
  std::vector<QColor> colors;
  for (int i = 0; i < document.characterCount() - 1; ++i)
    colors.push_back(platform::ShownCharFormat(document, i).foreground().color());
  return colors;
}

TEST(OverlayBatchTest, ShowsWhatTheSingleOverlaysShow) {
  const std::vector<std::vector<OverlayStep>> cases = {
      {{false, 0, 5, Colored(255, 0, 0)}},
      // Later overlays win; a range across two paragraphs.
      {{false, 0, 20, Colored(255, 0, 0)}, {false, 3, 14, Colored(0, 0, 255)}},
      // Clearing forgets earlier overlays of the paragraphs it touches, in or out of the batch.
      {{false, 0, 30, Colored(255, 0, 0)}, {true, 12, 13, {}}, {false, 12, 14, Colored(0, 128, 0)}},
      {{true, 0, 30, {}}, {false, 25, 27, Colored(128, 0, 128)}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    QTextDocument single;
    QTextDocument batched;
    for (QTextDocument* document : {&single, &batched}) {
      document->setPlainText("first line\nsecond line\nthird line");
      platform::AddOverlay(*document, 1, 3, Colored(0, 128, 128));  // there before
    }
    {
      platform::OverlayBatch batch(batched);
      for (const OverlayStep& step : cases[c]) {
        if (step.clear) {
          platform::ClearOverlays(single, step.start, step.end);
          batch.Clear(step.start, step.end);
        } else {
          platform::AddOverlay(single, step.start, step.end, step.format);
          batch.Add(step.start, step.end, step.format);
        }
      }
      // Nothing shows before the batch ends.
      if (c == 0) { EXPECT_NE(ShownColors(batched), ShownColors(single)); }
    }
    EXPECT_EQ(ShownColors(batched), ShownColors(single)) << "case " << c;
  }
}

}  // namespace
