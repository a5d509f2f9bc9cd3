#pragma once

#include <QString>

#include <optional>

#include "ui/qt/text/bounded_text.h"

// The X selections read over a connection of the program's own, so that a paste costs what
// the box can hold, whatever the owner offers or does: the toolkit's own transfer would take
// all of it, a hundred megabytes and three times that as text, with a wait of its own for
// every piece, before a box could refuse the rest.
namespace harusem::x11 {

enum class Selection {
  // What Ctrl+V pastes: CLIPBOARD.
  Clipboard,
  // What the middle button pastes: PRIMARY.
  Primary,
  // What is dropped on a window: XdndSelection, owned by the source of the drag.
  DragAndDrop,
};

// True when the program shows its windows on X11, where the functions below serve.
bool ServesSelections();

// The text of `selection`, cut at a character boundary to `limit` UTF-16 code units: taken as
// UTF8_STRING, or as Latin-1 STRING from an owner that refuses UTF-8. The whole transfer has
// one deadline, kTransferTime; at most a few bytes more than `limit` characters can need are
// taken, and at most one transfer is under way at a time: the rest of a long one is taken and
// dropped from the event loop, within a deadline of its own, and given up when the next paste
// begins. Nothing when there is nothing to insert: the owner refuses both, does not answer in
// time, or ends or stalls before the transfer is complete and before `limit` is reached.
std::optional<QString> ReadSelectionText(Selection selection, qsizetype limit);

// Whether the owner of `selection` offers it as text (UTF8_STRING or STRING), asked of its list
// of targets within kTransferTime: the text itself is not fetched.
bool SelectionOffersText(Selection selection);

}  // namespace harusem::x11
