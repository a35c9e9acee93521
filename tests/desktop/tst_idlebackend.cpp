// The idle time of the X server's screen-saver extension.
#include <QtTest/QtTest>

#include <QtCore/QLibrary>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include "desktop/idlexscreensaverbackend.h"

namespace {

// Runs a private X server for the test's lifetime.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return false;
        m_server.start(program,
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        // The server writes its display number once it accepts clients.
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(30000))
                return false;
        }
        m_name = ':' + m_server.readLine().trimmed();
        return m_name.size() > 1;
    }
    QByteArray name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};

/// Sets a display's idle time back to zero as input would, through Xlib loaded at run time
/// (its headers' macros do not mix with Qt's).
bool resetIdleTime(const QByteArray &displayName)
{
    QLibrary xlib(QStringLiteral("X11"), 6);
    using Open = void *(*)(const char *);
    using Call = int (*)(void *);
    const auto open = reinterpret_cast<Open>(xlib.resolve("XOpenDisplay"));
    const auto reset = reinterpret_cast<Call>(xlib.resolve("XResetScreenSaver"));
    const auto flush = reinterpret_cast<Call>(xlib.resolve("XFlush"));
    const auto close = reinterpret_cast<Call>(xlib.resolve("XCloseDisplay"));
    if (!open || !reset || !flush || !close)
        return false;
    void *display = open(displayName.constData());
    if (!display)
        return false;
    reset(display);
    flush(display);
    close(display);
    return true;
}

} // namespace

class TestIdleBackend : public QObject
{
    Q_OBJECT

private slots:
    void screenSaverBackendNeedsADisplay()
    {
        QString reason;
        QVERIFY(!desktop::XScreenSaverIdleBackend::create(":no-such-display", &reason));
        QVERIFY(!reason.isEmpty());
    }

    void screenSaverBackendReadsARealDisplay()
    {
        VirtualDisplay display;
        if (!display.start())
            QSKIP("no virtual X server available");
        QString reason;
        auto backend = desktop::XScreenSaverIdleBackend::create(display.name(), &reason);
        QVERIFY2(backend, qPrintable(reason));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(backend->getSeconds() >= 0);
    }

    void screenSaverBackendNoticesTheNextInput()
    {
        VirtualDisplay display;
        if (!display.start())
            QSKIP("no virtual X server available");
        auto backend = desktop::XScreenSaverIdleBackend::create(display.name());
        QVERIFY(backend);
        // The alarm is set below the idle time read at the call: let some pass first.
        QTRY_VERIFY(backend->getSeconds() >= 1);
        int notices = 0;
        QVERIFY(backend->notifyNextInput([&notices] { ++notices; }));
        QCOMPARE(notices, 0);

        QVERIFY(resetIdleTime(display.name()));
        QTRY_COMPARE(notices, 1);
        QVERIFY(backend->getSeconds() < 1);

        // Once per request: further input is not told of until asked again.
        QTRY_VERIFY(backend->getSeconds() >= 1);
        QVERIFY(resetIdleTime(display.name()));
        QTRY_VERIFY(backend->getSeconds() >= 1);
        QVERIFY(backend->notifyNextInput([&notices] { notices += 10; }));
        QVERIFY(resetIdleTime(display.name()));
        QTRY_COMPARE(notices, 11);
    }
};

QTEST_GUILESS_MAIN(TestIdleBackend)
#include "tst_idlebackend.moc"
