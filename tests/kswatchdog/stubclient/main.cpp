// Stands in for the client. Started with "--watchdog <program> --datapath <folder>" it starts
// the watchdog as the client does, connects to its crash server and prints "connected"; then
// a line "exit" on its input ends it normally and "crash" makes it crash. Started any other
// way (as the watchdog restarts the client) it records its arguments and folder into the file
// named by KS_STUB_RECORD. "--dumps <folder>" before "--watchdog" has its crash leave a dump
// there, as the client's does.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include "ksdiagnost/crashdump.h"
#include "ksdiagnost/crashtest.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/iexceptionhandler.h"

namespace {

const QString kWatchdogId = QStringLiteral("Kavro-Watchdog-{D929FA9D-3248-42D8-BAD9-889F7050C8E3}");

class Callback : public ks::diagnost::IExceptionHandlerCallback
{
public:
    bool ExceptionFilter(void *) override { return false; }
    bool MiniDumpFinished(void *, const QString &, const QString &, bool) override { return false; }
    bool ConnectingToServer(qint32 attempt) override
    {
        // The watchdog needs a moment to start: try for about a minute.
        if (attempt > 0 || m_tried)
            QThread::msleep(100);
        m_tried = true;
        return attempt < 600;
    }
    void ConnectedToServer() override
    {
        QTextStream(stdout) << "connected " << QCoreApplication::applicationPid() << Qt::endl;
    }
    void ConnectingToServerFailed() override
    {
        QTextStream(stdout) << "gave up" << Qt::endl;
        QCoreApplication::exit(2);
    }

private:
    bool m_tried = false;
};

int Record(const QString &path)
{
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const QJsonObject record { { QStringLiteral("arguments"),
                                   QJsonArray::fromStringList(arguments) },
        { QStringLiteral("cwd"), QDir::currentPath() } };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(record).toJson());
    return file.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int watchdogAt = arguments.indexOf(QStringLiteral("--watchdog"));
    if (watchdogAt < 0 || watchdogAt + 1 >= arguments.size())
        return Record(qEnvironmentVariable("KS_STUB_RECORD"));

    const int dumpsAt = arguments.indexOf(QStringLiteral("--dumps"));
    if (dumpsAt >= 0 && dumpsAt + 1 < watchdogAt &&
        !ks::diagnost::CrashDump::Install(arguments.at(dumpsAt + 1)))
        return 1;
    // The watchdog gets a console of its own, not this program's output.
    QProcess watchdog;
    watchdog.setProgram(arguments.at(watchdogAt + 1));
    watchdog.setArguments(arguments.mid(watchdogAt + 2));
    watchdog.setStandardInputFile(QProcess::nullDevice());
    watchdog.setStandardOutputFile(QProcess::nullDevice());
    watchdog.setStandardErrorFile(QProcess::nullDevice());
    if (!watchdog.startDetached())
        return 1;
    Callback callback;
    const auto handler =
        ks::diagnost::Diagnost::CreateExceptionHandler(kWatchdogId, QString(), {}, &callback);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    QSocketNotifier notifier(input.handle(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, [&input]() {
        const QByteArray line = input.readLine().trimmed();
        if (line == "crash") {
            ks::diagnost::crash::Test::Enable(true);
            ks::diagnost::crash::Test::OtherException();
        }
        if (line == "exit" || line.isEmpty())
            QCoreApplication::quit();
    });
    return application.exec();
}
