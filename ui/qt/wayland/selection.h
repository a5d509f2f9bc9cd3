#pragma once

#include <QString>

#include <optional>

#include "ui/qt/text/bounded_text.h"

// The Wayland selections read through a pipe of the program's own, so that a paste costs what
// the box can hold, whatever the source offers or does: the toolkit's own transfer would take
// all of it, with a wait of its own for every piece, before a box could refuse the rest.
namespace harusem::wayland {

enum class Selection {
  // What Ctrl+V pastes: the clipboard.
  Clipboard,
  // What the middle button pastes: the primary selection, where the compositor keeps one.
  Primary,
};

// True when the program shows its windows on Wayland and its compositor lets ReadSelectionText
// read `selection`: it offers data-control devices, of version 2 for the primary selection.
bool ServesSelection(Selection selection);

// The text of `selection`, cut at a character boundary to `limit` UTF-16 code units, taken as
// UTF-8 text. The whole transfer has one deadline, kTransferTime, and at most a few bytes more
// than `limit` characters can need are read; the pipe is then closed, which ends the transfer
// for the source. Nothing when there is nothing to insert: the selection is empty, its source
// offers no text or does not finish in time.
std::optional<QString> ReadSelectionText(Selection selection, qsizetype limit);

}  // namespace harusem::wayland
