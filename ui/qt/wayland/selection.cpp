#include "ui/qt/wayland/selection.h"

#include <QGuiApplication>
// The toolkit names its Wayland connection and seat only through its platform interface.
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qt/wayland/platform.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace harusem::wayland {
namespace {

using Clock = std::chrono::steady_clock;

// The types of text a source may offer, in the order they are asked for; all are UTF-8.
constexpr std::array<std::string_view, 3> kTextTypes = {"text/plain;charset=utf-8",
                                                        "UTF8_STRING", "text/plain"};

// The toolkit's connection to the compositor, with an event queue of the program's own for
// the selection devices below: the toolkit's queue never sees their events, and its own
// events wait there meanwhile. The selections are read through the compositor's data-control
// devices, which are told both selections as soon as they are made, and which leave the
// toolkit's own data devices as they are: a second data device of the toolkit's kind would be
// told nothing by some compositors, and would take the place of the toolkit's in others.
struct Connection {
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  wl_event_queue* queue = nullptr;
  zwlr_data_control_manager_v1* manager = nullptr;
  // The primary selection came with version 2.
  std::uint32_t version = 0;
};

void Bind(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
          std::uint32_t version) {
  auto& connection = *static_cast<Connection*>(data);
  if (std::string_view(interface) != zwlr_data_control_manager_v1_interface.name) return;
  connection.version = std::min<std::uint32_t>(version, 2);
  connection.manager = static_cast<zwlr_data_control_manager_v1*>(wl_registry_bind(
      registry, name, &zwlr_data_control_manager_v1_interface, connection.version));
}
void Unbound(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener = {Bind, Unbound};

// The connection, its globals bound once for the program's lifetime; null when the program
// is not on Wayland, or its compositor has no data-control devices.
const Connection* TheConnection() {
  static const Connection* const connection = []() -> const Connection* {
    if (!IsCurrentPlatform()) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    if (display == nullptr || seat == nullptr) return nullptr;
    auto* made = new Connection{.display = display, .seat = seat};
    made->queue = wl_display_create_queue(display);
    // A registry on the program's queue, so that its globals answer there.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), made->queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, made);
    if (wl_display_roundtrip_queue(display, made->queue) < 0 || made->manager == nullptr)
      return nullptr;
    return made;
  }();
  return connection;
}

// An offer the compositor made to a device, and the first of kTextTypes that its source
// named, if any: the rest of the types, however many, are not kept.
struct Offer {
  zwlr_data_control_offer_v1* proxy = nullptr;
  std::optional<std::size_t> textType;
};

constexpr zwlr_data_control_offer_v1_listener kOfferListener = {
    [](void* data, zwlr_data_control_offer_v1*, const char* type) {
      std::optional<std::size_t>& chosen = static_cast<Offer*>(data)->textType;
      const auto* named = std::find(kTextTypes.begin(), kTextTypes.end(), type);
      if (named != kTextTypes.end())
        chosen = std::min(chosen.value_or(kTextTypes.size()),
                          static_cast<std::size_t>(named - kTextTypes.begin()));
    },
};

// A data-control device, for as long as one paste lasts, and what it was told: every offer,
// and which of them is the clipboard and which the primary selection.
class Device {
 public:
  explicit Device(const Connection& connection)
      : connection_(connection),
        proxy_(zwlr_data_control_manager_v1_get_data_device(connection.manager,
                                                            connection.seat)) {
    zwlr_data_control_device_v1_add_listener(proxy_, &kListener, this);
  }

  ~Device() {
    for (const auto& offer : offers_) zwlr_data_control_offer_v1_destroy(offer->proxy);
    zwlr_data_control_device_v1_destroy(proxy_);
    wl_display_flush(connection_.display);
  }

  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The offer of `selection`, once the compositor has told the device; null when it is empty.
  const Offer* offer(Selection selection) {
    if (wl_display_roundtrip_queue(connection_.display, connection_.queue) < 0) return nullptr;
    return selection == Selection::Primary ? primary_ : clipboard_;
  }

  // Asks the source of `offer` to write its data of `type` into `fd`.
  void receive(const Offer& offer, std::string_view type, int fd) const {
    zwlr_data_control_offer_v1_receive(offer.proxy, std::string(type).c_str(), fd);
    wl_display_flush(connection_.display);
  }

 private:
  const Offer* find(zwlr_data_control_offer_v1* proxy) const {
    for (const auto& offer : offers_)
      if (offer->proxy == proxy) return offer.get();
    return nullptr;
  }

  // What the compositor tells the device.
  static const zwlr_data_control_device_v1_listener kListener;
  void offered(zwlr_data_control_offer_v1* proxy) {
    offers_.push_back(std::make_unique<Offer>(Offer{proxy, {}}));
    zwlr_data_control_offer_v1_add_listener(proxy, &kOfferListener, offers_.back().get());
  }

  const Connection& connection_;
  zwlr_data_control_device_v1* proxy_;
  std::vector<std::unique_ptr<Offer>> offers_;
  const Offer* clipboard_ = nullptr;
  const Offer* primary_ = nullptr;
};

const zwlr_data_control_device_v1_listener Device::kListener = {
    .data_offer =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
          static_cast<Device*>(data)->offered(proxy);
        },
    .selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
          auto& device = *static_cast<Device*>(data);
          device.clipboard_ = device.find(proxy);
        },
    // The compositor has ended the device: it tells nothing more, and is destroyed anyway.
    .finished = [](void*, zwlr_data_control_device_v1*) {},
    .primary_selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
          auto& device = *static_cast<Device*>(data);
          device.primary_ = device.find(proxy);
        },
};

struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

// Reads `fd` into `text` until the source ends its data or `text` is full; nothing when
// `deadline` comes first or the pipe fails.
std::optional<QString> ReadUntilFull(int fd, BoundedText text, Clock::time_point deadline) {
  std::array<char, 64 * 1024> piece;
  while (!text.full() && text.bytesWanted() > 0) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t got = read(fd, piece.data(), std::min<std::size_t>(
                                                   piece.size(), text.bytesWanted()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return std::nullopt;
    }
    text.append(QByteArrayView(piece.data(), got));
  }
  return text.text();
}

}  // namespace

bool ServesSelection(Selection selection) {
  const Connection* connection = TheConnection();
  return connection != nullptr && (selection == Selection::Clipboard || connection->version >= 2);
}

std::optional<QString> ReadSelectionText(Selection selection, qsizetype limit) {
  if (!ServesSelection(selection)) return std::nullopt;
  const Connection& connection = *TheConnection();
  const auto deadline = Clock::now() + kTransferTime;
  Device device(connection);
  const Offer* offer = device.offer(selection);
  if (offer == nullptr || !offer->textType) return std::nullopt;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return std::nullopt;
  const FileDescriptor reading{ends[0]};
  {
    const FileDescriptor writing{ends[1]};
    device.receive(*offer, kTextTypes[*offer->textType], writing.fd);
  }
  return ReadUntilFull(reading.fd, BoundedText(limit, BoundedText::Encoding::Utf8), deadline);
}

}  // namespace harusem::wayland
