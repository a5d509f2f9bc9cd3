// The program as it starts, but for boxes that start a drag of their selected text, as the
// toolkit's boxes can: for the tests of what the X11 layer lets through of the program's own
// drags, from one box to another and within a box.
#include <QLineEdit>

#include "ui/qt/application.h"

int main(int argc, char* argv[]) {
  harusem::Application app(argc, argv);
  for (QLineEdit* box : app.window().findChildren<QLineEdit*>()) box->setDragEnabled(true);
  return app.exec();
}
