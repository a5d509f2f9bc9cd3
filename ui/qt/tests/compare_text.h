#pragma once

// COMPARE_TEXT(actual, expected): QCOMPARE for two texts, whose failure shows them as a reader
// checks them. Qt Test writes a QString with every character beyond ASCII as an escape, so that
// a wrong syllable in a message shows as "\uC815\uBCF4" against "\uC815\uBD80"; this writes
// "정보" against "정부", with only line breaks, other control characters and invisible ones
// escaped.
//   COMPARE_TEXT(shown->title, QStringLiteral("정보"));

#include <QList>
#include <QString>
#include <QtTest>

#include <string>

#include "daycount/tests/printers.h"

namespace harusem::testing {

// A text as a failed comparison shows it; Qt Test finds its toString by the type's namespace.
struct ComparedText {
  QString text;

  friend bool operator==(const ComparedText&, const ComparedText&) = default;
};

// The text in double quotes, in UTF-8, each character written as the day count's tests write
// it (EscapeOf). A long text shows its first 512 characters and how many it has. For the
// message of a QVERIFY2 on a text:
//   QVERIFY2(text.endsWith(end), ShownText(text).c_str());
inline std::string ShownText(const QString& text) {
  constexpr qsizetype kShownCharacters = 512;
  const QList<uint> characters = text.toUcs4();
  std::string shown = "\"";
  for (qsizetype i = 0; i < characters.size() && i < kShownCharacters; ++i) {
    const char32_t c = characters[i];
    const std::string escape = daycount::EscapeOf(c);
    shown += escape.empty() ? QString::fromUcs4(&c, 1).toStdString() : escape;
  }
  shown += '"';
  if (characters.size() > kShownCharacters) {
    shown += "… (" + std::to_string(characters.size()) + " characters)";
  }
  return shown;
}

// As Qt Test wants it: allocated with new[], for it to delete.
inline char* toString(const ComparedText& compared) {
  return qstrdup(ShownText(compared.text).c_str());
}

}  // namespace harusem::testing

#define COMPARE_TEXT(actual, expected)                                                             \
  do {                                                                                             \
    if (!QTest::qCompare(::harusem::testing::ComparedText{actual},                                 \
                         ::harusem::testing::ComparedText{expected}, #actual, #expected, __FILE__, \
                         __LINE__))                                                                \
      return;                                                                                      \
  } while (false)
