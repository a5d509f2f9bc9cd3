#pragma once

#include <QClipboard>
#include <QString>

namespace harusem {

// The text on the clipboard, or in the X selection for QClipboard::Selection, cut to at most
// `limit` UTF-16 code units (never inside a surrogate pair). Empty when there is none.
//
// On X11 only the part that fits is taken from the selection's owner, however much it
// offers: the toolkit's own transfer would hold all of it, a hundred megabytes and three
// times that as text, before a box could refuse the rest. Elsewhere, and when this program
// owns the selection itself, the toolkit's transfer serves.
QString ClipboardText(QClipboard::Mode mode, qsizetype limit);

}  // namespace harusem
