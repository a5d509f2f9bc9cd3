#include "ui/qt/x11_titles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <string_view>

#if __has_include(<xcb/xcb.h>)
#define HARUSEM_X11_TITLES 1
#include <xcb/xcb.h>

#include "ui/qt/xcb_helpers.h"

#include <QtGui/qguiapplication_platform.h>
#endif

namespace harusem {
namespace {

#ifdef HARUSEM_X11_TITLES

// Rewrites the properties each time the toolkit has written them: after it made the native
// window, which it titles once the window has been told of it, so on showing; and after each
// change of the title.
class TitleWriter : public QObject {
 public:
  TitleWriter(QApplication& app, xcb_connection_t* connection)
      : QObject(&app), connection_(connection), utf8_(InternAtom(connection, "UTF8_STRING")) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowTitleChange && type != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow() && widget->testAttribute(Qt::WA_WState_Created))
      write(static_cast<xcb_window_t>(widget->winId()), widget->windowTitle().toUtf8());
    return false;
  }

 private:
  void write(xcb_window_t window, const QByteArray& title) {
    if (window == 0 || utf8_ == XCB_ATOM_NONE) return;
    for (const xcb_atom_t property :
         {xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_WM_ICON_NAME}}) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, utf8_, 8,
                          static_cast<uint32_t>(title.size()), title.constData());
    }
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_atom_t utf8_;
};

#endif

}  // namespace

void WriteTitlesInUtf8(QApplication& app) {
#ifdef HARUSEM_X11_TITLES
  const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  app.installEventFilter(new TitleWriter(app, x11->connection()));
#else
  Q_UNUSED(app);
#endif
}

}  // namespace harusem
