#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <map>
#include <string_view>

#include "ui/form1_layout.h"
#include "ui/today.h"

class QLineEdit;
class QPushButton;

namespace harusem {

// The program's one window: three boxes for the year, month and day of birth, and the button
// "구하기" that answers in a modal message box. Its size is fixed, at 200 x 103 unless its font
// needs more and its screen has room for more, and its only title-bar button is the close box.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(TodayClock today, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private slots:
  void onCommand1Clicked();

 private:
  // Places the window and its controls, scaled as a whole as far as their texts need and the
  // screen holds the window.
  void fitToFont();
  // Fits the window anew once the events at hand are handled, however many ask for it.
  void fitLater();

  // The control of that name, made by the constructor.
  template <typename Widget>
  Widget* control(std::string_view name) const;

  // The modal box that shows the outcomes with that icon, made at the first of them.
  QMessageBox& messageBox(QMessageBox::Icon icon);

  // What a press of the button is answered with, read when it was pressed.
  struct Answer {
    QMessageBox::Icon icon;
    QString title;
    QString text;
  };

  TodayClock today_;
  QLineEdit* text1_;
  QLineEdit* text2_;
  QLineEdit* text3_;
  // Tracked, because a box whose window was destroyed from outside is deleted.
  std::map<QMessageBox::Icon, QPointer<QMessageBox>> messageBoxes_;
  // The presses not answered yet, and whether a box is answering one.
  std::deque<Answer> answers_;
  bool answering_ = false;
  bool fitPending_ = false;
  // The client area the screen left the window when it was last fitted.
  PixelSize screenRoom_{};
};

}  // namespace harusem
