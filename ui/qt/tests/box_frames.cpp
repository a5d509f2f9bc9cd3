// Reads the real program's window from the X display, as a user sees it, and checks that each
// of its three boxes has a frame that stands out from the window and from the box's inside,
// and that the focused box's frame shows the focus: it differs from the frames of both others.
// Prints what it measured either way, and keeps the window's picture in PICTURE.
//
// Usage: box_frames WINDOW_ID FOCUSED_BOX PICTURE   checks the window, FOCUSED_BOX being
//                                                   Text1, Text2 or Text3
//        box_frames --has-style NAME                exits 0 where the toolkit has the widget
//                                                   style NAME
// The window is looked at again for up to five seconds, as styles fade their focus in.
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/form1_layout.h"
#include "ui/qt/appearance/look.h"

namespace harusem {
namespace {

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(QRgb rgb) { return appearance::RelativeLuminance(QColor(rgb)); }

// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white).
double Contrast(QRgb a, QRgb b) { return appearance::ContrastRatio(QColor(a), QColor(b)); }

// How far two colours lie apart: the largest difference of one channel.
int ColourDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// A frame needs to stand out this much from both the window and the box's inside; a focused
// frame this far from an unfocused one in some channel.
constexpr double kLeastFrameContrast = 1.25;
constexpr int kLeastFocusDistance = 40;

constexpr std::array<const char*, 4> kSides = {"top", "bottom", "left", "right"};

struct BoxFrame {
  std::string_view name;
  QRgb inside = 0;
  // On each side of kSides, the pixel across the box's edge least like both the window and
  // the inside: the frame, where one is drawn.
  std::array<QRgb, 4> frame{};
};

// Where the window places `rect` when it fills `client`: the form Scaled as a whole. The
// factor is known to within the rounding of the client size, so edges may be a pixel off.
PixelRect Placed(PixelRect rect, QSize client) {
  return Scaled(rect, client.width() / double{kForm1.clientSize.width});
}

class Reader {
 public:
  Reader(const QImage& window, QRgb background) : window_(window), background_(background) {}

  BoxFrame Read(const ControlLayout& box) const {
    const PixelRect r = Placed(box.rect, window_.size());
    BoxFrame read{box.name};
    // Right of the middle, clear of the text cursor at the start of an empty box.
    read.inside = Pixel(r.left + r.width * 3 / 4, r.top + r.height / 2);
    const int midX = r.left + r.width / 2;
    const int midY = r.top + r.height / 2;
    read.frame[0] = MostLikeAFrame(read.inside, midX, r.top, 0, -1);
    read.frame[1] = MostLikeAFrame(read.inside, midX, r.top + r.height - 1, 0, 1);
    read.frame[2] = MostLikeAFrame(read.inside, r.left, midY, -1, 0);
    read.frame[3] = MostLikeAFrame(read.inside, r.left + r.width - 1, midY, 1, 0);
    return read;
  }

  QRgb background() const { return background_; }

 private:
  QRgb Pixel(int x, int y) const {
    return window_.pixel(std::clamp(x, 0, window_.width() - 1),
                         std::clamp(y, 0, window_.height() - 1));
  }

  // Of the pixels from three outside the edge at (x, y) to one inside it, along (dx, dy)
  // outwards, the one least like both the window and the inside. Not further in, where the
  // text cursor stands in a focused box.
  QRgb MostLikeAFrame(QRgb inside, int x, int y, int dx, int dy) const {
    QRgb best = Pixel(x, y);
    double bestContrast = 0;
    for (int step = -1; step <= 3; ++step) {
      const QRgb pixel = Pixel(x + step * dx, y + step * dy);
      const double contrast = std::min(Contrast(pixel, background_), Contrast(pixel, inside));
      if (contrast > bestContrast) {
        best = pixel;
        bestContrast = contrast;
      }
    }
    return best;
  }

  const QImage& window_;
  QRgb background_;
};

struct Verdict {
  bool passed = true;
  QString report;
};

Verdict Judge(const QImage& window, std::string_view focused) {
  // Between the labels and the boxes, between the first two rows: nothing but the window.
  const PixelRect gap = Placed({40, 29, 1, 1}, window.size());
  const Reader reader(window, window.pixel(gap.left, gap.top));
  std::array<BoxFrame, 3> boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::string name = "Text" + std::to_string(i + 1);
    boxes[i] = reader.Read(*FindControl(kForm1, name));
  }

  Verdict verdict;
  QTextStream out(&verdict.report);
  out << "window " << window.width() << "x" << window.height() << ", background "
      << QColor(reader.background()).name() << " (luminance "
      << QString::number(Luminance(reader.background()), 'f', 3) << ")\n";
  for (const BoxFrame& box : boxes) {
    const bool hasFocus = box.name == focused;
    out << QString::fromUtf8(box.name.data(), qsizetype(box.name.size()))
        << (hasFocus ? " (focused)" : "") << ": inside " << QColor(box.inside).name() << "\n";
    for (std::size_t side = 0; side < kSides.size(); ++side) {
      const QRgb frame = box.frame[side];
      const double againstWindow = Contrast(frame, reader.background());
      const double againstInside = Contrast(frame, box.inside);
      out << "  " << kSides[side] << ": frame " << QColor(frame).name() << ", luminance "
          << QString::number(Luminance(frame), 'f', 3) << ", contrast "
          << QString::number(againstWindow, 'f', 2) << ":1 against the window, "
          << QString::number(againstInside, 'f', 2) << ":1 against the inside";
      if (std::min(againstWindow, againstInside) < kLeastFrameContrast) {
        verdict.passed = false;
        out << "; NO FRAME: expected " << QString::number(kLeastFrameContrast, 'f', 2)
            << ":1 against both";
      }
      if (hasFocus) {
        // From the nearer of the unfocused frames.
        int distance = 255;
        for (const BoxFrame& other : boxes) {
          if (other.name != focused)
            distance = std::min(distance, ColourDistance(frame, other.frame[side]));
        }
        out << "; " << distance << " from the unfocused frames";
        if (distance < kLeastFocusDistance) {
          verdict.passed = false;
          out << ", NO FOCUS SHOWN: expected " << kLeastFocusDistance << " at least";
        }
      }
      out << "\n";
    }
  }
  return verdict;
}

}  // namespace
}  // namespace harusem

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("--has-style")) {
    return QStyleFactory::keys().contains(args[2], Qt::CaseInsensitive) ? 0 : 1;
  }
  bool isNumber = false;
  const WId window = args.size() == 4 ? args[1].toULongLong(&isNumber, 0) : 0;
  if (!isNumber) {
    std::fputs("usage: box_frames WINDOW_ID FOCUSED_BOX PICTURE | --has-style NAME\n", stderr);
    return 2;
  }
  const std::string focused = args[2].toStdString();
  QElapsedTimer elapsed;
  elapsed.start();
  harusem::Verdict verdict;
  QImage image;
  do {
    image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    if (image.isNull()) {
      std::fprintf(stderr, "FAIL: window %s could not be read\n", qPrintable(args[1]));
      return 1;
    }
    verdict = harusem::Judge(image, focused);
    if (verdict.passed) break;
    QThread::msleep(100);
  } while (elapsed.elapsed() < 5000);
  if (!image.save(args[3])) std::fprintf(stderr, "could not write %s\n", qPrintable(args[3]));
  std::fputs(qPrintable(verdict.report), verdict.passed ? stdout : stderr);
  if (!verdict.passed) std::fputs("FAIL: a box without its frame or focus, above\n", stderr);
  return verdict.passed ? 0 : 1;
}
