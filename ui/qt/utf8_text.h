#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace harusem {

// A UTF-8 text of the program's own, such as a caption of Form1, as a QString.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the user's, such as a box's, as UTF-8 for the day count.
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

// `text` cut to at most `limit` UTF-16 code units, never inside a surrogate pair.
//   CutAtCharacter(u"ab😀", 3) == u"ab"
inline QString CutAtCharacter(QString text, qsizetype limit) {
  if (text.size() <= limit) return text;
  if (limit > 0 && text.at(limit - 1).isHighSurrogate()) --limit;
  text.truncate(limit);
  return text;
}

}  // namespace harusem
