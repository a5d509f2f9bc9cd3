#pragma once

#include <QClipboard>

class QLineEdit;

namespace harusem {

// Makes every way of pasting into `box` (Ctrl+V or Shift+Insert, Ctrl+Shift+Insert, the
// middle button, the context menu's 붙여넣기, a drop) fetch and insert only as much as still
// fits below the box's maxLength, so that a paste of any size or from any source neither
// stalls the window nor fills its memory; the context menu asks whether there is text to
// paste without fetching it. Everything else the box does stays as it was.
void BoundPastes(QLineEdit& box);

// Replaces the box's selection, if any, with the clipboard's text, as much of it as fits;
// changes nothing when the clipboard's text cannot be had whole or up to what fits.
void PasteBounded(QLineEdit& box, QClipboard::Mode mode);

}  // namespace harusem
