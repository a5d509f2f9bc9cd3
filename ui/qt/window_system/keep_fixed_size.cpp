#include "ui/qt/window_system/keep_fixed_size.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace harusem::window_system {
namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window. A maximise or full screen changes the window's state twice over: at
// once when the toolkit's own frame asks for it, before the compositor has answered with a
// size, and when the window system reports the state it has given the window (the compositor's
// configure, or the X window manager's properties). At the first, the limits are lifted, so
// that the window can take the compositor's size; at the second, normal is asked for. The fixed
// size returns when the window system reports the normal state, or shows the window anew (a
// resize, an expose) in it, after that: not before, because between a maximise asked for and the
// compositor's answer other configures come that report the normal state (for the focus the
// click gave), and a fixed size then would meet the maximised configure, which weston punishes.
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
      connect(watched_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state & kEnlarged) liftLimits();
      });
    }
    // Only the window system sends its window this event: the state it reports.
    if (watched == watched_ && type == QEvent::WindowStateChange) {
      if (enlarged()) {
        liftLimits();
        askForNormal();
      } else if (normalAsked_) {
        restoreLimits();
      }
    }
    if ((type == QEvent::Resize || type == QEvent::Expose) && normalAsked_ && !enlarged())
      restoreLimits();
    if (watched == &window_ && type == QEvent::Resize && !enlarged()) correctSize();
    return false;
  }

 private:
  bool enlarged() const { return watched_ != nullptr && (watched_->windowStates() & kEnlarged); }

  // Queued: the toolkit is still inside its own handling of the state change.
  void askForNormal() {
    normalAsked_ = true;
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
    normalAsked_ = false;
    if (fixedSize_.isEmpty()) return;
    correction_ = std::exchange(fixedSize_, QSize());
    window_.setFixedSize(correction_);
  }

  // A window manager may still lay the enlarged size on the window as it takes it back to
  // normal, after the fixed size was asked for (sway, for an X window leaving full screen):
  // once, the fixed size is asked for again; unless the window has fixed a new size meanwhile
  // (for a new font).
  void correctSize() {
    if (correction_.isEmpty() || window_.size() == correction_) return;
    const QSize fixed = std::exchange(correction_, QSize());
    if (window_.minimumSize() == fixed && window_.maximumSize() == fixed) window_.resize(fixed);
  }

  QWidget& window_;
  QPointer<QWindow> watched_;
  // The size the window keeps; empty while its limits are in place.
  QSize fixedSize_;
  bool normalAsked_ = false;
  // The fixed size, for one correction after it has returned.
  QSize correction_;
};

}  // namespace

void KeepFixedSize(QWidget& window) { new FixedSizeKeeper(window); }

}  // namespace harusem::window_system
