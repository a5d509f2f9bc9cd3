#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/units_that_fit.h"

namespace harusem {

// A UTF-8 text of the program's own, such as a caption of Form1, as a QString.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the user's, such as a box's, as UTF-8 for the day count.
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

// `text` cut to at most `limit` UTF-16 code units, never inside a surrogate pair, as
// UnitsThatFit says.
//   CutAtCharacter(u"ab😀", 3) == u"ab"
inline QString CutAtCharacter(QString text, qsizetype limit) {
  const std::u16string_view units(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
  text.truncate(static_cast<qsizetype>(
      UnitsThatFit(units, static_cast<std::size_t>(std::max<qsizetype>(limit, 0)))));
  return text;
}

}  // namespace harusem
