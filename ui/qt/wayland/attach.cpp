#include "ui/qt/wayland/attach.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include "ui/qt/wayland/platform.h"

namespace harusem::wayland {
namespace {

// Under Wayland a click on a window that a modal box blocks moves the keyboard to that window
// (sway, GNOME), and the toolkit drops every key that comes there: Return and Escape would no
// longer close the box. The compositor decides where the keyboard goes, and a request to move
// it back is refused without a fresh input event (and its token then kept until exit): so the
// keys that close a box reach the box anyway, as shortcuts of the whole application, which the
// toolkit looks up before it drops a key. On X11 the keyboard is back in the box after such a
// click without help, under openbox, mutter and XWayland's window managers alike.
void KeepKeyboardInModalBoxes(QGuiApplication& app) {
  // A box gets its shortcuts when it first takes the focus.
  QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    const QString name = QStringLiteral("harusem-keys-that-close-a-box");
    if (box->findChild<QShortcut*>(name) == nullptr) {
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        auto* shortcut = new QShortcut(QKeySequence(key), box);
        shortcut->setObjectName(name);
        shortcut->setContext(Qt::ApplicationShortcut);
        // The key goes to the box as if typed there. The toolkit looks up shortcuts for it
        // again, so this one stands aside meanwhile.
        QObject::connect(shortcut, &QShortcut::activated, box, [box, shortcut, key] {
          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
          shortcut->setEnabled(false);
          QCoreApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
          shortcut->setEnabled(true);
        });
      }
    }
  });
}

}  // namespace

void Attach(QGuiApplication& app) {
  if (IsCurrentPlatform()) KeepKeyboardInModalBoxes(app);
}

}  // namespace harusem::wayland
