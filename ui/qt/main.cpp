/*
 * Starts the application; what exec() returns becomes the process's exit status.
 */
#include "ui/qt/application.h"

int main(int argc, char* argv[]) {
  harusem::Application app(argc, argv);
  return app.exec();
}
