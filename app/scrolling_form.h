// A form view scrolls: its window may be smaller than the form (Window/Tile on a small screen)
// without pushing the main window off the screen.
#pragma once

class QWidget;

// Fills the view with a scroll area and returns the page inside it, where the form's controls
// go; the page is also what prints.
QWidget* MakeScrollingPage(QWidget* view);
