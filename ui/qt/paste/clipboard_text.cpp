#include "ui/qt/paste/clipboard_text.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/qt/utf8_text.h"
#include "ui/qt/wayland/selection.h"

#ifdef HARUSEM_X11
#include "ui/qt/x11/selection.h"
#endif

namespace harusem {
namespace {

// Whether the program itself owns the clipboard, or the selection: then the toolkit hands its
// text over without asking the window system, whereas a reader of the program's own would
// wait for an answer that the program's event loop, waiting for the paste, could not give.
bool OwnedHere(QClipboard::Mode mode) {
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

#ifdef HARUSEM_X11
// The X selection to read over the program's own connection for `mode`, when another program
// owns it.
std::optional<x11::Selection> ForeignSelection(QClipboard::Mode mode) {
  if (OwnedHere(mode) || !x11::ServesSelections()) return std::nullopt;
  return mode == QClipboard::Selection ? x11::Selection::Primary : x11::Selection::Clipboard;
}
#endif

}  // namespace

std::optional<QString> ClipboardText(QClipboard::Mode mode, qsizetype limit) {
#ifdef HARUSEM_X11
  if (const auto selection = ForeignSelection(mode))
    return x11::ReadSelectionText(*selection, limit);
#endif
  const auto selection =
      mode == QClipboard::Selection ? wayland::Selection::Primary : wayland::Selection::Clipboard;
  if (!OwnedHere(mode) && wayland::ServesSelection(selection))
    return wayland::ReadSelectionText(selection, limit);
  return CutAtCharacter(QGuiApplication::clipboard()->text(mode), limit);
}

bool ClipboardHasText(QClipboard::Mode mode) {
#ifdef HARUSEM_X11
  if (const auto selection = ForeignSelection(mode)) return x11::SelectionOffersText(*selection);
#endif
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  return data && data->hasText();
}

std::optional<QString> DroppedText(const QDropEvent& drop, qsizetype limit) {
#ifdef HARUSEM_X11
  // A drag from another program; the program's own drags carry their data with them.
  if (!drop.source() && x11::ServesSelections())
    return x11::ReadSelectionText(x11::Selection::DragAndDrop, limit);
#endif
  return CutAtCharacter(drop.mimeData()->text(), limit);
}

}  // namespace harusem
