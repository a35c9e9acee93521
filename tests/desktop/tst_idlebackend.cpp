// The idle time of the X server's screen-saver extension.
#include <QtTest/QtTest>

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
};

QTEST_GUILESS_MAIN(TestIdleBackend)
#include "tst_idlebackend.moc"
