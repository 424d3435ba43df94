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
  // The area is no control: Tab goes from the form's last control to its first, and the area
  // still scrolls to the control that takes the focus.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* outer = new QVBoxLayout(view);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  return page;
}
