#pragma once

#include <vector>

#include "ui/form1_layout.h"

class QFont;
class QString;
class QWidget;

namespace harusem {

// How one line of `text` is laid out and inked in `font`, taking in every fallback font that
// draws part of it.
TextLineExtent MeasureLine(const QString& text, const QFont& font);

// How each kind of Form1's controls shows its texts, measured on the controls of `window`
// (found by their names) with the fonts they draw in and their style's frames; for the boxes,
// also the least height in which their style draws a frame round them.
std::vector<TextRoom> MeasureTextRooms(const QWidget& window);

}  // namespace harusem
