#include "ui/qt/bounded_paste.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include "ui/qt/clipboard_text.h"

namespace harusem {
namespace {

bool IsSelectionPaste(const QKeyEvent& event) {
  // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
  return event.key() == Qt::Key_Insert &&
         event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
         QGuiApplication::clipboard()->supportsSelection();
}

// Takes the box's pastes over before QLineEdit sees them.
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

  // The toolkit's own menu, its paste action turned to the bounded paste. That action is
  // known by what it is connected to: it carries no name of its own.
  bool contextMenuAsked(const QContextMenuEvent& event) {
    QMenu* menu = box_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
      // The toolkit may have connected it by names or by pointers to members.
      if (QObject::disconnect(action, SIGNAL(triggered()), &box_, SLOT(paste())) ||
          QObject::disconnect(action, &QAction::triggered, &box_, &QLineEdit::paste)) {
        connect(action, &QAction::triggered, &box_,
                [box = &box_] { PasteBounded(*box, QClipboard::Clipboard); });
      }
    }
    menu->popup(event.globalPos());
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
  const QString pasted = ClipboardText(mode, room);
  if (!pasted.isEmpty() || box.hasSelectedText()) box.insert(pasted);
}

}  // namespace harusem
