/*
 * Checks on real QLineEdit boxes that a paste stops at maxLength and that the replacement context
 * menu matches the toolkit's. pasteTakesWhatFits prepares a box and the clipboard, pastes by one
 * of four user gestures and compares the whole text. The gestures are synthetic events sent to the
 * box, so they pass through the filter that BoundPastes installs. contextMenuIsTheToolkits opens
 * the menu the same way and compares its entries with those of createStandardContextMenu.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "ui/form1_layout.h"
#include "ui/qt/paste/bounded_paste.h"

using harusem::kTextBoxCharacterLimit;

namespace {

enum class PasteWay { CtrlV, ShiftInsert, ContextMenu, Drop };

// The box's own context menu, as a right click opens it.
QMenu* OpenContextMenu(QLineEdit& box) {
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), box.mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(&box, &event);
  // sendEvent delivers at once and popup() does not wait for a choice, so the menu is already the
  // active popup here.
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Pastes into `box` the way a user does it.
void Paste(QLineEdit& box, PasteWay way) {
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
      for (QAction* action : menu->actions()) {
        // Only the start is compared, since the entry's text may go on with a tab and the
        // shortcut.
        if (action->text().startsWith(pasteText)) action->trigger();
      }
      menu->close();
      return;
    }
    case PasteWay::Drop: {
      // The clipboard's text, dragged from another program onto the box's start.
      QMimeData data;
      data.setText(QApplication::clipboard()->text());
      // Neither event comes from a drag of this program, so source() is null and the guard does
      // not take the drop for a move within the box.
      QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&box, &enter);
      QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&box, &drop);
      QVERIFY(drop.isAccepted());
      return;
    }
  }
}

}  // namespace

// Lets a PasteWay travel through the data table as a QVariant; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(PasteWay)

class BoundedPasteTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
  // runs once for each row.
  void pasteTakesWhatFits_data();
  void pasteTakesWhatFits();
  void contextMenuIsTheToolkits_data();
  void contextMenuIsTheToolkits();
};

void BoundedPasteTest::pasteTakesWhatFits_data() {
  QTest::addColumn<PasteWay>("way");
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("allSelected");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("after");

  const qsizetype limit = kTextBoxCharacterLimit;
  // Sevens on the clipboard and ones in the box show in the result which text came from where.
  const QString twiceTheLimit(2 * limit, QLatin1Char('7'));
  const QString full(limit, QLatin1Char('1'));
  // clang-format off
  QTest::newRow("a short paste whole") << PasteWay::CtrlV << "" << false << "1990\n"
                                       << "1990\n";
  QTest::newRow("twice the limit into an empty box") << PasteWay::CtrlV << "" << false
                                                     << twiceTheLimit << twiceTheLimit.left(limit);
  // Four typed characters leave room for limit - 4 sevens after them.
  QTest::newRow("the room left after typed text") << PasteWay::CtrlV << "1990" << false
                                                  << twiceTheLimit
                                                  << "1990" + twiceTheLimit.left(limit - 4);
  QTest::newRow("the selection replaced") << PasteWay::CtrlV << "abc" << true << "1990" << "1990";
  // The room is limit - limit + limit, so a full paste fits; without the selection's share it
  // would be 0 and nothing would change.
  QTest::newRow("the selection's room counts") << PasteWay::CtrlV << full << true << twiceTheLimit
                                               << twiceTheLimit.left(limit);
  // The room is 0, so PasteBounded returns before it reads the clipboard.
  QTest::newRow("a full box takes nothing") << PasteWay::CtrlV << full << false << "2" << full;
  // The emoji takes two code units, so the clipboard holds limit + 1. A cut at limit would keep
  // half the pair; the whole character goes instead, leaving limit - 1.
  QTest::newRow("no surrogate pair split at the limit")
      << PasteWay::CtrlV << "" << false << QString(limit - 1, QLatin1Char('1')) + QStringLiteral("\U0001F600")
      << QString(limit - 1, QLatin1Char('1'));
  QTest::newRow("Shift+Insert") << PasteWay::ShiftInsert << "" << false << twiceTheLimit
                                << twiceTheLimit.left(limit);
  QTest::newRow("the context menu") << PasteWay::ContextMenu << "" << false << twiceTheLimit
                                    << twiceTheLimit.left(limit);
  QTest::newRow("a drop") << PasteWay::Drop << "" << false << twiceTheLimit
                          << twiceTheLimit.left(limit);
  // The drop point puts the cursor at 0, so the sevens land before the typed text.
  QTest::newRow("a drop before typed text") << PasteWay::Drop << "1990" << false
                                            << twiceTheLimit
                                            << twiceTheLimit.left(limit - 4) + "1990";
  // clang-format on
}

void BoundedPasteTest::pasteTakesWhatFits() {
  QFETCH(PasteWay, way);
  QFETCH(QString, before);
  QFETCH(bool, allSelected);
  QFETCH(QString, clipboard);
  QFETCH(QString, after);

  QLineEdit box;
  harusem::BoundPastes(box);
  // Has to precede setText: Qt's default maximum of 32767 would shorten the rows that begin with a
  // full box.
  box.setMaxLength(kTextBoxCharacterLimit);
  box.setText(before);
  if (allSelected) box.selectAll();
  box.show();
  QApplication::clipboard()->setText(clipboard);
  Paste(box, way);
  // Sizes first, so that a wrong length is reported as two numbers and not as two huge strings.
  QCOMPARE(box.text().size(), after.size());
  QCOMPARE(box.text(), after);
}

void BoundedPasteTest::contextMenuIsTheToolkits_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("allSelected");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<bool>("readOnly");
  // clang-format off
  QTest::newRow("an empty box, nothing on the clipboard") << "" << false << "" << false;
  QTest::newRow("text on the clipboard") << "" << false << "1990" << false;
  QTest::newRow("a box with text, all selected") << "1990" << true << "5" << false;
  QTest::newRow("a box with text, none selected") << "1990" << false << "5" << false;
  // Here only Copy and Select All remain, and Select All is off because everything is selected
  // already.
  QTest::newRow("a read-only box") << "1990" << true << "5" << true;
  // clang-format on
}

// The same entries, texts and states as the toolkit's own menu, which is harmless to make
// where the clipboard is the program's own.
void BoundedPasteTest::contextMenuIsTheToolkits() {
  QFETCH(QString, text);
  QFETCH(bool, allSelected);
  QFETCH(QString, clipboard);
  QFETCH(bool, readOnly);

  QLineEdit box;
  harusem::BoundPastes(box);
  box.setText(text);
  if (allSelected) box.selectAll();
  box.setReadOnly(readOnly);
  box.show();
  if (clipboard.isEmpty())
    QApplication::clipboard()->clear();
  else
    QApplication::clipboard()->setText(clipboard);
  // Turns a menu into lines such as "-" for a separator or "&Copy (off)", so one comparison covers
  // order, texts and states; icons are not compared.
  const auto entries = [](const QMenu& menu) {
    QStringList list;
    for (const QAction* action : menu.actions()) {
      list << (action->isSeparator() ? QStringLiteral("-")
                                     : action->text() + (action->isEnabled() ? "" : " (off)"));
    }
    return list;
  };
  // The caller owns this menu, hence the unique_ptr; the guard's menu deletes itself once closed.
  const std::unique_ptr<QMenu> toolkits(box.createStandardContextMenu());
  QMenu* menu = OpenContextMenu(box);
  QVERIFY(menu);
  QCOMPARE(entries(*menu), entries(*toolkits));
  menu->close();
}

// The test class is declared in a .cpp file, so moc's output is included after it.
QTEST_MAIN(BoundedPasteTest)
#include "bounded_paste_test.moc"
