#pragma once

class QLineEdit;

namespace harusem {

// Makes every way text enters `box` besides typing pass one place that cuts it to the room
// the box has left below its maxLength, at a character boundary: the paste keys (Ctrl+V,
// Shift+Insert, Ctrl+Shift+Insert), the middle button wherever it is released, the context
// menu's 붙여넣기, a drop, an input method's commit. A paste or a drop fetches no more than
// fits, so that one of any size or from any source neither stalls the window nor fills its
// memory, and the context menu asks whether there is text to paste without fetching it. The
// box's undo history is kept within a budget of bytes, however often it is filled. Everything
// else the box does stays as it was.
void BoundEntry(QLineEdit& box);

}  // namespace harusem
