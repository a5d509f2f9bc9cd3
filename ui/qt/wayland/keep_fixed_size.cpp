#include "ui/qt/wayland/keep_fixed_size.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace harusem::wayland {
namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window. When it is maximised or made full screen, by its frame, the compositor
// or a window manager, its limits are lifted and normal is asked for. The state alone does not
// tell whether the compositor has yet answered a maximise that the toolkit's own frame asked
// for, and while it has not, the window must be free to take the compositor's size: so the
// fixed size returns only when the window system shows the window anew (a resize, an expose)
// in its normal state.
class FixedSizeKeeper : public QObject {
 public:
  explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The window system's window, whose state changes first, is there from the first show.
    if (watched == &window_ && type == QEvent::Show && window_.windowHandle() != watched_) {
      watched_ = window_.windowHandle();
      watched_->installEventFilter(this);
      connect(watched_, &QWindow::windowStateChanged, this, &FixedSizeKeeper::onWindowStateChanged);
    }
    if ((type == QEvent::Resize || type == QEvent::Expose) && !enlarged()) restoreLimits();
    return false;
  }

 private:
  bool enlarged() const { return watched_ != nullptr && (watched_->windowStates() & kEnlarged); }

  void onWindowStateChanged(Qt::WindowState state) {
    if (!(state & kEnlarged)) return;
    liftLimits();
    // Queued: the toolkit is still inside its own handling of the state change.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (enlarged()) watched_->setWindowStates(watched_->windowStates() & ~kEnlarged);
        },
        Qt::QueuedConnection);
  }

  void liftLimits() {
    if (!fixedSize_.isEmpty()) return;
    fixedSize_ = window_.minimumSize();
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }

  void restoreLimits() {
    if (!fixedSize_.isEmpty()) window_.setFixedSize(std::exchange(fixedSize_, QSize()));
  }

  QWidget& window_;
  QPointer<QWindow> watched_;
  // The size the window keeps; empty while its limits are in place.
  QSize fixedSize_;
};

}  // namespace

void KeepFixedSize(QWidget& window) { new FixedSizeKeeper(window); }

}  // namespace harusem::wayland
