#include <QApplication>

#include "ui/qt/application.h"
#include "ui/qt/form1.h"

int main(int argc, char* argv[]) {
  harusem::SurviveClosedStandardStreams();
  harusem::HoldToolkitMessagesUntilStarted(argc, argv);
  QApplication app(argc, argv);
  if (!harusem::HasScreen()) harusem::EndWithNoDisplay();
  if (!harusem::CanDrawHangul(QApplication::font())) harusem::ReportNoHangulFont();
  harusem::DescribeApplication();
  harusem::UseKoreanToolkitTexts(app, harusem::ToolkitTranslationsDirectory());
  harusem::Form1 window(harusem::LocalToday);
  harusem::AttachToWindowSystem(app, window);
  window.show();
  if (!harusem::IsShown(window)) harusem::EndWithNoDisplay();
  harusem::ReleaseToolkitMessages();
  return app.exec();
}
