#include <QApplication>

#include "ui/qt/application.h"
#include "ui/qt/form1.h"

int main(int argc, char* argv[]) {
  if (!harusem::CanReachDisplay(argc, argv)) return harusem::ReportNoDisplay();
  QApplication app(argc, argv);
  if (!harusem::CanDrawHangul(QApplication::font())) harusem::ReportNoHangulFont();
  harusem::DescribeApplication();
  harusem::UseKoreanToolkitTexts(app, harusem::ToolkitTranslationsDirectory());
  harusem::Form1 window(harusem::LocalToday);
  window.show();
  return app.exec();
}
