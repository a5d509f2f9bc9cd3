/*
 * Sends real key, context menu, drop and input method events to a QLineEdit guarded by BoundEntry,
 * and checks what the box holds afterwards. The paste tests are driven by rows of data: each row
 * gives the box's state, the clipboard's text and the text expected, and Paste turns its way of
 * entering into events. Each test makes a box of its own, but the clipboard is shared, so it is
 * set before each use. The last test measures the whole process, and takes its bound from the
 * environment.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <memory>
#include <string>

#include "ui/form1_layout.h"
#include "ui/qt/paste/bounded_entry.h"
#include "ui/qt/tests/compare_text.h"

using harusem::kTextBoxCharacterLimit;

namespace {

enum class PasteWay { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

// The box's own context menu, as a right click opens it.
QMenu* OpenContextMenu(QLineEdit& box) {
  // Sent directly, the event is handled before sendEvent returns, and the guard opens its menu
  // with popup(), which does not wait for a choice. The menu is therefore already the active popup
  // on the next line; the result is null when none opened.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), box.mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(&box, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Pastes into `box` the way a user does it.
void Paste(QLineEdit& box, PasteWay way) {
  // A QVERIFY that fails in here returns from this helper only, so the calling test still goes on
  // to its own comparisons.
  switch (way) {
    case PasteWay::CtrlV:
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      return;
    case PasteWay::ShiftInsert:
      QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
      return;
    case PasteWay::ContextMenu: {
      QMenu* menu = OpenContextMenu(box);
      QVERIFY(menu);
      // The toolkit's own entry, as the user sees it.
      const QString pasteText = QLineEdit::tr("&Paste");
      // Compared by its beginning, because the label may go on with a tab and the shortcut's name.
      for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteText)) action->trigger();
      }
      // The guard's menu is deleted on closing, so the pointer must not be used after this.
      menu->close();
      return;
    }
    case PasteWay::Drop: {
      // The clipboard's text, dragged from another program onto the box's start.
      QMimeData data;
      data.setText(QApplication::clipboard()->text());
      QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&box, &enter);
      // No drag is under way, so the event's source is null and the guard takes it for a drop from
      // outside. It accepts the drop before it works out the room.
      QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&box, &drop);
      QVERIFY(drop.isAccepted());
      return;
    }
    case PasteWay::InputMethod: {
      // The clipboard's text, as an input method commits what it has composed.
      QInputMethodEvent commit;
      // The commit replaces nothing, so the room is that of the box alone. When the text is
      // longer, the guard sends the box a second, cut event, which then fits and passes through to
      // QLineEdit.
      commit.setCommitString(QApplication::clipboard()->text());
      QCoreApplication::sendEvent(&box, &commit);
      return;
    }
  }
}

// The peak resident memory of this process, in KiB.
long ResidentPeakKib() {
  // VmHWM is a high-water mark: memory given back does not lower it. The label's six characters
  // are cut off, and stol skips the blanks and stops before the unit.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

// The test data's columns hold their values through Qt's meta-type system; the macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(PasteWay)

class BoundedEntryTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls the slot ending in _data first, then runs its namesake once for each row.
  void pasteTakesWhatFits_data();
  void pasteTakesWhatFits();
  void contextMenuIsTheToolkits_data();
  void contextMenuIsTheToolkits();
  void undoHistoryStaysWithinItsBudget();
};

void BoundedEntryTest::pasteTakesWhatFits_data() {
  QTest::addColumn<PasteWay>("way");
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("allSelected");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("after");

  const qsizetype limit = kTextBoxCharacterLimit;
  const QString twiceTheLimit(2 * limit, QLatin1Char('7'));
  const QString full(limit, QLatin1Char('1'));
  // clang-format off
  QTest::newRow("a short paste whole") << PasteWay::CtrlV << "" << false << "1990\n"
                                       << "1990\n";
  QTest::newRow("twice the limit into an empty box") << PasteWay::CtrlV << "" << false
                                                     << twiceTheLimit << twiceTheLimit.left(limit);
  // setText leaves the cursor at the end, so the paste follows the four characters typed and has
  // limit - 4 left.
  QTest::newRow("the room left after typed text") << PasteWay::CtrlV << "1990" << false
                                                  << twiceTheLimit
                                                  << "1990" + twiceTheLimit.left(limit - 4);
  QTest::newRow("the selection replaced") << PasteWay::CtrlV << "abc" << true << "1990" << "1990";
  // The room is limit - limit + limit: the selected text makes way for as much again.
  QTest::newRow("the selection's room counts") << PasteWay::CtrlV << full << true << twiceTheLimit
                                               << twiceTheLimit.left(limit);
  QTest::newRow("a full box takes nothing") << PasteWay::CtrlV << full << false << "2" << full;
  // The emoji takes two UTF-16 units, so the text is limit + 1 long. A cut at limit would keep
  // half of the pair, so the whole character is dropped and limit - 1 remain.
  QTest::newRow("no surrogate pair split at the limit")
      << PasteWay::CtrlV << "" << false << QString(limit - 1, QLatin1Char('1')) + QStringLiteral("\U0001F600")
      << QString(limit - 1, QLatin1Char('1'));
  QTest::newRow("Shift+Insert") << PasteWay::ShiftInsert << "" << false << twiceTheLimit
                                << twiceTheLimit.left(limit);
  QTest::newRow("the context menu") << PasteWay::ContextMenu << "" << false << twiceTheLimit
                                    << twiceTheLimit.left(limit);
  QTest::newRow("a drop") << PasteWay::Drop << "" << false << twiceTheLimit
                          << twiceTheLimit.left(limit);
  // The drop's point puts the cursor before the first character, so "1990" ends up behind the
  // dropped text.
  QTest::newRow("a drop before typed text") << PasteWay::Drop << "1990" << false
                                            << twiceTheLimit
                                            << twiceTheLimit.left(limit - 4) + "1990";
  QTest::newRow("an input method's commit") << PasteWay::InputMethod << "1990" << false
                                            << twiceTheLimit
                                            << "1990" + twiceTheLimit.left(limit - 4);
  QTest::newRow("no surrogate pair split by an input method's commit")
      << PasteWay::InputMethod << "" << false
      << QString(limit - 1, QLatin1Char('1')) + QStringLiteral("\U0001F600")
      << QString(limit - 1, QLatin1Char('1'));
  // clang-format on
}

void BoundedEntryTest::pasteTakesWhatFits() {
  QFETCH(PasteWay, way);
  QFETCH(QString, before);
  QFETCH(bool, allSelected);
  QFETCH(QString, clipboard);
  QFETCH(QString, after);

  QLineEdit box;
  harusem::BoundEntry(box);
  box.setMaxLength(kTextBoxCharacterLimit);
  box.setText(before);
  // Selected after setText, which would clear a selection.
  if (allSelected) box.selectAll();
  box.show();
  QApplication::clipboard()->setText(clipboard);
  Paste(box, way);
  // The lengths come first, so that a wrong cut is reported as two numbers.
  QCOMPARE(box.text().size(), after.size());
  COMPARE_TEXT(box.text(), after);
}

void BoundedEntryTest::contextMenuIsTheToolkits_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("allSelected");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<bool>("readOnly");
  // clang-format off
  QTest::newRow("an empty box, nothing on the clipboard") << "" << false << "" << false;
  QTest::newRow("text on the clipboard") << "" << false << "1990" << false;
  QTest::newRow("a box with text, all selected") << "1990" << true << "5" << false;
  // Without a selection, Cut, Copy and Delete are off while Select All is on, the reverse of the
  // row before.
  QTest::newRow("a box with text, none selected") << "1990" << false << "5" << false;
  QTest::newRow("a read-only box") << "1990" << true << "5" << true;
  // clang-format on
}

// The same entries, texts and states as the toolkit's own menu, which is harmless to make
// where the clipboard is the program's own.
void BoundedEntryTest::contextMenuIsTheToolkits() {
  QFETCH(QString, text);
  QFETCH(bool, allSelected);
  QFETCH(QString, clipboard);
  QFETCH(bool, readOnly);

  QLineEdit box;
  harusem::BoundEntry(box);
  box.setText(text);
  if (allSelected) box.selectAll();
  box.setReadOnly(readOnly);
  box.show();
  if (clipboard.isEmpty())
    QApplication::clipboard()->clear();
  else
    QApplication::clipboard()->setText(clipboard);
  const auto entries = [](const QMenu& menu) {
    QStringList list;
    for (const QAction* action : menu.actions()) {
      // Separators and disabled entries are marked in the strings, so one comparison covers order,
      // labels, shortcuts and states.
      list << (action->isSeparator() ? QStringLiteral("-")
                                     : action->text() + (action->isEnabled() ? "" : " (off)"));
    }
    return list;
  };
  // The caller owns this menu, which is also the box's child; declared after the box, it is
  // destroyed first.
  const std::unique_ptr<QMenu> toolkits(box.createStandardContextMenu());
  QMenu* menu = OpenContextMenu(box);
  QVERIFY(menu);
  QCOMPARE(entries(*menu), entries(*toolkits));
  menu->close();
}

// A box filled again and again, as a user who selects all and pastes a full box does: each
// paste can still be undone, and the undo history keeps the memory within a bound of
// HARUSEM_GROWTH_BOUND_KIB however many there are.
void BoundedEntryTest::undoHistoryStaysWithinItsBudget() {
  // "none" only reports the growth; any other value is read as a number of KiB.
  const QByteArray bound = qgetenv("HARUSEM_GROWTH_BOUND_KIB");
  QVERIFY2(!bound.isEmpty(), "HARUSEM_GROWTH_BOUND_KIB is not set");
  QLineEdit box;
  harusem::BoundEntry(box);
  box.setMaxLength(kTextBoxCharacterLimit);
  box.show();
  const QString ones(kTextBoxCharacterLimit, QLatin1Char('1'));
  const QString twos(kTextBoxCharacterLimit, QLatin1Char('2'));
  const auto pasteOver = [&box](const QString& text) {
    QApplication::clipboard()->setText(text);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    // Runs what was queued meanwhile, including a clearing of the history that the guard put off.
    QCoreApplication::processEvents();
  };
  constexpr int kWarmUp = 100;
  constexpr int kPastes = 10'000;
  // Brings the peak to its working level before the first reading, so that first-time allocations
  // are not counted as growth.
  for (int i = 0; i < kWarmUp; ++i) pasteOver(i % 2 ? ones : twos);
  const long start = ResidentPeakKib();
  for (int i = 0; i < kPastes; ++i) {
    pasteOver(i % 2 ? ones : twos);
    // Holds even right after the history was forgotten, because the guard forgets it before
    // inserting the new text, not after.
    if (!box.isUndoAvailable())
      QFAIL(qPrintable(QStringLiteral("paste %1 cannot be undone").arg(i)));
  }
  const long growth = ResidentPeakKib() - start;
  qInfo("%d pastes of a full box: peak resident memory grew by %ld KiB (bound: %s)", kPastes,
        growth, bound.constData());
  if (bound != "none")
    QVERIFY2(growth <= bound.toLong(),
             qPrintable(QStringLiteral("the pastes took %1 KiB, more than %2")
                            .arg(growth)
                            .arg(QString::fromLatin1(bound))));
  // The last paste has the odd index 9999 and put in ones over the twos of 9998, so one undo
  // brings the twos back.
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  COMPARE_TEXT(box.text(), twos);
}

QTEST_MAIN(BoundedEntryTest)
#include "bounded_entry_test.moc"
