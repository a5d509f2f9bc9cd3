/*
 * Checks that a QLineEdit given to BoundPastes takes as much of a paste as its maximum length
 * leaves room for. Each row names a way to paste, the text before, whether it is selected, and the
 * clipboard's text. The test prepares a new box from these, sends it the key or context menu
 * event, and compares what the box then holds.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "ui/form1_layout.h"
#include "ui/qt/bounded_paste.h"

using harusem::kTextBoxCharacterLimit;

namespace {

enum class PasteWay { CtrlV, ShiftInsert, ContextMenu };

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
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              box.mapToGlobal(QPoint(1, 1)));
      // Sent rather than posted, so the menu is already open when the next line asks for the
      // active popup.
      QCoreApplication::sendEvent(&box, &event);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      // The toolkit's own entry, as the user sees it.
      const QString pasteText = QLineEdit::tr("&Paste");
      for (QAction* action : menu->actions()) {
        // The entry's text may go on with its shortcut, so only the start is compared.
        if (action->text().startsWith(pasteText)) action->trigger();
      }
      // Triggering an action from code does not close its menu, which would stay open as the
      // active popup.
      menu->close();
      return;
    }
  }
}

}  // namespace

// Lets the enum travel through the test table as a column type. It must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(PasteWay)

class BoundedPasteTest : public QObject {
  Q_OBJECT

 private slots:
  void pasteTakesWhatFits_data();
  void pasteTakesWhatFits();
};

void BoundedPasteTest::pasteTakesWhatFits_data() {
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
  // The four typed characters stay, so limit - 4 of the pasted ones fit.
  QTest::newRow("the room left after typed text") << PasteWay::CtrlV << "1990" << false
                                                  << twiceTheLimit
                                                  << "1990" + twiceTheLimit.left(limit - 4);
  QTest::newRow("the selection replaced") << PasteWay::CtrlV << "abc" << true << "1990" << "1990";
  // The box is full, but the paste replaces the selection, which frees the whole limit. Without
  // the selection, as in the "a full box" row, nothing fits.
  QTest::newRow("the selection's room counts") << PasteWay::CtrlV << full << true << twiceTheLimit
                                               << twiceTheLimit.left(limit);
  QTest::newRow("a full box takes nothing") << PasteWay::CtrlV << full << false << "2" << full;
  // One unit is free and the emoji needs two, so the box stays at limit - 1 rather than take half
  // a pair.
  QTest::newRow("no surrogate pair split at the limit")
      << PasteWay::CtrlV << "" << false << QString(limit - 1, QLatin1Char('1')) + QStringLiteral("\U0001F600")
      << QString(limit - 1, QLatin1Char('1'));
  QTest::newRow("Shift+Insert") << PasteWay::ShiftInsert << "" << false << twiceTheLimit
                                << twiceTheLimit.left(limit);
  QTest::newRow("the context menu") << PasteWay::ContextMenu << "" << false << twiceTheLimit
                                    << twiceTheLimit.left(limit);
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
  box.setMaxLength(kTextBoxCharacterLimit);
  box.setText(before);
  if (allSelected) box.selectAll();
  box.show();
  QApplication::clipboard()->setText(clipboard);
  Paste(box, way);
  // The sizes come first, so that a wrong length fails with two short numbers instead of two very
  // long texts.
  QCOMPARE(box.text().size(), after.size());
  QCOMPARE(box.text(), after);
}

QTEST_MAIN(BoundedPasteTest)
#include "bounded_paste_test.moc"
