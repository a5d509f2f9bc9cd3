#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include "ui/qt/appearance/desktop_appearance.h"

namespace harusem::appearance {

// The desktop's settings portal (org.freedesktop.portal.Settings), as the program reads it:
// every setting of desktop_appearance.h at once, without waiting for the answer, and then each
// change that the portal signals. A portal that is not there, fails, answers nonsense or does
// not answer within kAnswerWithinMs leaves the appearance asking for nothing.
class SettingsPortal : public QObject {
  Q_OBJECT

 public:
  static constexpr int kAnswerWithinMs = 3000;
  // The portal's name on a message bus.
  static const QString kService;

  // Asks the portal, `service` on `bus`, at once; its answer comes as changed(). On a
  // connection to the portal itself, with no bus between, `service` is empty.
  explicit SettingsPortal(QDBusConnection bus, const QString& service = kService,
                          QObject* parent = nullptr);

  const DesktopAppearance& appearance() const { return appearance_; }

 signals:
  // The settings have changed to `appearance`; a change that changes nothing is not told.
  void changed(const DesktopAppearance& appearance);
  // The first answer has been read, or found missing, wrong or late; changes may follow.
  void answered();

 private slots:
  void onSettingChanged(const QDBusMessage& message);

 private:
  void take(const DesktopAppearance& appearance);

  DesktopAppearance appearance_;
};

}  // namespace harusem::appearance
