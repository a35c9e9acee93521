#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include "desktop/privatepaths.h"

using desktop::PrivatePaths;

namespace {

int ModeOf(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

bool Make(const QString &path, int mode, bool folder)
{
    if (!QDir().mkpath(folder ? path : QFileInfo(path).path()))
        return false;
    if (!folder && !QFile(path).open(QIODevice::WriteOnly))
        return false;
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

} // namespace

class TestPrivatePaths : public QObject
{
    Q_OBJECT

private slots:
    void tightensWhatOlderVersionsLeftOpen()
    {
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("data"));
        const QString outside = home.filePath(QStringLiteral("outside"));
        // Name, mode before, whether a folder, mode after.
        const QList<std::tuple<QString, int, bool, int>> tree {
            { data, 0755, true, 0700 },
            { data + "/settings", 0755, true, 0700 },
            { data + "/settings/registry.ini", 0644, false, 0600 },
            { data + "/sentry/kavro-solvek/db", 0777, true, 0700 },
            { data + "/sentry/kavro-solvek/db/scope.json", 0666, false, 0600 },
            { data + "/logs/queue.dat", 0640, false, 0600 },
            { data + "/cache/device.guid", 0400, false, 0600 },
            { data + "/helper.sh", 0755, false, 0700 },
            { outside, 0755, true, 0755 },
        };
        for (const auto &[path, before, folder, after] : tree)
            QVERIFY2(Make(path, before, folder), qPrintable(path));
        QVERIFY(QFile::link(outside, data + "/link"));

        QVERIFY(PrivatePaths::Tighten(data));
        for (const auto &[path, before, folder, after] : tree)
            QCOMPARE(ModeOf(path), after);
        // A link's target is not the data folder's to change.
        QCOMPARE(ModeOf(outside), 0755);
        QVERIFY(PrivatePaths::Tighten(home.filePath(QStringLiteral("missing"))));
    }
};

QTEST_GUILESS_MAIN(TestPrivatePaths)
#include "tst_privatepaths.moc"
