#include "ui/qt/clipboard_text.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/qt/utf8_text.h"

#ifdef HARUSEM_X11
#include "ui/qt/x11/selection.h"
#endif

namespace harusem {
namespace {

#ifdef HARUSEM_X11
// The X selection to read over the program's own connection for `mode`: none when the
// program owns it itself, since its own event loop, which waits for this paste, would have to
// answer; the toolkit hands that over without asking the display.
std::optional<x11::Selection> ForeignSelection(QClipboard::Mode mode) {
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  const bool primary = mode == QClipboard::Selection;
  if ((primary ? clipboard.ownsSelection() : clipboard.ownsClipboard()) || !x11::ServesSelections())
    return std::nullopt;
  return primary ? x11::Selection::Primary : x11::Selection::Clipboard;
}
#endif

}  // namespace

std::optional<QString> ClipboardText(QClipboard::Mode mode, qsizetype limit) {
#ifdef HARUSEM_X11
  if (const auto selection = ForeignSelection(mode))
    return x11::ReadSelectionText(*selection, limit);
#endif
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
