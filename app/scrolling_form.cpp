#include "app/scrolling_form.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

QWidget* MakeScrollingPage(QWidget* view) {
  auto* page = new QWidget;
  auto* scroll = new QScrollArea(view);
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QVBoxLayout(view);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  return page;
}
