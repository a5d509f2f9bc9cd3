// The toolkit's floor: the least a Qt Widgets program can be that shows a window of
// 하루셈's size. Start-up figures of the real program are read against it. With the argument
// "label" it also shows one Hangul label, which is where font loading starts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
  const bool withLabel = argc > 1 && std::strcmp(argv[1], "label") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(200, 103);
  if (withLabel) (new QLabel(QStringLiteral("년"), &window))->setGeometry(16, 8, 17, 17);
  window.show();
  return app.exec();
}
