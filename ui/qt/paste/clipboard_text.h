#pragma once

#include <QClipboard>
#include <QString>

#include <optional>

class QDropEvent;

// The texts that reach a box from outside, each cut to at most `limit` UTF-16 code units at a
// character boundary, and nothing when there is nothing to insert: the source refused, did not
// answer in time, or failed before its text was complete and before `limit` was reached.
//
// A selection that another program owns is read by the program's own readers, which take only
// what fits, within one deadline: on X11 over a connection of the program's own
// (x11/selection.h); on Wayland through the compositor's data-control devices
// (wayland/selection.h). Elsewhere (a compositor without them, such as GNOME's or weston), for
// drops on Wayland, and for the program's own selection, the toolkit's transfer serves.
namespace harusem {

// The text on the clipboard, or in the primary selection for QClipboard::Selection.
std::optional<QString> ClipboardText(QClipboard::Mode mode, qsizetype limit);

// Whether the clipboard, or the primary selection, holds text; the text itself is not fetched.
bool ClipboardHasText(QClipboard::Mode mode);

// The text that `drop` brings.
std::optional<QString> DroppedText(const QDropEvent& drop, qsizetype limit);

}  // namespace harusem
