#include "ui/qt/appearance/settings_portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

namespace harusem::appearance {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

const QString SettingsPortal::kService = QStringLiteral("org.freedesktop.portal.Desktop");

SettingsPortal::SettingsPortal(QDBusConnection bus, const QString& service, QObject* parent)
    : QObject(parent) {
  // Listening first, so that no change made while the answer is on its way is missed: the bus
  // delivers the portal's messages in the order it sent them. The slot takes the whole message
  // and checks its signature itself: a slot with a D-Bus type among its parameters is found only
  // once that type has been registered, and then only for messages of exactly its signature.
  bus.connect(service, kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(onSettingChanged(QDBusMessage)));
  QDBusMessage readAll =
      QDBusMessage::createMethodCall(service, kPath, kInterface, QStringLiteral("ReadAll"));
  readAll << QStringList{QLatin1StringView(kAppearanceNamespace),
                         QLatin1StringView(kGnomeAccessibilityNamespace)};
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(readAll, kAnswerWithinMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusMessage reply = call->reply();
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
      take(ReadAllReply(reply.arguments().constFirst()));
    }
    call->deleteLater();
    emit answered();
  });
}

void SettingsPortal::onSettingChanged(const QDBusMessage& message) {
  if (message.signature() != u"ssv") return;
  const QList<QVariant> arguments = message.arguments();
  DesktopAppearance appearance = appearance_;
  if (TakeSetting(appearance, arguments[0].toString(), arguments[1].toString(), arguments[2])) {
    take(appearance);
  }
}

void SettingsPortal::take(const DesktopAppearance& appearance) {
  if (appearance == appearance_) return;
  appearance_ = appearance;
  emit changed(appearance_);
}

}  // namespace harusem::appearance
