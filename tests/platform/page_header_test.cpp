// The printed page header: its three lines, the rule under them and the drawing area below.
#include "platform/widgets/page_header.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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

TEST(PageHeader, ThreeLinesARuleAndTheAreaBelow) {
  // A page of 8.5 x 11 inches at 100 dots per inch: one dot is a hundredth of an inch.
  QImage page(850, 1100, QImage::Format_RGB32);
  page.setDotsPerMeterX(3937);
  page.setDotsPerMeterY(3937);
  page.fill(Qt::white);
  QRect area(0, 0, 850, 1100);
  int fontHeight = 0;
  {
    QPainter painter(&page);
    platform::PrintPageHeader(painter, area, platform::PageHeaderLines("lab1.UC", "Murgo"));
    fontHeight = QFontMetrics(painter.font(), &page).height();
  }
  const int rule = fontHeight + 85;
  EXPECT_EQ(area.top(), rule + 25);
  const std::vector<int> rows = InkedRows(page);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 25);
  EXPECT_EQ(rows.back(), rule);  // nothing is drawn below the rule
  // The three lines start at 25, 50 and 75 hundredths of an inch.
  for (int top : {25, 50, 75}) {
    bool inked = false;
    for (int y = top; y < top + fontHeight; ++y)
      inked = inked || std::find(rows.begin(), rows.end(), y) != rows.end();
    EXPECT_TRUE(inked) << top;
  }
}

TEST(PageHeader, LinesNameTheDocumentAndTheProgram) {
  const auto lines = platform::PageHeaderLines("lab1.UC", "Murgo - Version 1.37 ");
  EXPECT_EQ(lines[0], "lab1.UC");
  EXPECT_EQ(lines[1], "Printed with Murgo - Version 1.37 ");
  EXPECT_FALSE(lines[2].isEmpty());
}

}  // namespace
