#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace harusem {

// A single-line box that takes pastes of any size without stalling: whichever way text is
// pasted (Ctrl+V or Shift+Insert, the middle button, the context menu), only as much of the
// clipboard as still fits below the box's maxLength is fetched and inserted.
class EntryBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EntryBox(QWidget* parent = nullptr);

  // Replaces the selection, if any, with the clipboard's text, as much of it as fits.
  void pasteFrom(QClipboard::Mode mode);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace harusem
