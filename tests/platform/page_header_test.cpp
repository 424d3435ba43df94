// The printed page header: three lines, the rule under them, and the body's top below it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/widgets/page_header.h"

namespace {

// Rows of the image that hold any dark pixel.
std::vector<int> InkedRows(const QImage& image) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        rows.push_back(y);
        break;
      }
  return rows;
}

TEST(PageHeader, ThreeLinesARuleAndTheBodyBelow) {
  // 8.5 inches wide at 96 dots per inch: one dot is one unit of the header.
  QImage page(816, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  int top = 0;
  {
    QPainter painter(&page);
    top = DrawPageHeader(painter, 1.0, 816, {"lab1.UC", PrintedByLine("Murgo"), "today"});
  }
  const std::vector<int> rows = InkedRows(page);
  ASSERT_FALSE(rows.empty());
  const int rule = rows.back();
  EXPECT_EQ(rule, 85);  // nothing below the rule
  EXPECT_GT(top, rule);
  // Each line has ink just above its baseline at 25, 50 and 75.
  for (int baseline : {25, 50, 75}) {
    const bool inked = std::any_of(rows.begin(), rows.end(), [baseline](int y) {
      return y > baseline - 10 && y <= baseline;
    });
    EXPECT_TRUE(inked) << baseline;
  }
}

TEST(PageHeader, NoticeNamesTheProgram) {
  EXPECT_EQ(PrintedByLine("Murgo - Version 1.37 "), "Printed by Murgo - Version 1.37 ");
}

}  // namespace
