// Stands in for the client: records how it was started into the file named by
// KS_STUB_RECORD, then exits.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString recordPath = qEnvironmentVariable("KS_STUB_RECORD");
    if (recordPath.isEmpty())
        return 1;

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const QJsonObject record {
        { QStringLiteral("program"), QCoreApplication::applicationFilePath() },
        { QStringLiteral("arguments"), QJsonArray::fromStringList(arguments) },
        { QStringLiteral("cwd"), QDir::currentPath() },
        { QStringLiteral("stdin"), QFileInfo(QStringLiteral("/proc/self/fd/0")).symLinkTarget() },
        { QStringLiteral("stdout"), QFileInfo(QStringLiteral("/proc/self/fd/1")).symLinkTarget() },
    };
    // Written whole or not at all: the test polls for the file to appear.
    QSaveFile file(recordPath);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(record).toJson());
    return file.commit() ? 0 : 1;
}
