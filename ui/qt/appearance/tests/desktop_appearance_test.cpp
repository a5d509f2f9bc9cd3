// The settings portal's replies as the program reads them, sent over a real D-Bus connection
// between two ends of the test's own: every form in which a setting arrives, right or wrong.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <optional>

#include "ui/qt/appearance/desktop_appearance.h"
#include "ui/qt/appearance/settings_portal.h"

using harusem::appearance::ColorScheme;
using harusem::appearance::DesktopAppearance;
using harusem::appearance::SettingsPortal;

// Structures of doubles, for accent colours of the right form and of a wrong one.
struct ThreeDoubles {
  // Sent as the D-Bus structure (ddd); the accent rows fill it with red, green and blue in that
  // order.
  double a = 0, b = 0, c = 0;
};
struct TwoDoubles {
  // Sent as (dd), one number short of a colour, so the reader has to refuse it by its form.
  double a = 0, b = 0;
};
Q_DECLARE_METATYPE(ThreeDoubles)
Q_DECLARE_METATYPE(TwoDoubles)

QDBusArgument& operator<<(QDBusArgument& argument, const ThreeDoubles& value) {
  // The structure's brackets make the three numbers one value; without them they would be
  // marshalled as three loose doubles and the signature would not be (ddd).
  argument.beginStructure();
  argument << value.a << value.b << value.c;
  argument.endStructure();
  return argument;
}
// qDBusRegisterMetaType() needs this direction as well as the writing one. The fields are read in
// the order in which they were written.
const QDBusArgument& operator>>(const QDBusArgument& argument, ThreeDoubles& value) {
  argument.beginStructure();
  argument >> value.a >> value.b >> value.c;
  argument.endStructure();
  return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const TwoDoubles& value) {
  argument.beginStructure();
  argument << value.a << value.b;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, TwoDoubles& value) {
  argument.beginStructure();
  argument >> value.a >> value.b;
  argument.endStructure();
  return argument;
}

using Settings = QMap<QString, QVariantMap>;
// Namespace to key to value, which travels as a{sa{sv}}: the inner map puts each value in one
// variant of its own. The alias also keeps the type's comma out of the macro's argument.
Q_DECLARE_METATYPE(Settings)

namespace {

constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kGnome[] = "org.gnome.desktop.a11y.interface";

// `value` in `levels` variants, one inside the other.
QVariant Wrapped(QVariant value, int levels) {
  // With `levels` 0 the value comes back as it is. Wrapped(uint(1), 3) gives three variants, and
  // the settings map adds the outermost, which makes the four of the row "dark in four variants".
  for (int level = 0; level < levels; ++level) value = QVariant::fromValue(QDBusVariant(value));
  return value;
}

const char* SchemeName(ColorScheme scheme) {
  switch (scheme) {
    case ColorScheme::Dark:
      return "dark";
    case ColorScheme::Light:
      return "light";
    case ColorScheme::NoPreference:
      break;
  }
  return "no preference";
}

// The rows of aChangeIsFollowed_data() spell out this text word for word, so a change of wording
// here has to be made there too. The accent is written as #rrggbb.
QString Describe(const DesktopAppearance& appearance) {
  return QStringLiteral("%1, contrast %2, GNOME high contrast %3, accent %4")
      .arg(QLatin1StringView(SchemeName(appearance.colorScheme)),
           appearance.contrastHigher ? u"higher" : u"normal",
           appearance.gnomeHighContrast ? u"on" : u"off",
           appearance.accent ? appearance.accent->name() : QStringLiteral("none"));
}

// The portal's end: answers ReadAll with the settings it is given, and signals changes.
class PortalEnd : public QDBusVirtualObject {
 public:
  // Sent whole whatever namespaces the call asks for. It is read when the call arrives, so a test
  // fills it before it connects a reader.
  Settings settings;
  // Instead of the settings, a reply of this one argument.
  std::optional<QVariant> otherReply;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Other calls are left to QtDBus, as not handled here.
    if (message.member() != u"ReadAll") return false;
    // The QVariant is only the carrier: its content goes out under its own type, so a uint is sent
    // as `u`, and as `v` only when it sits in a QDBusVariant.
    connection.send(message.createReply(otherReply.value_or(QVariant::fromValue(settings))));
    return true;
  }
};

}  // namespace

// One server serves the whole run, and each row of data gets a connection and a reader of its own.
// Qt Test runs initTestCase() first and then the other private slots, each with its _data()
// partner; the two helpers are no slots, so they are not taken for tests. portal_ is shared by the
// rows, so each test sets the part of it that it depends on before connecting.
class DesktopAppearanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aReplyIsRead_data();
  void aReplyIsRead();
  void aChangeIsFollowed_data();
  void aChangeIsFollowed();
  void aReplyOfAnotherTypeAsksNothing_data();
  void aReplyOfAnotherTypeAsksNothing();

 private:
  // The program's end of a connection to portal_, reading it.
  std::unique_ptr<SettingsPortal> connectPortal();
  DesktopAppearance readAnswer();

  // Declared before server_ and so destroyed after it: the directory outlasts the server whose
  // socket lies in it.
  QTemporaryDir socketDir_;
  std::unique_ptr<QDBusServer> server_;
  PortalEnd portal_;
  // The portal's end of the latest connection; empty while connectPortal() waits for the server to
  // report it.
  std::optional<QDBusConnection> portalConnection_;
  // Numbers the connections' names. QtDBus hands back the existing connection for a name already
  // in use, so a repeated name would not open a new one.
  int connections_ = 0;
};

void DesktopAppearanceTest::initTestCase() {
  // Types must be registered before a value of theirs is sent, or QtDBus cannot marshal it and the
  // message does not go out.
  qDBusRegisterMetaType<ThreeDoubles>();
  qDBusRegisterMetaType<TwoDoubles>();
  qDBusRegisterMetaType<Settings>();
  QVERIFY(socketDir_.isValid());
  // With unix:dir= the socket's own name is made up inside the directory, so clients take the full
  // address from server_->address().
  server_ = std::make_unique<QDBusServer>(QStringLiteral("unix:dir=") + socketDir_.path());
  QVERIFY2(server_->isConnected(), qPrintable(server_->lastError().message()));
  connect(server_.get(), &QDBusServer::newConnection, this, [this](QDBusConnection connection) {
    // Must be the path that SettingsPortal calls. The object is in place before portalConnection_
    // is set, so whoever sees the connection can count on the portal being there.
    connection.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal_);
    portalConnection_ = connection;
  });
}

// Opens a new connection and returns a reader on it, or null when either end fails to come up.
// SettingsPortal sends ReadAll from its constructor, so portal_ must already hold its answer.
std::unique_ptr<SettingsPortal> DesktopAppearanceTest::connectPortal() {
  const QString name = QStringLiteral("program end %1").arg(++connections_);
  QDBusConnection program = QDBusConnection::connectToPeer(server_->address(), name);
  if (!program.isConnected()) return nullptr;
  // Without this the connection of the row before would end the wait below at once, and a signal
  // could be sent to a reader that is gone.
  portalConnection_.reset();
  // The empty service name is for a peer connection, where no bus gives out names.
  auto reader = std::make_unique<SettingsPortal>(program, QString());
  if (!QTest::qWaitFor([this] { return portalConnection_.has_value(); })) return nullptr;
  return reader;
}

// What the program reads of the portal's answer to ReadAll.
DesktopAppearance DesktopAppearanceTest::readAnswer() {
  const std::unique_ptr<SettingsPortal> reader = connectPortal();
  if (!reader) return {};
  // Watches answered(), not changed(): an answer that asks for nothing leaves the appearance as it
  // was, and changed() is then not emitted.
  QSignalSpy answers(reader.get(), &SettingsPortal::answered);
  // Both ends live in this process, and wait() runs the event loop they need. One second is
  // shorter than the reader's own limit of three, so a silent portal shows up as this warning, not
  // as a late answered().
  if (!answers.wait(1000)) qWarning("The reader took no answer");
  return reader->appearance();
}

// Each setting, in each of the forms it is given in, alone in the reply.
void DesktopAppearanceTest::aReplyIsRead_data() {
  QTest::addColumn<QString>("nameSpace");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<int>("colorScheme");
  QTest::addColumn<bool>("contrastHigher");
  QTest::addColumn<bool>("gnomeHighContrast");
  QTest::addColumn<QString>("accent");

  const QString appearance = QLatin1StringView(kAppearance);
  const QString gnome = QLatin1StringView(kGnome);
  // The schemes travel through the table as plain ints and are cast back in aReplyIsRead().
  const int none = int(ColorScheme::NoPreference);
  const int dark = int(ColorScheme::Dark);
  const int light = int(ColorScheme::Light);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const auto rgb = [](double r, double g, double b) {
    return QVariant::fromValue(ThreeDoubles{r, g, b});
  };
  // In the reply each value already comes in one variant; levels wrap it further.
  const auto row = [&](const char* name, const QString& nameSpace, const char* key, QVariant value,
                       int scheme, bool contrast, bool gnomeOn, QString accent) {
    QTest::newRow(name) << nameSpace << QString::fromLatin1(key) << value << scheme << contrast
                        << gnomeOn << accent;
  };
  row("prefers dark", appearance, "color-scheme", uint(1), dark, false, false, {});
  row("prefers light", appearance, "color-scheme", uint(2), light, false, false, {});
  row("no preference", appearance, "color-scheme", uint(0), none, false, false, {});
  // Extra variants are peeled off, but not without end: four in all are still read, while six
  // leave the setting unread.
  row("dark in two variants", appearance, "color-scheme", Wrapped(uint(1), 1), dark, false, false,
      {});
  row("dark in four variants", appearance, "color-scheme", Wrapped(uint(1), 3), dark, false, false,
      {});
  row("dark in six variants", appearance, "color-scheme", Wrapped(uint(1), 5), none, false, false,
      {});
  row("a scheme out of range", appearance, "color-scheme", uint(3), none, false, false, {});
  row("the largest scheme", appearance, "color-scheme", std::numeric_limits<uint>::max(), none,
      false, false, {});
  // The type has to match, not just the number: a 1 sent as a signed, byte or 64-bit number, or as
  // a truth value, asks for nothing, though QVariant could convert it.
  row("a scheme as a signed number", appearance, "color-scheme", int(1), none, false, false, {});
  row("a scheme as a byte", appearance, "color-scheme", QVariant::fromValue(uchar(1)), none, false,
      false, {});
  row("a scheme as a 64-bit number", appearance, "color-scheme", QVariant::fromValue(qulonglong(1)),
      none, false, false, {});
  row("a scheme as a word", appearance, "color-scheme", QStringLiteral("prefer-dark"), none, false,
      false, {});
  row("a scheme as a truth value", appearance, "color-scheme", true, none, false, false, {});
  row("a scheme as a list", appearance, "color-scheme", QVariant::fromValue(QList<uint>{1}), none,
      false, false, {});
  row("a scheme as a colour", appearance, "color-scheme", rgb(0, 0, 0), none, false, false, {});
  // Namespace and key count together: a valid key under the other namespace is ignored, as is a
  // key one letter off.
  row("dark under another namespace", gnome, "color-scheme", uint(1), none, false, false, {});
  row("dark under another key", appearance, "colour-scheme", uint(1), none, false, false, {});
  row("higher contrast", appearance, "contrast", uint(1), none, true, false, {});
  row("normal contrast", appearance, "contrast", uint(0), none, false, false, {});
  // Only 1 means higher; 2 is not taken as higher still.
  row("a contrast out of range", appearance, "contrast", uint(2), none, false, false, {});
  row("a contrast as a truth value", appearance, "contrast", true, none, false, false, {});
  // Here the types are the other way round from the portal's contrast: a truth value is wanted,
  // and uint(1) is refused below.
  row("GNOME's high contrast", gnome, "high-contrast", true, none, false, true, {});
  row("GNOME's high contrast off", gnome, "high-contrast", false, none, false, false, {});
  row("GNOME's high contrast in two variants", gnome, "high-contrast", Wrapped(true, 1), none,
      false, true, {});
  row("GNOME's high contrast as a number", gnome, "high-contrast", uint(1), none, false, false, {});
  row("GNOME's high contrast as a word", gnome, "high-contrast", QStringLiteral("true"), none,
      false, false, {});
  row("high contrast under the portal's namespace", appearance, "high-contrast", true, none, false,
      false, {});
  // 53, 132 and 228 are 0x35, 0x84 and 0xe4. QColor holds more than eight bits a channel, so whole
  // 255ths are used, which match the named colour exactly.
  row("an accent", appearance, "accent-color", rgb(53 / 255.0, 132 / 255.0, 228 / 255.0), none,
      false, false, QStringLiteral("#3584e4"));
  // 0 and 1 themselves are still in range.
  row("an accent of the extremes", appearance, "accent-color", rgb(0, 1, 0), none, false, false,
      QStringLiteral("#00ff00"));
  row("an accent in two variants", appearance, "accent-color", Wrapped(rgb(1, 0, 0), 1), none,
      false, false, QStringLiteral("#ff0000"));
  // A channel out of range drops the whole accent; it is not clamped, which would give #ff0000
  // here.
  row("an accent above one", appearance, "accent-color", rgb(1.5, 0, 0), none, false, false, {});
  row("an accent below zero", appearance, "accent-color", rgb(0, -0.01, 0), none, false, false, {});
  // Comparisons with NaN are false, so a check that merely looked for values below 0 or above 1
  // would let this one through.
  row("an accent not a number", appearance, "accent-color", rgb(0, 0, nan), none, false, false, {});
  row("an accent infinite", appearance, "accent-color", rgb(infinity, 0, 0), none, false, false,
      {});
  row("an accent of two numbers", appearance, "accent-color",
      QVariant::fromValue(TwoDoubles{0.5, 0.5}), none, false, false, {});
  // Three numbers in range, but sent as an array (ad) and not as a structure, so the form alone
  // decides.
  row("an accent as a list of numbers", appearance, "accent-color",
      QVariant::fromValue(QList<double>{0.5, 0.5, 0.5}), none, false, false, {});
  row("an accent as a word", appearance, "accent-color", QStringLiteral("#3584e4"), none, false,
      false, {});
  row("an accent as a number", appearance, "accent-color", uint(0x3584e4), none, false, false, {});
}

void DesktopAppearanceTest::aReplyIsRead() {
  QFETCH(QString, nameSpace);
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(int, colorScheme);
  QFETCH(bool, contrastHigher);
  QFETCH(bool, gnomeHighContrast);
  QFETCH(QString, accent);
  // portal_ is shared, and a reply left over from aReplyOfAnotherTypeAsksNothing() would take the
  // place of the settings.
  portal_.otherReply.reset();
  portal_.settings = {{nameSpace, {{key, value}}}};
  const DesktopAppearance read = readAnswer();
  // The settings that the row does not name are expected at their defaults, so a value that ends
  // up in the wrong field fails as well. An empty accent in the table stands for none.
  const DesktopAppearance expected{
      ColorScheme(colorScheme), contrastHigher, gnomeHighContrast,
      accent.isEmpty() ? std::nullopt : std::optional<QColor>(QColor(accent))};
  QVERIFY2(
      read == expected,
      qPrintable(QStringLiteral("expected %1, read %2").arg(Describe(expected), Describe(read))));
}

// A setting the portal signals as changed, after an answer that asked for dark, the accent and
// high contrast at once.
void DesktopAppearanceTest::aChangeIsFollowed_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<QString>("after");
  // `changed` says whether changed() is expected, `after` what the reader holds in the end, in the
  // words of Describe().
  QTest::newRow("light") << "color-scheme" << QVariant(uint(2)) << true
                         << "light, contrast higher, GNOME high contrast on, accent #ff0000";
  // The value is the one already held, so take() returns before it emits.
  QTest::newRow("dark again") << "color-scheme" << QVariant(uint(1)) << false
                              << "dark, contrast higher, GNOME high contrast on, accent #ff0000";
  // A value of the wrong type does not leave the old one standing: dark falls back to no
  // preference, which is a change and is signalled.
  QTest::newRow("a scheme of the wrong type")
      << "color-scheme" << QVariant(QStringLiteral("light")) << true
      << "no preference, contrast higher, GNOME high contrast on, accent #ff0000";
  QTest::newRow("normal contrast")
      << "contrast" << QVariant(uint(0)) << true
      << "dark, contrast normal, GNOME high contrast on, accent #ff0000";
  QTest::newRow("another accent")
      << "accent-color" << QVariant::fromValue(ThreeDoubles{0, 0, 1}) << true
      << "dark, contrast higher, GNOME high contrast on, accent #0000ff";
  QTest::newRow("an accent of the wrong form")
      << "accent-color" << QVariant::fromValue(TwoDoubles{0, 0}) << true
      << "dark, contrast higher, GNOME high contrast on, accent none";
  // An unknown key touches nothing, so no signal comes either.
  QTest::newRow("a key of no meaning")
      << "reduced-motion" << QVariant(uint(1)) << false
      << "dark, contrast higher, GNOME high contrast on, accent #ff0000";
}

void DesktopAppearanceTest::aChangeIsFollowed() {
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(bool, changed);
  QFETCH(QString, after);
  portal_.otherReply.reset();
  // Every field starts away from its default, so a change that wrongly reset another setting would
  // show in `after`.
  portal_.settings = {
      {QLatin1StringView(kAppearance),
       {{QStringLiteral("color-scheme"), uint(1)},
        {QStringLiteral("contrast"), uint(1)},
        {QStringLiteral("accent-color"), QVariant::fromValue(ThreeDoubles{1, 0, 0})}}},
      {QLatin1StringView(kGnome), {{QStringLiteral("high-contrast"), true}}}};
  const std::unique_ptr<SettingsPortal> reader = connectPortal();
  QVERIFY(reader);
  QSignalSpy answers(reader.get(), &SettingsPortal::answered);
  QVERIFY2(answers.wait(1000), "the answer to ReadAll was not read");
  // Created only after answered(): the answer itself emits changed() just before that, and would
  // otherwise be counted as the change under test.
  QSignalSpy changes(reader.get(), &SettingsPortal::changed);
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
  // The value goes in a variant to make the signature ssv; sent bare, a uint would make it ssu and
  // onSettingChanged() would drop the message.
  signal << QLatin1StringView(kAppearance) << key << QVariant::fromValue(QDBusVariant(value));
  QVERIFY(portalConnection_->send(signal));
  // An expected signal ends the wait as soon as it comes. Where none is expected the full time has
  // to pass, so it is kept to 200 ms.
  QCOMPARE(changes.wait(changed ? 1000 : 200), changed);
  QCOMPARE(Describe(reader->appearance()), after);
}

void DesktopAppearanceTest::aReplyOfAnotherTypeAsksNothing_data() {
  QTest::addColumn<QVariant>("reply");
  QTest::newRow("a number") << QVariant(uint(1));
  QTest::newRow("a word") << QVariant(QStringLiteral("dark"));
  QTest::newRow("a variant") << QVariant::fromValue(QDBusVariant(uint(1)));
  // The inner map alone, a{sv}, without the level of namespaces round it.
  QTest::newRow("one namespace's settings alone")
      << QVariant(QVariantMap{{QStringLiteral("color-scheme"), uint(1)}});
  QTest::newRow("a list of words") << QVariant(QStringList{QLatin1StringView(kAppearance)});
}

void DesktopAppearanceTest::aReplyOfAnotherTypeAsksNothing() {
  QFETCH(QVariant, reply);
  // Takes precedence over portal_.settings, so what earlier tests left there does not matter. It
  // is still a reply of one argument, which passes the reader's count and leaves ReadAllReply() to
  // judge the type.
  portal_.otherReply = reply;
  QCOMPARE(Describe(readAnswer()), Describe(DesktopAppearance{}));
}

// Provides an event loop, which the D-Bus connections need, without a display.
QTEST_GUILESS_MAIN(DesktopAppearanceTest)
#include "desktop_appearance_test.moc"
