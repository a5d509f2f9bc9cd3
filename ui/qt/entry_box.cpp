/*
 * Routes three ways of pasting, the key shortcuts, the middle button and the context menu, into
 * pasteFrom, which asks ClipboardText for no more than the box has room for. Other key presses and
 * mouse releases go on to QLineEdit unchanged.
 */
#include "ui/qt/entry_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "ui/qt/clipboard_text.h"

namespace harusem {

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {}

void EntryBox::pasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  // Cut here rather than in QLineEdit, which, handed more than fits, copies what fits once
  // for every character it inserts.
  const qsizetype room = maxLength() - text().size() + selectedText().size();
  // The selection counts as room because insert() replaces it: with maxLength 10 and 8 characters,
  // 3 of them selected, room is 10 - 8 + 3 = 5.
  const QString pasted = ClipboardText(mode, room);
  if (!pasted.isEmpty() || hasSelectedText()) insert(pasted);
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
      rect().contains(event->position().toPoint())) {
    // With a selection left in place, insert() would replace it instead of adding the text at the
    // cursor.
    deselect();
    pasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EntryBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
    // Cuts the toolkit's own connection from the action to this box; with it left in, one click
    // would paste twice, once without the bound.
    paste->disconnect(this);
    connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
  }
  menu->popup(event->globalPos());
}

}  // namespace harusem
