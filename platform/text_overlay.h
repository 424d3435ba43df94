// Formats laid over a document's text without changing it: they show in every window on the
// document and are written by WriteRtf, but they are no edit, so they never enter the undo
// history and never empty it. The automatic source colouring paints with them while the user
// types; they stay with their paragraph until cleared.
#pragma once

#include <QTextCharFormat>

class QTextDocument;

namespace platform {

// Removes the overlays of every paragraph that holds a character of [start, end).
void ClearOverlays(QTextDocument& document, int start, int end);
// Lays a format over [start, end); later overlays win where they meet earlier ones.
void AddOverlay(QTextDocument& document, int start, int end, const QTextCharFormat& format);
// The format a character shows: its own, with the overlays over it merged in.
QTextCharFormat ShownCharFormat(const QTextDocument& document, int position);

}  // namespace platform
