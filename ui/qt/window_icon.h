#pragma once

#include <QIcon>

#include <cstdint>
#include <span>

namespace harusem {

// One size of the window icon: size x size premultiplied ARGB32 pixels, row by row.
struct IconPixels {
  int size;
  const std::uint32_t* argb;
};

// Every size of the window icon, rendered from the launcher's SVG when the program was built.
std::span<const IconPixels> WindowIconPixels();

// The window icon. Made straight from pixels in memory: decoding a picture file instead
// would load all of Qt's image-format plugins at start-up.
QIcon WindowIcon();

}  // namespace harusem
