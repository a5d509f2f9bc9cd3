#include "ui/qt/paste/bounded_entry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <optional>

#include "ui/qt/paste/clipboard_text.h"
#include "ui/qt/utf8_text.h"

namespace harusem {
namespace {

// What the toolkit's undo history keeps of each character put into a box or taken out of it:
// one command of some twenty bytes, and as much again while its vector has doubled.
constexpr qsizetype kHistoryBytesPerCharacter = 2 * 20;
// The most a box's history may keep before it is forgotten: some twelve fills of a full box,
// more than anyone undoes, and small beside the program.
constexpr qsizetype kHistoryBudget = 1024 * 1024;

bool IsSelectionPaste(const QKeyEvent& event) {
  // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
  return event.key() == Qt::Key_Insert &&
         event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
         QGuiApplication::clipboard()->supportsSelection();
}

// How many characters a change from `before` to `after` took out of a box, at least: the
// part between what the two texts begin and end with alike.
qsizetype CharactersTakenOut(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype same = 0;
  while (same < shorter && before[same] == after[same]) ++same;
  qsizetype sameEnd = 0;
  while (sameEnd < shorter - same &&
         before[before.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd])
    ++sameEnd;
  return before.size() - same - sameEnd;
}

// The one object that stands between a box and every text from outside.
class EntryGuard : public QObject {
 public:
  explicit EntryGuard(QLineEdit& box) : QObject(&box), box_(box), text_(box.text()) {
    // The toolkit reports a new selection after the change that it makes, so that at each
    // change selected_ still holds what the change replaced.
    connect(&box, &QLineEdit::selectionChanged, this,
            [this] { selected_ = box_.selectedText().size(); });
    connect(&box, &QLineEdit::textChanged, this, &EntryGuard::textChanged);
  }

  // Puts as much of `text` in place of the box's selection, or at its cursor, as fits.
  void enter(const QString& text) {
    const QString fitting = CutAtCharacter(text, room());
    if (fitting.isEmpty() && !box_.hasSelectedText()) return;
    // Forgotten before rather than after, so that this change can still be undone.
    if (historyBytes_ + cost(box_.selectedText().size() + fitting.size()) > kHistoryBudget)
      forgetHistory();
    box_.insert(fitting);
  }

  // How many characters could take the place of the selection.
  qsizetype room() const {
    return std::max<qsizetype>(box_.maxLength() - box_.text().size() + box_.selectedText().size(),
                               0);
  }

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
      case QEvent::InputMethod:
        return inputMethodCommitted(*static_cast<QInputMethodEvent*>(event));
      default:
        return false;
    }
  }

 private:
  static qsizetype cost(qsizetype characters) {
    // A change adds a separator too.
    return (characters + 1) * kHistoryBytesPerCharacter;
  }

  void paste(QClipboard::Mode mode) {
    if (box_.isReadOnly()) return;
    // Cut here rather than in QLineEdit, which, handed more than fits, copies what fits once
    // for every character it inserts. A full box asks nobody: nothing could be inserted.
    const qsizetype room = this->room();
    if (room <= 0) return;
    if (const std::optional<QString> pasted = ClipboardText(mode, room)) enter(*pasted);
  }

  bool keyPressed(const QKeyEvent& event) {
    if (!event.matches(QKeySequence::Paste)) return false;
    paste(IsSelectionPaste(event) ? QClipboard::Selection : QClipboard::Clipboard);
    return true;
  }

  // The box pastes the selection at the release of the middle button wherever the pointer
  // is by then, the box having had the press: so every such release is the guard's. The press
  // has put the cursor where the text goes.
  bool mouseReleased(const QMouseEvent& event) {
    if (event.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    box_.deselect();
    paste(QClipboard::Selection);
    return true;
  }

  bool contextMenuAsked(const QContextMenuEvent& event) {
    QMenu* menu = contextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
  }

  // A drop from another program or another box, inserted where it is dropped as far as it
  // fits; a drag within the box is left to the toolkit.
  bool dropped(QDropEvent& drop) {
    if (drop.source() == &box_ || box_.isReadOnly() || !drop.mimeData()->hasText()) return false;
    box_.setCursorPosition(box_.cursorPositionAt(drop.position().toPoint()));
    drop.acceptProposedAction();
    const qsizetype room = this->room();
    if (room <= 0) return true;
    if (const std::optional<QString> text = DroppedText(drop, room)) enter(*text);
    return true;
  }

  // An input method's commit, cut to what fits: the toolkit would cut it too, but inside a
  // surrogate pair. What is being composed is not the box's text yet and goes as it came.
  bool inputMethodCommitted(const QInputMethodEvent& event) {
    composing_ = !event.preeditString().isEmpty();
    const qsizetype room = this->room() + std::max<qsizetype>(event.replacementLength(), 0);
    if (event.commitString().size() <= room) return false;
    QInputMethodEvent cut(event.preeditString(), event.attributes());
    cut.setCommitString(CutAtCharacter(event.commitString(), room), event.replacementStart(),
                        event.replacementLength());
    QCoreApplication::sendEvent(&box_, &cut);
    return true;
  }

  // Counts what the toolkit's undo history has kept of the change, and has the history
  // forgotten once it holds more than its budget. Each change is counted as though it had
  // replaced the selection there was before it: an undo or redo, which keeps nothing new, is
  // counted too, which only makes the history forgotten sooner.
  void textChanged(const QString& text) {
    const qsizetype takenOut = std::max(selected_, CharactersTakenOut(text_, text));
    const qsizetype putIn = text.size() - text_.size() + takenOut;
    historyBytes_ += cost(takenOut + putIn);
    text_ = text;
    if (historyBytes_ > kHistoryBudget && !forgetPending_) {
      // Not from within the toolkit's own handling of the change.
      forgetPending_ = true;
      QMetaObject::invokeMethod(this, &EntryGuard::forgetHistory, Qt::QueuedConnection);
    }
  }

  // Leaves the box as it is but for an empty undo history, which only a new text gives. The
  // input method is reset then: what it is composing waits for the next change.
  void forgetHistory() {
    forgetPending_ = false;
    if (composing_) return;
    const int start = box_.selectionStart();
    const int length = static_cast<int>(box_.selectedText().size());
    const int cursor = box_.cursorPosition();
    box_.setText(box_.text());
    if (length == 0)
      box_.setCursorPosition(cursor);
    else if (cursor == start)
      box_.setSelection(start + length, -length);
    else
      box_.setSelection(start, length);
    historyBytes_ = 0;
  }

  QMenu* contextMenu();

  QLineEdit& box_;
  // The box's text as of its last change, and how many of its characters were selected.
  QString text_;
  qsizetype selected_ = 0;
  qsizetype historyBytes_ = 0;
  bool forgetPending_ = false;
  bool composing_ = false;
};

// The toolkit's own menu for a box, made anew with the same entries, texts (in the toolkit's
// translation) and icons: the toolkit's would fetch the whole clipboard to decide whether
// 붙여넣기 is enabled, where asking its owner what it offers is enough.
QMenu* EntryGuard::contextMenu() {
  QLineEdit& box = box_;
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
        [this] { paste(QClipboard::Clipboard); });
    add("Delete", "edit-delete", std::nullopt, !box.text().isEmpty() && box.hasSelectedText(),
        [&box] { box.del(); });
  }
  menu->addSeparator();
  add("Select All", "edit-select-all", QKeySequence::SelectAll,
      !box.text().isEmpty() && box.selectedText().size() < box.text().size(),
      [&box] { box.selectAll(); });
  return menu;
}

}  // namespace

void BoundEntry(QLineEdit& box) { box.installEventFilter(new EntryGuard(box)); }

}  // namespace harusem
