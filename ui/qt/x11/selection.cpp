#include "ui/qt/x11/selection.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

// After the toolkit's headers, which Xlib's macros (None, Bool, Status) would break.
#include <X11/Xlib.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/qt/text/bounded_text.h"
#include "ui/qt/x11/xcb_helpers.h"

namespace harusem::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of a transfer that was cut at the box's bound is taken and dropped, and
// how long the owner may be quiet meanwhile.
constexpr auto kDrainTime = std::chrono::seconds(10);
constexpr auto kDrainQuiet = std::chrono::seconds(2);
// More targets than any owner offers: a longer list is cut, never allocated for.
constexpr std::uint32_t kMostTargets = 1024;

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

std::string_view SelectionName(Selection selection) {
  switch (selection) {
    case Selection::Clipboard:
      return "CLIPBOARD";
    case Selection::Primary:
      return "PRIMARY";
    case Selection::DragAndDrop:
      return "XdndSelection";
  }
  return "CLIPBOARD";
}

// The display the toolkit shows the windows on; null when not on X11.
const char* DisplayName() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 && x11->display() ? DisplayString(x11->display()) : nullptr;
}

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

bool IsNewValue(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t property) {
  if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  return notify.window == window && notify.atom == property &&
         notify.state == XCB_PROPERTY_NEW_VALUE;
}

// Takes the remaining pieces of an incremental transfer from the event loop and drops each
// unread, until the owner sends the empty last piece, goes quiet, or the drain's time is up;
// then closes the connection. Some owners (xclip) serve nobody else until a transfer ends, and
// wait for ever when the window they give it to vanishes. Only one drain runs at a time.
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
    connect(&quiet_, &QTimer::timeout, this, &QObject::deleteLater);
    quiet_.start(kDrainQuiet);
    QTimer::singleShot(kDrainTime, this, &QObject::deleteLater);
    // The last piece read may have been left in place, when it was longer than what was
    // taken of it; deleting it asks for the next.
    xcb_delete_property(connection_.get(), window_, property_);
    xcb_flush(connection_.get());
    // Pieces may already wait in the connection's queue, where no notifier sees them.
    drain();
  }

  // Gives up the drain under way, if any: a new transfer is about to begin.
  static void EndCurrent() { delete current_.data(); }

  static void Start(Connection connection, xcb_window_t window, xcb_atom_t property) {
    EndCurrent();
    current_ = new SelectionDrain(std::move(connection), window, property);
  }

 private:
  void drain() {
    xcb_connection_t* c = connection_.get();
    while (auto event = Owned(xcb_poll_for_event(c))) {
      if (!IsNewValue(*event, window_, property_)) continue;
      quiet_.start(kDrainQuiet);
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
    deleteLater();
  }

  static inline QPointer<SelectionDrain> current_;

  Connection connection_;
  xcb_window_t window_;
  xcb_atom_t property_;
  QSocketNotifier notifier_;
  QTimer quiet_;
};

// A window of the program's own on a connection of its own, that asks a selection's owner for
// its contents, all within one deadline.
class Requestor {
 public:
  Requestor(const char* displayName, Clock::time_point deadline)
      : connection_(xcb_connect(displayName, nullptr)), deadline_(deadline) {
    xcb_connection_t* c = connection_.get();
    if (xcb_connection_has_error(c)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window_ = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    property_ = atom("HARUSEM_PASTE");
  }

  bool connected() const { return window_ != 0; }

  xcb_atom_t atom(std::string_view name) { return InternAtom(connection_.get(), name); }

  // Asks the owner of `selection` for it as `target`: true once the owner has converted it,
  // false when it refuses, nothing when it does not answer in time or is gone.
  std::optional<bool> convert(xcb_atom_t selection, xcb_atom_t target) {
    xcb_connection_t* c = connection_.get();
    watchOwner(selection);
    xcb_convert_selection(c, window_, selection, target, property_, XCB_CURRENT_TIME);
    xcb_flush(c);
    while (auto event = NextEvent(c, deadline_)) {
      if (isOwnersEnd(*event)) return std::nullopt;
      if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
      if (notify->requestor == window_ && notify->target == target)
        return notify->property != XCB_ATOM_NONE;
    }
    return std::nullopt;
  }

  // The text converted as `target`, as `text` bounds it; nothing when the transfer fails
  // before it is complete and before the text is full.
  std::optional<QString> transfer(xcb_atom_t target, BoundedText text) {
    const auto first = take(text.bytesWanted());
    if (!first) return std::nullopt;
    if (IsText(*first, target)) {
      text.append(Value(*first));
      return text.text();
    }
    if (first->type != atom("INCR")) return std::nullopt;
    // A large selection comes in pieces, each announced by a new value of the property
    // after the last one was deleted, and ends with an empty piece.
    while (!text.full()) {
      if (!awaitNewValue()) return std::nullopt;
      const auto piece = take(text.bytesWanted());
      if (!piece || !IsText(*piece, target)) return std::nullopt;
      if (piece->value_len == 0) return text.text();
      text.append(Value(*piece));
    }
    SelectionDrain::Start(std::move(connection_), window_, property_);
    return text.text();
  }

  // The atoms of a list the owner converted, at most kMostTargets of them.
  std::vector<xcb_atom_t> atoms() {
    const auto list = take(kMostTargets * sizeof(xcb_atom_t));
    if (!list || list->type != XCB_ATOM_ATOM || list->format != 32) return {};
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    return {first, first + xcb_get_property_value_length(list.get()) / sizeof(xcb_atom_t)};
  }

 private:
  // Whether `reply` holds text converted as `target`. Text comes in bytes: an owner that sends
  // it as 16- or 32-bit items is broken or hostile, and its items taken as bytes would put
  // two or four characters in the box for each.
  static bool IsText(const xcb_get_property_reply_t& reply, xcb_atom_t target) {
    return reply.type == target && reply.format == 8;
  }

  static QByteArrayView Value(xcb_get_property_reply_t& reply) {
    return {static_cast<const char*>(xcb_get_property_value(&reply)),
            xcb_get_property_value_length(&reply)};
  }

  // Hears of the end of the owner's window, which ends its part in the transfer: a transfer
  // whose owner has gone fails at once, not at the deadline.
  void watchOwner(xcb_atom_t selection) {
    xcb_connection_t* c = connection_.get();
    const auto owner =
        Owned(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    owner_ = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    if (owner_ == XCB_WINDOW_NONE) return;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, owner_, XCB_CW_EVENT_MASK, &events);
  }

  bool isOwnersEnd(const xcb_generic_event_t& event) const {
    return (event.response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
           reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == owner_;
  }

  bool awaitNewValue() {
    while (auto event = NextEvent(connection_.get(), deadline_)) {
      if (isOwnersEnd(*event)) return false;
      if (IsNewValue(*event, window_, property_)) return true;
    }
    return false;
  }

  // At most `bytes` of the property's value, deleted when read whole, so that the owner of
  // an incremental transfer sends the next piece.
  XcbPointer<xcb_get_property_reply_t> take(qsizetype bytes) {
    xcb_connection_t* c = connection_.get();
    const auto units = static_cast<uint32_t>((bytes + 3) / 4);
    return Owned(xcb_get_property_reply(
        c, xcb_get_property(c, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
        nullptr));
  }

  Connection connection_;
  Clock::time_point deadline_;
  xcb_window_t window_ = 0;
  xcb_atom_t property_ = XCB_ATOM_NONE;
  xcb_window_t owner_ = XCB_WINDOW_NONE;
};

}  // namespace

bool ServesSelections() { return DisplayName() != nullptr; }

std::optional<QString> ReadSelectionText(Selection selection, qsizetype limit) {
  SelectionDrain::EndCurrent();
  Requestor requestor(DisplayName(), Clock::now() + kTransferTime);
  if (!requestor.connected()) return std::nullopt;
  const xcb_atom_t name = requestor.atom(SelectionName(selection));
  const std::pair<std::string_view, BoundedText::Encoding> targets[] = {
      {"UTF8_STRING", BoundedText::Encoding::Utf8}, {"STRING", BoundedText::Encoding::Latin1}};
  for (const auto& [targetName, encoding] : targets) {
    const xcb_atom_t target = requestor.atom(targetName);
    const std::optional<bool> converted = requestor.convert(name, target);
    if (!converted) return std::nullopt;
    if (*converted) return requestor.transfer(target, BoundedText(limit, encoding));
  }
  return std::nullopt;
}

bool SelectionOffersText(Selection selection) {
  Requestor requestor(DisplayName(), Clock::now() + kTransferTime);
  if (!requestor.connected()) return false;
  const xcb_atom_t name = requestor.atom(SelectionName(selection));
  const xcb_atom_t utf8 = requestor.atom("UTF8_STRING");
  if (requestor.convert(name, requestor.atom("TARGETS")) != true) return false;
  return std::ranges::any_of(requestor.atoms(), [utf8](xcb_atom_t target) {
    return target == utf8 || target == XCB_ATOM_STRING;
  });
}

}  // namespace harusem::x11
