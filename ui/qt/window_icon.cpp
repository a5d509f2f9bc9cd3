/*
 * Adds one pixmap per size to a single icon, from which Qt picks when drawing.
 */
#include "ui/qt/window_icon.h"

#include <QImage>
#include <QPixmap>

namespace harusem {

QIcon WindowIcon() {
  QIcon icon;
  for (const IconPixels& pixels : WindowIconPixels()) {
    // QImage borrows this buffer without copying, so the pixels must outlive it.
    const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace harusem
