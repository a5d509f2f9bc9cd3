#pragma once

#include <QString>

#include <string_view>

namespace harusem {

// A UTF-8 text of the program's own, such as a caption of Form1, as a QString.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace harusem
