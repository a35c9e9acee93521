/*
 * Pausing file logging and getting it back is checked here through a logger that installs itself
 * for the whole process and notes the state of the file appenders with each record. A test that
 * pauses creates this logger first, so that the restorer's switching lands in it. The appenders
 * then return either through a connection to the restorer's local server or through its interval.
 * Tests of the connection use a long interval and tests of the timer a short one, so each way back
 * is seen alone.
 */
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include "common/logger/logger.h"
#include "libks/app/appfilelogrestorer.h"

using ks::AppFileLogRestorer;

namespace {

// Keeps the records, each with whether the file appenders were on when it came.
class FileStateLogger final : public common::logger::ILogger
{
public:
    // SetLogger hands back the logger it replaces and the destructor reinstalls that one, so
    // nested instances must be destroyed in reverse order of creation.
    FileStateLogger() { m_previous = common::logger::SetLogger(this); }
    ~FileStateLogger() override { common::logger::SetLogger(m_previous); }

    void Log(const common::logger::IMessage *message) override
    {
        // The mark is fixed on arrival, so the order of logging and switching can be read from the
        // records afterwards.
        records << *message->Text() + (filesOn ? QStringLiteral(" [file]") : QString());
    }
    int Level() const override { return common::logger::Debug; }
    void SetLevel(int) override { }
    bool SourceLocation() const override { return false; }
    void SetSourceLocation(bool) override { }
    bool Configure(int, int, int, const QString &, const QString &, const QString &,
        const QString &, const QString &, quint64, int) override
    {
        return true;
    }
    bool ConfigureFromFile(const QString &) override { return false; }
    void Release() override { }
    void EnableFileAppenders(bool enable) override { filesOn = enable; }

    // Starts on, so a test that finds it off right after a pause knows the pause did it.
    bool filesOn = true;
    QStringList records;

private:
    common::logger::ILogger *m_previous = nullptr;
};

} // namespace

class TestLogRestorer : public QObject
{
    Q_OBJECT

private slots:
    void serverName();
    void resumesOnConnection();
    void resumesAfterInterval();
    void pauseTwiceResumesOnce();
    void nameTakenStillResumesByTimer();
};

void TestLogRestorer::serverName()
{
    const AppFileLogRestorer first(1000);
    const AppFileLogRestorer second(1000);
    QVERIFY(QRegularExpression(QStringLiteral("^Z\\.EROROV_[0-9a-f]{32}$"))
                .match(first.ServerName())
                .hasMatch());
    // Both restorers are alive in one process, so a name built from the process or the user alone
    // would fail here.
    QVERIFY(first.ServerName() != second.ServerName());
}

void TestLogRestorer::resumesOnConnection()
{
    FileStateLogger logger;
    // Ten minutes is far beyond the five seconds QTRY_VERIFY waits, so only the connection can
    // bring the appenders back in time.
    AppFileLogRestorer restorer(600000);
    restorer.OnPauseFileLog();
    QVERIFY(!logger.filesOn);
    QVERIFY(restorer.IsPaused());

    QLocalSocket socket;
    socket.connectToServer(restorer.ServerName());
    // The retrying check runs the event loop, which the server needs to notice the connection.
    QTRY_VERIFY(logger.filesOn);
    QVERIFY(!restorer.IsPaused());
    // Both texts carry the mark: the pause is logged before the appenders go off and the resume
    // after they are on again, so the file shows both ends of the gap.
    QCOMPARE(
        logger.records, QStringList({ "Pausing logging... [file]", "Resuming logging... [file]" }));

    // The server no longer listens.
    QLocalSocket late;
    late.connectToServer(restorer.ServerName());
    QVERIFY(!late.waitForConnected(1000));
}

void TestLogRestorer::resumesAfterInterval()
{
    FileStateLogger logger;
    AppFileLogRestorer restorer(20);
    restorer.OnPauseFileLog();
    QVERIFY(!logger.filesOn);
    QTRY_VERIFY(logger.filesOn);
    QCOMPARE(logger.records.last(), QStringLiteral("Resuming logging... [file]"));
}

void TestLogRestorer::pauseTwiceResumesOnce()
{
    FileStateLogger logger;
    AppFileLogRestorer restorer(600000);
    restorer.OnPauseFileLog();
    // A second pause while already paused must not queue a second resume.
    restorer.OnPauseFileLog();
    QLocalSocket socket;
    socket.connectToServer(restorer.ServerName());
    QTRY_VERIFY(logger.filesOn);
    QCOMPARE(logger.records.count(QStringLiteral("Resuming logging... [file]")), 1);
}

void TestLogRestorer::nameTakenStillResumesByTimer()
{
    FileStateLogger logger;
    AppFileLogRestorer restorer(50);
    QLocalServer squatter;
    // Taking the name first makes the restorer's own server fail to start, which leaves the 50 ms
    // timer as the way back.
    QVERIFY(squatter.listen(restorer.ServerName()));
    restorer.OnPauseFileLog();
    QVERIFY(logger.records.contains(QStringLiteral("Failed to start local callback server")));
    QTRY_VERIFY(logger.filesOn);
}

QTEST_GUILESS_MAIN(TestLogRestorer)
#include "tst_logrestorer.moc"
