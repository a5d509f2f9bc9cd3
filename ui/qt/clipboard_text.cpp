#include "ui/qt/clipboard_text.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#if __has_include(<xcb/xcb.h>) && __has_include(<X11/Xlib.h>)
#define HARUSEM_X11_SELECTION 1
#include <X11/Xlib.h>
#include <poll.h>
#include <xcb/xcb.h>

#include "ui/qt/xcb_helpers.h"

#include <QtGui/qguiapplication_platform.h>
#endif

namespace harusem {
namespace {

// The text cut to `limit` code units, without splitting a surrogate pair.
QString CutTo(QString text, qsizetype limit) {
  if (text.size() <= limit) return text;
  if (limit > 0 && text.at(limit - 1).isHighSurrogate()) --limit;
  text.truncate(limit);
  return text;
}

#ifdef HARUSEM_X11_SELECTION

using Clock = std::chrono::steady_clock;

// How long the owner of the selection may take for each step of the transfer before the
// paste is given up, as the toolkit gives it up.
constexpr auto kStepTimeout = std::chrono::seconds(2);

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// The next event on the connection, waiting until `deadline`; null when none came.
XcbPointer<xcb_generic_event_t> NextEvent(xcb_connection_t* connection,
                                          Clock::time_point deadline) {
  for (;;) {
    if (auto* event = xcb_poll_for_event(connection)) return Owned(event);
    if (xcb_connection_has_error(connection)) return Owned<xcb_generic_event_t>(nullptr);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Owned<xcb_generic_event_t>(nullptr);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left));
  }
}

// UTF-8 bytes taken from the selection's owner, up to the point where they hold `limit`
// characters: each byte that is not a continuation byte starts one.
class BoundedText {
 public:
  explicit BoundedText(qsizetype limit) : limit_(limit) {}

  bool full() const { return characters_ >= limit_; }

  void append(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size && !full(); ++i) {
      if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80) ++characters_;
      bytes_.append(data[i]);
    }
  }

  QString text() const { return QString::fromUtf8(bytes_); }

 private:
  qsizetype limit_;
  qsizetype characters_ = 0;
  QByteArray bytes_;
};

// Takes the remaining pieces of an incremental transfer from the event loop and drops each
// without reading it, until the owner sends the empty last piece or goes quiet; then closes
// the connection and deletes itself.
class SelectionDrain : public QObject {
 public:
  SelectionDrain(Connection connection, xcb_window_t window, xcb_atom_t property)
      : QObject(qApp),
        connection_(std::move(connection)),
        window_(window),
        property_(property),
        notifier_(xcb_get_file_descriptor(connection_.get()), QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, &SelectionDrain::drain);
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &SelectionDrain::finish);
    quiet_.start(kStepTimeout);
    // The last piece read may have been left in place, when it was longer than what was
    // taken of it; deleting it asks for the next.
    xcb_delete_property(connection_.get(), window_, property_);
    xcb_flush(connection_.get());
    // Pieces may already wait in the connection's queue, where no notifier sees them.
    drain();
  }

 private:
  void drain() {
    xcb_connection_t* c = connection_.get();
    while (auto event = Owned(xcb_poll_for_event(c))) {
      if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (notify->atom != property_ || notify->state != XCB_PROPERTY_NEW_VALUE) continue;
      quiet_.start(kStepTimeout);
      // Asking for none of the value tells how long it is without moving it.
      const auto size = Owned(xcb_get_property_reply(
          c, xcb_get_property(c, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
      if (!size) return finish();
      // Gone already: a piece deleted unread above, whose news came late.
      if (size->type == XCB_ATOM_NONE) continue;
      // Deleted as every piece, the empty one that ends the transfer too: the owner waits
      // for that before it serves anyone else.
      xcb_delete_property(c, window_, property_);
      xcb_flush(c);
      if (size->bytes_after == 0) return finish();
    }
    if (xcb_connection_has_error(c)) finish();
  }

  void finish() {
    notifier_.setEnabled(false);
    quiet_.stop();
    deleteLater();
  }

  Connection connection_;
  xcb_window_t window_;
  xcb_atom_t property_;
  QSocketNotifier notifier_;
  QTimer quiet_;
};

class SelectionReader {
 public:
  SelectionReader(const char* displayName, qsizetype limit)
      : connection_(xcb_connect(displayName, nullptr)),
        text_(limit),
        // Enough four-byte units of the property for `limit` characters of UTF-8, which
        // take at most four bytes each.
        longLength_(static_cast<uint32_t>(std::min<qsizetype>(limit, 1 << 26) + 1)) {}

  // The selection's text; empty when its owner does not answer in time, since the toolkit
  // would only wait for it again; nothing when the owner refuses to give UTF-8, so that the
  // toolkit can ask for the older encodings.
  std::optional<QString> read(std::string_view selectionName) {
    xcb_connection_t* c = connection_.get();
    if (xcb_connection_has_error(c)) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t utf8 = InternAtom(c, "UTF8_STRING");
    const xcb_atom_t property = InternAtom(c, "HARUSEM_PASTE");
    const xcb_atom_t incremental = InternAtom(c, "INCR");
    xcb_convert_selection(c, window, InternAtom(c, selectionName), utf8, property,
                          XCB_CURRENT_TIME);
    xcb_flush(c);

    const std::optional<bool> converted = awaitNotification(window);
    if (!converted) return QString();
    if (!*converted) return std::nullopt;
    auto first = takeProperty(window, property);
    if (!first) return std::nullopt;
    if (first->type == utf8) {
      text_.append(static_cast<const char*>(xcb_get_property_value(first.get())),
                   xcb_get_property_value_length(first.get()));
      return text_.text();
    }
    if (first->type != incremental) return std::nullopt;
    // A large selection comes in pieces, each announced by a new value of the property
    // after the last one was deleted, and ends with an empty piece.
    while (!text_.full()) {
      if (!awaitNewValue(window, property)) return text_.text();
      auto piece = takeProperty(window, property);
      if (!piece) return text_.text();
      const int length = xcb_get_property_value_length(piece.get());
      if (length == 0) return text_.text();
      text_.append(static_cast<const char*>(xcb_get_property_value(piece.get())), length);
    }
    // The box's worth has come. The owner still has the rest to give, and some owners
    // (xclip) fail or wait for ever when the window they give it to vanishes: let it
    // finish, from the event loop, each piece deleted unread.
    new SelectionDrain(std::move(connection_), window, property);
    return text_.text();
  }

 private:
  // Whether the owner converted the selection; nothing when it did not answer in time.
  std::optional<bool> awaitNotification(xcb_window_t window) {
    const auto deadline = Clock::now() + kStepTimeout;
    while (auto event = NextEvent(connection_.get(), deadline)) {
      if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
      if (notify->requestor == window) return notify->property != XCB_ATOM_NONE;
    }
    return std::nullopt;
  }

  bool awaitNewValue(xcb_window_t window, xcb_atom_t property) {
    const auto deadline = Clock::now() + kStepTimeout;
    while (auto event = NextEvent(connection_.get(), deadline)) {
      if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (notify->window == window && notify->atom == property &&
          notify->state == XCB_PROPERTY_NEW_VALUE)
        return true;
    }
    return false;
  }

  // The property's value, as much of it as the box can take, deleted when read whole, so
  // that the owner of an incremental transfer sends the next piece.
  XcbPointer<xcb_get_property_reply_t> takeProperty(xcb_window_t window, xcb_atom_t property) {
    xcb_connection_t* c = connection_.get();
    return Owned(xcb_get_property_reply(
        c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longLength_),
        nullptr));
  }

  Connection connection_;
  BoundedText text_;
  uint32_t longLength_;
};

// The selection read over a connection of its own to the display the toolkit uses, so that
// its events need not pass through the toolkit's; nothing when not on X11.
std::optional<QString> ReadX11Selection(QClipboard::Mode mode, qsizetype limit) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return std::nullopt;
  SelectionReader reader(DisplayString(x11->display()), limit);
  return reader.read(mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD");
}

#else

std::optional<QString> ReadX11Selection(QClipboard::Mode, qsizetype) { return std::nullopt; }

#endif

bool OwnsSelection(const QClipboard& clipboard, QClipboard::Mode mode) {
  return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

}  // namespace

QString ClipboardText(QClipboard::Mode mode, qsizetype limit) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  // The program's own selection is answered by its own event loop, which waits for this
  // paste; the toolkit hands it over without asking the display.
  if (!OwnsSelection(*clipboard, mode)) {
    if (const std::optional<QString> text = ReadX11Selection(mode, limit))
      return CutTo(*text, limit);
  }
  return CutTo(clipboard->text(mode), limit);
}

}  // namespace harusem
