// What the program reads of the platform and display the user asked for, the line that names
// them when no window can be shown, and the preference for X11 in Wayland sessions, from the
// arguments and environment a user starts it with.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtTest>

#include <optional>
#include <vector>

#include "ui/qt/platform_choice.h"
#include "ui/qt/tests/compare_text.h"

namespace {

// The variables the program reads, cleared before each case and given back after it.
constexpr const char* kVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                      "XDG_SESSION_TYPE"};

// Sets each "NAME=value" of `settings` in the environment.
void SetEnvironment(const QStringList& settings) {
  for (const QString& setting : settings) {
    // Split at the first equals sign, so a value may hold more of them: DISPLAY=:5 gives the name
    // DISPLAY and the value :5.
    const qsizetype equals = setting.indexOf(QLatin1Char('='));
    qputenv(setting.left(equals).toLatin1().constData(), setting.mid(equals + 1).toUtf8());
  }
}

// A program's argc and argv, its name first, as main gets them.
class Arguments {
 public:
  // The pointers are taken in a second loop, by reference, once all the strings are in place, so
  // that each points into the bytes held_ owns and not into a copy. They stay valid as long as
  // this object does.
  explicit Arguments(const QStringList& arguments) {
    held_.push_back("harusem");
    for (const QString& argument : arguments) held_.push_back(argument.toUtf8());
    for (QByteArray& argument : held_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
  }
  // The closing null pointer is not counted: for -display :7 argc is 3, while pointers_ has four
  // entries.
  int argc() const { return static_cast<int>(held_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  QList<QByteArray> held_;
  std::vector<char*> pointers_;
};

}  // namespace

// The cases work on the real environment of the process. init saves and clears the variables, a
// row sets its own, and cleanup puts the saved ones back, so that no row sees what another set or
// what PreferX11InWaylandSessions left in QT_QPA_PLATFORM.
class PlatformChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void noDisplayLineNamesWhatWasAsked_data();
  void noDisplayLineNamesWhatWasAsked();
  void x11IsPreferredOnlyInWaylandSessionsThatOfferIt_data();
  void x11IsPreferredOnlyInWaylandSessionsThatOfferIt();

 private:
  // One entry for each of kVariables, in the same order, as cleanup pairs them by index. An empty
  // entry is a variable that was unset, which differs from one set to an empty value.
  QList<std::optional<QByteArray>> saved_;
};

void PlatformChoiceTest::init() {
  saved_.clear();
  for (const char* variable : kVariables) {
    saved_.append(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                      : std::nullopt);
    qunsetenv(variable);
  }
}

void PlatformChoiceTest::cleanup() {
  for (qsizetype i = 0; i < saved_.size(); ++i) {
    if (saved_[i]) {
      qputenv(kVariables[i], *saved_[i]);
    } else {
      qunsetenv(kVariables[i]);
    }
  }
}

// Each row gives the text expected between the brackets. An option on the command line wins over
// its variable, as -display :7 does over DISPLAY=far.invalid:0, and what was asked is listed as
// platform, X display, Wayland display.
void PlatformChoiceTest::noDisplayLineNamesWhatWasAsked_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("named");
  QTest::newRow("nothing asked") << QStringList() << QStringList()
                                 << QStringLiteral(
                                        "DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다");
  QTest::newRow("X display from DISPLAY")
      << QStringList{"DISPLAY=:5"} << QStringList() << QStringLiteral("X 화면 :5");
  QTest::newRow("-display before DISPLAY")
      << QStringList{"DISPLAY=far.invalid:0"} << QStringList{"-display", ":7"}
      << QStringLiteral("X 화면 :7");
  QTest::newRow("--display with two dashes")
      << QStringList() << QStringList{"--display", ":7"} << QStringLiteral("X 화면 :7");
  // An option with nothing after it counts as not given, so the display falls back to DISPLAY,
  // here :3.
  QTest::newRow("-display last, with no value")
      << QStringList{"DISPLAY=:3"} << QStringList{"-display"} << QStringLiteral("X 화면 :3");
  QTest::newRow("-platform before QT_QPA_PLATFORM")
      << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-platform", "bogus"}
      << QStringLiteral("플랫폼 bogus");
  QTest::newRow("platform and both displays")
      << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:1", "WAYLAND_DISPLAY=wayland-1"}
      << QStringList() << QStringLiteral("플랫폼 wayland, X 화면 :1, Wayland 화면 wayland-1");
}

void PlatformChoiceTest::noDisplayLineNamesWhatWasAsked() {
  QFETCH(QStringList, environment);
  QFETCH(QStringList, arguments);
  QFETCH(QString, named);
  SetEnvironment(environment);
  Arguments program(arguments);
  COMPARE_TEXT(harusem::NoDisplayLine(harusem::ReadDisplayAsked(program.argc(), program.argv())),
               QStringLiteral("하루셈: 창을 띄울 화면에 연결할 수 없습니다 (%1).").arg(named));
}

// In these rows X11 is put first when three things hold: the session is Wayland by WAYLAND_DISPLAY
// or XDG_SESSION_TYPE, an X display is offered by DISPLAY or -display, and no platform is named.
// Qt tries the platforms of xcb;wayland in order, so Wayland remains the fallback.
void PlatformChoiceTest::x11IsPreferredOnlyInWaylandSessionsThatOfferIt_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<QStringList>("arguments");
  // QT_QPA_PLATFORM as the toolkit finds it then; empty when unset.
  QTest::addColumn<QString>("platform");
  QTest::newRow("Wayland display, X11 offered")
      << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList()
      << QStringLiteral("xcb;wayland");
  QTest::newRow("Wayland session type, X11 offered")
      << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << QStringList()
      << QStringLiteral("xcb;wayland");
  QTest::newRow("Wayland display, X11 offered by -display")
      << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{"-display", ":0"}
      << QStringLiteral("xcb;wayland");
  QTest::newRow("Wayland alone") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList()
                                 << QString();
  QTest::newRow("X11 session") << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << QStringList()
                               << QString();
  QTest::newRow("platform named in QT_QPA_PLATFORM")
      << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
      << QStringList() << QStringLiteral("wayland");
  // The variable stays unset here, as the choice was made on the command line and not in the
  // environment.
  QTest::newRow("platform named by -platform")
      << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
      << QStringList{"-platform", "wayland"} << QString();
}

void PlatformChoiceTest::x11IsPreferredOnlyInWaylandSessionsThatOfferIt() {
  QFETCH(QStringList, environment);
  QFETCH(QStringList, arguments);
  QFETCH(QString, platform);
  SetEnvironment(environment);
  Arguments program(arguments);
  harusem::PreferX11InWaylandSessions(harusem::ReadDisplayAsked(program.argc(), program.argv()));
  COMPARE_TEXT(qEnvironmentVariable("QT_QPA_PLATFORM"), platform);
}

// QTEST_MAIN makes the application object before init first runs, so the platform the test itself
// runs on comes from the environment it was started with.
QTEST_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
