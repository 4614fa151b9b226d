// SPDX-License-Identifier: MIT
#include "platformchoice.h"
#include "qtarguments.h"

#include <QTest>

// The window system the programs ask Qt for, from the environment they start
// in, and how that choice reaches Qt.
class TestPlatformChoice : public QObject
{
    Q_OBJECT
private slots:
    // The two halves are tested apart: choice gives the platform string for an environment,
    // arguments puts such a string into the argument list for Qt.
    void choice_data();
    void choice();
    void arguments_data();
    void arguments();
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QByteArray>("qtPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    // An empty result means that no platform is asked for; the first row of arguments_data shows
    // that the argument list then stays as it was.
    const QByteArray qtChooses;
    // Qt tries the entries in order, so X11 comes first and Wayland remains as the fallback.
    const QByteArray x11 = "xcb;wayland";
    QTest::newRow("Wayland desktop with XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
                                                   << QByteArray(":0") << x11;
    // Qt goes by the Wayland display even where the session claims X11.
    QTest::newRow("Wayland display in an X11 session") << QByteArray() << QByteArray("wayland-0")
                                                       << QByteArray("x11") << QByteArray(":1") << x11;
    QTest::newRow("Wayland display, no session type") << QByteArray() << QByteArray("wayland-1") << QByteArray()
                                                      << QByteArray(":0") << x11;
    // Qt would then try the default Wayland socket first.
    QTest::newRow("Wayland session, display name unset") << QByteArray() << QByteArray() << QByteArray("wayland")
                                                         << QByteArray(":0") << x11;
    // With no X display to connect to, there is nothing to prefer over Wayland, so the choice is
    // left to Qt.
    QTest::newRow("Wayland without X11") << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
                                         << QByteArray() << qtChooses;
    // The X11 preference is stated only where there are signs of Wayland; here there are none.
    QTest::newRow("X11 desktop") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0")
                                 << qtChooses;
    QTest::newRow("X server only") << QByteArray() << QByteArray() << QByteArray() << QByteArray("localhost:10.0")
                                   << qtChooses;
    QTest::newRow("no window system") << QByteArray() << QByteArray() << QByteArray("tty") << QByteArray()
                                      << qtChooses;
    // This and the next two rows differ only in the user's platform. Any value there wins, even
    // "xcb", and gives an empty result instead of a second request.
    QTest::newRow("user chose Wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
                                        << QByteArray(":0") << qtChooses;
    QTest::newRow("user chose X11") << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray("wayland")
                                    << QByteArray(":0") << qtChooses;
    QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                          << QByteArray("wayland") << QByteArray(":0") << qtChooses;
}

void TestPlatformChoice::choice()
{
    QFETCH(QByteArray, qtPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, expected);
    // The values are passed in and not read from the process, so the result does not depend on the
    // desktop the test runs on. All four have the same type, so a swapped order would still
    // compile.
    QCOMPARE(ChoosePlatform({qtPlatform, waylandDisplay, sessionType, display}), expected);
}

void TestPlatformChoice::arguments_data()
{
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("no platform chosen") << QByteArrayList{"blanko", "debug"} << QByteArray()
                                        << QByteArrayList{"blanko", "debug"};
    // The pair goes in at index 1, behind the program name: two arguments become four, and "debug"
    // moves from index 1 to 3.
    QTest::newRow("chosen, before the program's arguments")
        << QByteArrayList{"blanko", "debug"} << QByteArray("xcb;wayland")
        << QByteArrayList{"blanko", "-platform", "xcb;wayland", "debug"};
    // Qt takes the last -platform: the user's.
    QTest::newRow("the user's own option comes last")
        << QByteArrayList{"settings", "-platform", "wayland"} << QByteArray("xcb;wayland")
        << QByteArrayList{"settings", "-platform", "xcb;wayland", "-platform", "wayland"};
    // With an empty list, an added "-platform" would land in the program name's place, so nothing
    // is added.
    QTest::newRow("no program name, nothing to put it after") << QByteArrayList{} << QByteArray("xcb;wayland")
                                                              << QByteArrayList{};
}

void TestPlatformChoice::arguments()
{
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArrayList, expected);
    // Holds pointers into the byte arrays of "given", which must stay unchanged while they are in
    // use. There is no closing null here; the length goes along as the count.
    std::vector<char *> argv;
    for (QByteArray &argument : given)
        argv.push_back(argument.data());
    TQtArguments arguments(int(argv.size()), argv.data(), platform);

    QByteArrayList handed;
    for (int index = 0; index < arguments.Count(); ++index)
        handed << QByteArray(arguments.Values()[index]);
    QCOMPARE(handed, expected);
    // The list handed to Qt ends in a null pointer like main's argv, one place past the count.
    // This holds for the empty list too, where it is the first entry.
    QCOMPARE(arguments.Values()[arguments.Count()], nullptr);
}

// Neither test needs an application object, so this main creates none, and the tests run without
// any window system.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
