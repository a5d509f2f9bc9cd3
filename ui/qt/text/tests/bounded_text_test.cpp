/*
 * Feeds byte pieces to BoundedText and checks the text it keeps, whether it is full and how many
 * bytes it still wants. A table of rows covers limits, split characters and invalid bytes through
 * one shared test body, which builds a fresh BoundedText for each row. A separate test follows the
 * byte budget across two large pieces.
 */
#include <QtTest>

#include "ui/qt/tests/compare_text.h"
#include "ui/qt/text/bounded_text.h"

using harusem::BoundedText;

class BoundedTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs these two by name: the slot ending in _data fills the table, then the other runs
  // once per row.
  void cutAtACharacterBoundary_data();
  void cutAtACharacterBoundary();
  void takesNoMoreBytesThanTheLimitCanNeed();
};

void BoundedTextTest::cutAtACharacterBoundary_data() {
  QTest::addColumn<QList<QByteArray>>("pieces");
  QTest::addColumn<int>("limit");
  QTest::addColumn<bool>("latin1");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("full");

  const QString hangul = QStringLiteral("하루셈날");
  const QByteArray hangulBytes = hangul.toUtf8();
  const QByteArray emoji = QStringLiteral("\U0001F600").toUtf8();
  // clang-format off
  QTest::newRow("short ASCII, whole") << QList<QByteArray>{"1990\r\n"} << 1024 << false
                                      << QStringLiteral("1990\r\n") << false;
  // The first piece fills the text, so bytesWanted() is 0 and nothing of "xyz" is taken.
  QTest::newRow("ASCII past the bound") << QList<QByteArray>{"1990", "xyz"} << 4 << false
                                        << QStringLiteral("1990") << true;
  QTest::newRow("Hangul at the bound") << QList<QByteArray>{hangulBytes} << 3 << false
                                       << QStringLiteral("하루셈") << true;
  // The emoji takes code units 3 and 4, so a cut at 3 would split its pair. The result is one unit
  // short of the limit, yet full() is true because it counts the uncut text.
  QTest::newRow("a four-byte character at the bound")
      << QList<QByteArray>{"ab" + emoji + "c"} << 3 << false << QStringLiteral("ab") << true;
  QTest::newRow("a four-byte character that fits")
      << QList<QByteArray>{"ab" + emoji + "c"} << 4 << false
      << QStringLiteral("ab\U0001F600") << true;
  QTest::newRow("a character split between two pieces")
      << QList<QByteArray>{"1" + hangulBytes.left(2), hangulBytes.mid(2, 1) + "9"} << 1024 << false
      << QStringLiteral("1하9") << false;
  QTest::newRow("a four-byte character over three pieces")
      << QList<QByteArray>{emoji.left(1), emoji.mid(1, 2), emoji.mid(3)} << 1024 << false
      << QStringLiteral("\U0001F600") << false;
  QTest::newRow("a character begun at the end is left out")
      << QList<QByteArray>{"19" + hangulBytes.left(2)} << 1024 << false << QStringLiteral("19")
      << false;
  // The budget is 3 * 4 + 3 = 15 bytes, so 15 replacement characters are decoded and text() cuts
  // them to 4.
  QTest::newRow("bytes that make no character fill the text")
      << QList<QByteArray>{QByteArray(100'000, '\x80')} << 4 << false
      << QString(4, QChar::ReplacementCharacter) << true;
  QTest::newRow("Latin-1") << QList<QByteArray>{"caf\xE9"} << 1024 << true
                           << QStringLiteral("café") << false;
  QTest::newRow("Latin-1 past the bound") << QList<QByteArray>{"\xE9\xE9\xE9"} << 2 << true
                                          << QStringLiteral("éé") << true;
  // clang-format on
}

void BoundedTextTest::cutAtACharacterBoundary() {
  // Names and types here must match the columns added in the _data slot.
  QFETCH(QList<QByteArray>, pieces);
  QFETCH(int, limit);
  QFETCH(bool, latin1);
  QFETCH(QString, text);
  QFETCH(bool, full);

  BoundedText bounded(limit, latin1 ? BoundedText::Encoding::Latin1 : BoundedText::Encoding::Utf8);
  for (const QByteArray& piece : pieces) bounded.append(piece);
  COMPARE_TEXT(bounded.text(), text);
  QCOMPARE(bounded.full(), full);
  QCOMPARE(bounded.bytesWanted() == 0, full);
}

void BoundedTextTest::takesNoMoreBytesThanTheLimitCanNeed() {
  // Three-byte characters make a code unit each: the most bytes per unit. Whatever the pieces,
  // the text is full by then and wants nothing more.
  const QByteArray hangul = QString(2000, QChar(0xD558)).toUtf8();
  BoundedText bounded(1000, BoundedText::Encoding::Utf8);
  QCOMPARE(bounded.bytesWanted(), 3 * 1000 + 3);
  bounded.append(hangul.left(1500));
  QCOMPARE(bounded.bytesWanted(), 3 * 1000 + 3 - 1500);
  QVERIFY(!bounded.full());
  // Of the 4500 bytes offered, the remaining 1503 are taken: 3003 in all, or 1001 characters,
  // which text() cuts to 1000.
  bounded.append(hangul.mid(1500));
  QVERIFY(bounded.full());
  QCOMPARE(bounded.bytesWanted(), 0);
  COMPARE_TEXT(bounded.text(), QString(1000, QChar(0xD558)));
}

QTEST_MAIN(BoundedTextTest)
#include "bounded_text_test.moc"
