#pragma once

#include <QClipboard>
#include <QString>

#include <optional>

class QDropEvent;

// The texts that reach a box from outside, each cut to at most `limit` UTF-16 code units at a
// character boundary, and nothing when there is nothing to insert: the source refused, did not
// answer in time, or failed before its text was complete and before `limit` was reached.
//
// On X11 a selection that another program owns is read over the program's own connection
// (x11/selection.h), which takes only what fits, within one deadline. Elsewhere, and for the
// program's own selection, the toolkit's transfer serves.
namespace harusem {

// The text on the clipboard, or in the X selection for QClipboard::Selection.
std::optional<QString> ClipboardText(QClipboard::Mode mode, qsizetype limit);

// Whether the clipboard, or the X selection, holds text; the text itself is not fetched.
bool ClipboardHasText(QClipboard::Mode mode);

// The text that `drop` brings.
std::optional<QString> DroppedText(const QDropEvent& drop, qsizetype limit);

}  // namespace harusem
