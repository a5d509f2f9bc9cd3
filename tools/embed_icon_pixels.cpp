// Build tool: turns the rendered PNGs of the window icon into C++ arrays of ARGB32 pixels,
// so that the program shows its icon without loading Qt's image-format plugins at start-up.
//
// Usage: embed_icon_pixels OUTPUT.cpp INPUT.png...
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: embed_icon_pixels OUTPUT.cpp INPUT.png...\n", stderr);
    return 2;
  }
  QFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "embed_icon_pixels: cannot write %s\n", argv[1]);
    return 1;
  }
  QTextStream out(&output);
  out << "// Made by embed_icon_pixels from the window icon's PNGs. Do not edit.\n"
      << "#include \"ui/qt/window_icon.h\"\n\n"
      << "namespace harusem {\nnamespace {\n\n";
  QStringList entries;
  for (int i = 2; i < argc; ++i) {
    const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "embed_icon_pixels: %s is no square image\n", argv[i]);
      return 1;
    }
    const QString name = QStringLiteral("kPixels%1").arg(image.width());
    out << "const std::uint32_t " << name << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if ((y * image.width() + x) % 8 == 0) out << "\n   ";
        out << " 0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ',';
      }
    }
    out << "\n};\n\n";
    entries << QStringLiteral("    {%1, %2},").arg(image.width()).arg(name);
  }
  out << "const IconPixels kSizes[] = {\n"
      << entries.join(QLatin1Char('\n')) << "\n};\n\n"
      << "}  // namespace\n\n"
      << "std::span<const IconPixels> WindowIconPixels() { return kSizes; }\n\n"
      << "}  // namespace harusem\n";
  return 0;
}
