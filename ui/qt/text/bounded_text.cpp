#include "ui/qt/text/bounded_text.h"

#include <algorithm>

#include "ui/qt/utf8_text.h"

namespace harusem {
namespace {

// Bytes enough for `limit` code units: a UTF-8 character of three bytes makes one code unit,
// of four bytes two, and a byte that makes none stands for one U+FFFD. Three more let the
// decoder finish the character that the last of them begins.
qsizetype Budget(qsizetype limit, BoundedText::Encoding encoding) {
  return encoding == BoundedText::Encoding::Utf8 ? 3 * limit + 3 : limit;
}

}  // namespace

BoundedText::BoundedText(qsizetype limit, Encoding encoding)
    : limit_(std::max<qsizetype>(limit, 0)),
      budget_(Budget(limit_, encoding)),
      // The decoder keeps a character that one piece begins and the next one ends.
      decoder_(encoding == Encoding::Utf8 ? QStringConverter::Utf8 : QStringConverter::Latin1) {}

void BoundedText::append(QByteArrayView piece) {
  const QByteArrayView taken = piece.first(std::min(piece.size(), bytesWanted()));
  taken_ += taken.size();
  text_ += decoder_.decode(taken);
}

QString BoundedText::text() const { return CutAtCharacter(text_, limit_); }

}  // namespace harusem
