#include "ui/qt/appearance/follow_desktop.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include "ui/qt/appearance/look.h"
#include "ui/qt/appearance/settings_portal.h"
#include "ui/qt/appearance/strong_frames_style.h"

namespace harusem::appearance {
namespace {

// How long the start-up waits for the portal's first answer before the window is shown, so
// that a user of a dark desktop does not see it light for a moment: a portal that runs answers
// within a few milliseconds, one that is not there at once; only one that hangs costs this.
constexpr int kFirstAnswerWithinMs = 50;

// Shows the look that the portal's settings ask for. A burst of changes is shown once, when
// the event loop next turns: restyling the program at every one of a flood would stall it.
class Follower : public QObject {
 public:
  Follower(QApplication& app, QDBusConnection bus)
      : QObject(&app),
        toolkits_(QApplication::palette()),
        stylesOwn_(toolkits_ == QApplication::style()->standardPalette()),
        styleName_(QApplication::style()->name()),
        portal_(bus) {
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &Follower::show);
    connect(&portal_, &SettingsPortal::changed, this, [this] { pending_.start(0); });
  }

  // Waits up to kFirstAnswerWithinMs for the portal's first answer, and shows what it asks.
  void awaitFirstAnswer() {
    QEventLoop loop;
    connect(&portal_, &SettingsPortal::answered, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFirstAnswerWithinMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (pending_.isActive()) {
      pending_.stop();
      show();
    }
  }

 private:
  void show() {
    const Look look = LookFor(portal_.appearance(), toolkits_, stylesOwn_);
    if (look == shown_) return;
    // The style first: a new style brings its own palette, which the look's then replaces.
    if (look.strongFrames && !shown_.strongFrames) {
      QApplication::setStyle(new StrongFramesStyle(styleName_));
    } else if (!look.strongFrames && shown_.strongFrames) {
      QApplication::setStyle(styleName_);
    }
    QApplication::setPalette(look.palette);
    shown_ = look;
  }

  // The toolkit's colours as its platform gave them, before any look was shown.
  const QPalette toolkits_;
  const bool stylesOwn_;
  const QString styleName_;
  SettingsPortal portal_;
  QTimer pending_;
  Look shown_;
};

}  // namespace

void FollowDesktopAppearance(QApplication& app) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) return;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) (new Follower(app, bus))->awaitFirstAnswer();
}

}  // namespace harusem::appearance
