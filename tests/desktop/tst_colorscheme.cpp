#include <atomic>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtTest/QtTest>

#include "support/privatebus.h"

#include "desktop/colorscheme.h"

using desktop::ColorScheme;

// Named: the test class holds these types.
namespace colorscheme_test {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

using kstest::PrivateBus;

// The portal's settings interface, answering Read as older portals do: the value wrapped in
// one variant more. It runs on a thread of its own, so that the blocking call of the code
// under test can be answered.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    std::atomic<uint> scheme { 0 };
    std::atomic<int> reads { 0 };

public slots:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        if (group != QLatin1String("org.freedesktop.appearance") ||
            key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(scheme))));
    }
};

QPalette palette(const QColor &window, const QColor &text)
{
    QPalette result;
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, text);
    return result;
}

const QPalette kLight = palette(Qt::white, Qt::black);
const QPalette kDark = palette(QColor(0x20, 0x20, 0x20), QColor(0xee, 0xee, 0xee));

} // namespace colorscheme_test

using namespace colorscheme_test;

class TestColorScheme : public QObject
{
    Q_OBJECT

private:
    PrivateBus m_bus;
    bool m_busRunning = false;
    FakePortal *m_portal = nullptr;
    QThread m_portalThread;
    QDBusConnection m_portalConnection { QString() };

    bool registerPortal()
    {
        m_portalConnection =
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("fake-portal"));
        if (!m_portalConnection.isConnected())
            return false;
        m_portal = new FakePortal;
        m_portal->moveToThread(&m_portalThread);
        m_portalThread.start();
        return m_portalConnection.registerObject(
                   kPath, m_portal, QDBusConnection::ExportAllSlots) &&
            m_portalConnection.registerService(kService);
    }

    void announce(const QString &group, const QString &key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "SettingChanged");
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        QVERIFY(m_portalConnection.send(signal));
    }

private slots:
    void initTestCase()
    {
        m_busRunning = m_bus.start();
        // Before anything opens the session bus, so that the real desktop stays out.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            m_busRunning ? m_bus.address().toUtf8() : QByteArray("unix:path=/nonexistent"));
    }

    void cleanupTestCase()
    {
        if (m_portal) {
            m_portalConnection.unregisterService(kService);
            m_portalConnection.unregisterObject(kPath);
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        }
        m_portalThread.quit();
        m_portalThread.wait();
        delete m_portal;
    }

    void init() { QGuiApplication::setPalette(kLight); }

    void withoutAPortalThePaletteDecides()
    {
        desktop::ColorSchemeWatcher watcher;
        QSignalSpy changed(&watcher, &desktop::ColorSchemeWatcher::changed);
        QCOMPARE(desktop::CurrentColorScheme(), ColorScheme::Light);
        QGuiApplication::setPalette(kDark);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(desktop::CurrentColorScheme(), ColorScheme::Dark);
    }

    void thePortalsPreferenceWins()
    {
        if (!m_busRunning)
            QSKIP("no dbus-daemon to run a private session bus");
        QVERIFY(registerPortal());

        m_portal->scheme = 1;
        QCOMPARE(desktop::CurrentColorScheme(), ColorScheme::Dark);
        QVERIFY(m_portal->reads > 0);
        m_portal->scheme = 2;
        QGuiApplication::setPalette(kDark);
        QCOMPARE(desktop::CurrentColorScheme(), ColorScheme::Light);
        // No preference: the palette decides.
        m_portal->scheme = 0;
        QCOMPARE(desktop::CurrentColorScheme(), ColorScheme::Dark);
    }

    void thePortalsChangesAreReported()
    {
        if (!m_portal)
            QSKIP("no portal on a private session bus");
        desktop::ColorSchemeWatcher watcher;
        QSignalSpy changed(&watcher, &desktop::ColorSchemeWatcher::changed);
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1);
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_MAIN(TestColorScheme)

#include "tst_colorscheme.moc"
