#include "ui/qt/paste/bounded_paste.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <optional>

#include "ui/qt/paste/clipboard_text.h"

namespace harusem {
namespace {

bool IsSelectionPaste(const QKeyEvent& event) {
  // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
  return event.key() == Qt::Key_Insert &&
         event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
         QGuiApplication::clipboard()->supportsSelection();
}

// The toolkit's own menu for a box, made anew with the same entries, texts (in the toolkit's
// translation) and icons: the toolkit's would fetch the whole clipboard to decide whether
// 붙여넣기 is enabled, where asking its owner what it offers is enough.
QMenu* ContextMenu(QLineEdit& box) {
  auto* menu = new QMenu(&box);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const auto add = [menu](const char* text, const char* icon, std::optional<QKeySequence> keys,
                          bool enabled, auto triggered) {
    QString label = QLineEdit::tr(text);
    if (keys && QGuiApplication::styleHints()->showShortcutsInContextMenus() &&
        !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
      label += QLatin1Char('\t') + keys->toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(label);
    if (QIcon::hasThemeIcon(QLatin1String(icon)))
      action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, triggered);
  };
  const bool editable = !box.isReadOnly();
  const bool copiable = box.hasSelectedText() && box.echoMode() == QLineEdit::Normal;
  if (editable) {
    add("&Undo", "edit-undo", QKeySequence::Undo, box.isUndoAvailable(), [&box] { box.undo(); });
    add("&Redo", "edit-redo", QKeySequence::Redo, box.isRedoAvailable(), [&box] { box.redo(); });
    menu->addSeparator();
    add("Cu&t", "edit-cut", QKeySequence::Cut, copiable, [&box] { box.cut(); });
  }
  add("&Copy", "edit-copy", QKeySequence::Copy, copiable, [&box] { box.copy(); });
  if (editable) {
    add("&Paste", "edit-paste", QKeySequence::Paste, ClipboardHasText(QClipboard::Clipboard),
        [&box] { PasteBounded(box, QClipboard::Clipboard); });
    add("Delete", "edit-delete", std::nullopt, !box.text().isEmpty() && box.hasSelectedText(),
        [&box] { box.del(); });
  }
  menu->addSeparator();
  add("Select All", "edit-select-all", QKeySequence::SelectAll,
      !box.text().isEmpty() && box.selectedText().size() < box.text().size(),
      [&box] { box.selectAll(); });
  return menu;
}

// Takes the box's pastes and drops over before QLineEdit sees them.
class PasteGuard : public QObject {
 public:
  explicit PasteGuard(QLineEdit& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return keyPressed(*static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonRelease:
        return mouseReleased(*static_cast<QMouseEvent*>(event));
      case QEvent::ContextMenu:
        return contextMenuAsked(*static_cast<QContextMenuEvent*>(event));
      case QEvent::Drop:
        return dropped(*static_cast<QDropEvent*>(event));
      default:
        return false;
    }
  }

 private:
  bool keyPressed(const QKeyEvent& event) {
    if (!event.matches(QKeySequence::Paste)) return false;
    PasteBounded(box_, IsSelectionPaste(event) ? QClipboard::Selection : QClipboard::Clipboard);
    return true;
  }

  bool mouseReleased(const QMouseEvent& event) {
    if (event.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
        !box_.rect().contains(event.position().toPoint()))
      return false;
    box_.deselect();
    PasteBounded(box_, QClipboard::Selection);
    return true;
  }

  bool contextMenuAsked(const QContextMenuEvent& event) {
    QMenu* menu = ContextMenu(box_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
  }

  // A drop from another program or another box, inserted where it is dropped as far as it
  // fits; a drag within the box keeps the toolkit's moving of the text.
  bool dropped(QDropEvent& drop) {
    if (drop.source() == &box_ || box_.isReadOnly() || !drop.mimeData()->hasText()) return false;
    box_.setCursorPosition(box_.cursorPositionAt(drop.position().toPoint()));
    drop.acceptProposedAction();
    const qsizetype room = box_.maxLength() - box_.text().size();
    if (room <= 0) return true;
    if (const std::optional<QString> text = DroppedText(drop, room)) box_.insert(*text);
    return true;
  }

  QLineEdit& box_;
};

}  // namespace

void BoundPastes(QLineEdit& box) { box.installEventFilter(new PasteGuard(box)); }

void PasteBounded(QLineEdit& box, QClipboard::Mode mode) {
  if (box.isReadOnly()) return;
  // Cut here rather than in QLineEdit, which, handed more than fits, copies what fits once
  // for every character it inserts.
  const qsizetype room = box.maxLength() - box.text().size() + box.selectedText().size();
  // A full box asks nobody: nothing could be inserted.
  if (room <= 0) return;
  const std::optional<QString> pasted = ClipboardText(mode, room);
  if (pasted && (!pasted->isEmpty() || box.hasSelectedText())) box.insert(*pasted);
}

}  // namespace harusem
