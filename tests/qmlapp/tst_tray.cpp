/*
 * Covers the dock badge and the tray icon of the QML application. UiTaskBarButton turns a count
 * into a short text and a launcher-entry signal, which BadgeListener receives over a second
 * connection to a private bus. For the tray, a static provider hands the icon to UiTrayIcon
 * objects, and the menu signals must reach those made before it as well as those made after.
 */
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtTest/QtTest>

#include <memory>

#include "libks/gui/trayicon.h"
#include "qmlapp/services/uitaskbarbutton.h"
#include "qmlapp/services/uitrayicon.h"
#include "support/privatebus.h"

using QmlApp::UiTaskBarButton;

/// Records the launcher-entry signals of a bus.
class BadgeListener : public QObject
{
    Q_OBJECT

public:
    QList<QVariantList> updates;
    QStringList paths;

public slots:
    // Taking the whole message gives access to the path as well as the arguments. Both lists grow
    // together, so one index refers to the same signal in each.
    void onUpdate(const QDBusMessage &message)
    {
        updates.append(message.arguments());
        paths.append(message.path());
    }
};

class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void badgeText_data();
    void badgeText();
    void badgeSignal();
    void noBusNoSignal();
    void trayMenuReachesTheWindow();
};

void TestTray::badgeText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("negative") << -3 << "";
    // 9 is the highest count shown as a number; from 10 on the text is an exclamation mark, and
    // zero or less gives an empty text.
    QTest::newRow("nine") << 9 << "9";
    QTest::newRow("ten") << 10 << "!";
    QTest::newRow("many") << 125 << "!";
}

void TestTray::badgeText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(UiTaskBarButton::BadgeText(count), text);
}

void TestTray::badgeSignal()
{
    kstest::PrivateBus bus;
    if (!bus.start())
        QSKIP("dbus-daemon is not available");
    QDBusConnection sender = QDBusConnection::connectToBus(bus.address(), "tray-sender");
    QDBusConnection listener = QDBusConnection::connectToBus(bus.address(), "tray-listener");
    QVERIFY(sender.isConnected() && listener.isConnected());
    BadgeListener badges;
    // The empty service and path match any sender and any object, which is needed because the
    // number at the end of the path is not known in advance.
    QVERIFY(listener.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update",
        &badges, SLOT(onUpdate(QDBusMessage))));

    UiTaskBarButton button(sender);
    button.setCount(3);
    button.setCount(0);
    // Both changes must arrive as signals of their own, although they were made back to back.
    QTRY_COMPARE(badges.updates.size(), 2);
    QCOMPARE(
        badges.updates.at(0).at(0).toString(), QString::fromLatin1(UiTaskBarButton::kLauncherUri));
    // The docks find the entry under the launcher-entry path and a number of the entry's own.
    const QString prefix = QStringLiteral("/com/canonical/unity/launcherentry/");
    QVERIFY2(badges.paths.at(0).startsWith(prefix), qPrintable(badges.paths.at(0)));
    bool numeric = false;
    badges.paths.at(0).mid(prefix.size()).toULongLong(&numeric);
    QVERIFY(numeric);
    // The path stays the same between updates, so a dock sees one entry changing and not two
    // entries.
    QCOMPARE(badges.paths.at(1), badges.paths.at(0));
    const auto properties = [&](int index) {
        // The nested map arrives as a QDBusArgument inside a variant, so it has to be unpacked
        // with qdbus_cast.
        return qdbus_cast<QVariantMap>(badges.updates.at(index).at(1));
    };
    QCOMPARE(properties(0).value("count").toLongLong(), 3);
    QCOMPARE(properties(0).value("count-visible").toBool(), true);
    // A count of 0 hides the badge instead of showing a zero.
    QCOMPARE(properties(1).value("count-visible").toBool(), false);
    QDBusConnection::disconnectFromBus("tray-sender");
    QDBusConnection::disconnectFromBus("tray-listener");
}

void TestTray::noBusNoSignal()
{
    // No connection was made under this name, so the object is a disconnected one.
    UiTaskBarButton button(QDBusConnection(QStringLiteral("tray-absent")));
    button.setCount(4); // must neither crash nor block without a bus
    // The text follows the count even though no signal can be sent.
    QCOMPARE(button.badgeText(), QStringLiteral("4"));
}

// The window's object is made before the hub's tray icon: it takes the icon when it comes
// and passes its menu's choices on.
void TestTray::trayMenuReachesTheWindow()
{
    QmlApp::UiTrayIcon early;
    QVERIFY(!early.hasTrayIcon());
    early.show(); // nothing to show yet

    auto tray = QSharedPointer<ks::gui::TrayIcon>::create(nullptr, true);
    // The lambda holds its own shared pointer, so the icon lives at least as long as the provider.
    QmlApp::UiTrayIcon::provideTrayIcon([tray] { return tray; });
    QVERIFY(early.hasTrayIcon());
    QmlApp::UiTrayIcon late;
    // The spies are split between the early and the late object to show that both are connected to
    // the icon.
    QSignalSpy closes(&early, &QmlApp::UiTrayIcon::closeActivated);
    QSignalSpy restores(&late, &QmlApp::UiTrayIcon::restoreActivated);
    QSignalSpy checks(&late, &QmlApp::UiTrayIcon::checkUpdate);
    emit tray->closeActivated();
    emit tray->restoreActivated();
    emit tray->checkUpdate();
    QCOMPARE(closes.count(), 1);
    QCOMPARE(restores.count(), 1);
    QCOMPARE(checks.count(), 1);

    // An empty provider takes the icon away again. The provider is static, so this also keeps it
    // from outliving the test.
    QmlApp::UiTrayIcon::provideTrayIcon({});
    QVERIFY(!early.hasTrayIcon());
    // The local pointer still keeps the icon alive, so the signal is really emitted; the unchanged
    // count shows that the early object has let go of it.
    emit tray->closeActivated();
    QCOMPARE(closes.count(), 1);
}

QTEST_MAIN(TestTray)

#include "tst_tray.moc"
