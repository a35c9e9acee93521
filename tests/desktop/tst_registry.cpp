/*
 * Exercises the file-backed registry through RegistrySettings objects that share one file inside a
 * temporary home. Registry holds the file path for the whole process, so a test that overrides the
 * path or sets the environment variable has to undo it before the next test runs. The program also
 * serves as its own helper: main() checks for the writer option first, and such a child runs
 * runWriter() instead of the tests. The parent then reads back what two of these children wrote to
 * the same file at the same time.
 */
#include <QtTest/QtTest>

#include "desktop/registry.h"
#include "desktop/registrysettings.h"
#include "support/temphome.h"

using desktop::Registry;
using desktop::RegistrySettings;

namespace {

const char kWriterOption[] = "--registry-writer";
// Used by the children for writing and by the parent for checking, so both sides agree on the
// range value0 to value39.
constexpr int kWriterKeys = 40;

// Child mode: writes its own keys one sync at a time, racing another writer.
int runWriter(const QString &name)
{
    for (int i = 0; i < kWriterKeys; ++i) {
        // A fresh object each round makes every value a full open, write and sync, which gives the
        // two writers 40 chances each to collide.
        RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Race\\") + name);
        settings.setValue(QStringLiteral("value%1").arg(i), i);
        settings.sync();
        // A failed sync ends the child with exit code 1, which the parent compares with 0.
        if (settings.status() != QSettings::NoError)
            return 1;
    }
    return 0;
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;

private slots:
    // QTest calls this before each test function. Removing a file that does not exist just returns
    // false, so the first run needs no special case.
    void init() { QFile::remove(Registry::FilePath()); }

    void fileLivesInTheUsersConfigFolder()
    {
        QCOMPARE(Registry::FilePath(),
            m_home.configHome() + QStringLiteral("/kavro-solvek/registry.ini"));
        const QString other = m_home.path() + QStringLiteral("/other.ini");
        Registry::SetFilePath(other);
        QCOMPARE(Registry::FilePath(), other);
        Registry::SetFilePath(QString());
        qputenv("KS_REGISTRY_FILE", other.toUtf8());
        QCOMPARE(Registry::FilePath(), other);
        // Child processes inherit the environment, so a variable left set would redirect both the
        // later tests and the writers they start.
        qunsetenv("KS_REGISTRY_FILE");
    }

    void valuesAndKeysRoundTrip()
    {
        {
            // The inner scope destroys this object before the next one reads, so the values below
            // must have come through the file.
            RegistrySettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kavro Telecom\\App"));
            QVERIFY(key.isValid());
            QVERIFY(key.isWritable());
            QCOMPARE(key.nativePath(),
                QStringLiteral("HKEY_CURRENT_USER\\Software\\Kavro Telecom\\App"));
            key.setDefaultValue(QStringLiteral("default text"));
            // A value may exist and be empty. The checks below need both contains() to be true and
            // the text to be empty.
            key.setValue(QStringLiteral("URL Protocol"), QString());
            key.setValue(QStringLiteral("Capabilities/ApplicationName"), QStringLiteral("App"));
            // Backslashes separate keys in a path but are plain data inside a value, and must come
            // back unchanged.
            key.setValue(QStringLiteral("Path"), QStringLiteral("C:\\Program Files\\App"));
            key.sync();
            QCOMPARE(key.status(), QSettings::NoError);
        }
        QVERIFY(QFile::exists(Registry::FilePath()));

        // Another object, another spelling of the same key.
        const RegistrySettings key(
            QStringLiteral("HKEY_CURRENT_USER/Software//Kavro Telecom/App/"));
        QCOMPARE(key.defaultValue(), QVariant(QStringLiteral("default text")));
        // The unnamed value of a key can also be read under the name "Default".
        QCOMPARE(key.value(QStringLiteral("Default")), QVariant(QStringLiteral("default text")));
        QVERIFY(key.contains(QStringLiteral("URL Protocol")));
        QCOMPARE(key.value(QStringLiteral("URL Protocol")).toString(), QString());
        QCOMPARE(
            key.value(QStringLiteral("Path")).toString(), QStringLiteral("C:\\Program Files\\App"));
        QCOMPARE(key.childGroups(), QStringList { QStringLiteral("Capabilities") });

        // Only direct children are listed: App lies two levels down and does not appear, and the
        // level between exists although no value was written in it.
        const RegistrySettings parent(QStringLiteral("HKEY_CURRENT_USER\\Software"));
        QCOMPARE(parent.childGroups(), QStringList { QStringLiteral("Kavro Telecom") });
    }

    void removingAKeyTakesEverythingBelowIt()
    {
        RegistrySettings root(QStringLiteral("HKEY_CURRENT_USER"));
        root.setValue(QStringLiteral("Software/Vendor/App/Sub/Value"), 1);
        root.setValue(QStringLiteral("Software/Vendor/App/Value"), 2);
        // AppOther starts with the same letters as the removed App. Removal has to compare whole
        // path parts, since a plain text prefix would take this key too.
        root.setValue(QStringLiteral("Software/Vendor/AppOther/Value"), 3);
        root.remove(QStringLiteral("Software/Vendor/App"));
        root.sync();

        const RegistrySettings vendor(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vendor"));
        QCOMPARE(vendor.childGroups(), QStringList { QStringLiteral("AppOther") });
        QCOMPARE(vendor.value(QStringLiteral("AppOther/Value")).toInt(), 3);
    }

    void pathsOutsideAPredefinedKeyAreMarked()
    {
        QVERIFY(!RegistrySettings(QStringLiteral("Software\\Vendor")).isValid());
        // Root names are matched with their case, so the lower-case spelling counts as no
        // predefined key.
        QVERIFY(!RegistrySettings(QStringLiteral("hkey_current_user\\Software")).isValid());
        QVERIFY(RegistrySettings(QStringLiteral("HKEY_CLASSES_ROOT")).isValid());
    }

    void unwritableFileIsReported()
    {
        // A folder where the file should be cannot be written, not even by root.
        const QString folder = m_home.path() + QStringLiteral("/not-a-file");
        QVERIFY(QDir().mkpath(folder));
        Registry::SetFilePath(folder);
        RegistrySettings key(QStringLiteral("HKEY_CURRENT_USER\\Software"));
        QVERIFY(!key.isWritable());
        // The error is read after sync(), the step that has to reach the file.
        key.setValue(QStringLiteral("x"), 1);
        key.sync();
        QCOMPARE(key.status(), QSettings::AccessError);
        Registry::SetFilePath(QString());
    }

    void twoProgramsWritingAtOnceLoseNothing()
    {
        QProcess first;
        QProcess second;
        // Neither start waits for the other child to finish, so the two runs can overlap.
        first.start(QCoreApplication::applicationFilePath(),
            { QLatin1String(kWriterOption), QStringLiteral("first") });
        second.start(QCoreApplication::applicationFilePath(),
            { QLatin1String(kWriterOption), QStringLiteral("second") });
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const RegistrySettings race(QStringLiteral("HKEY_CURRENT_USER\\Software\\Race"));
        QCOMPARE(race.childGroups().size(), 2);
        for (const QString &writer : { QStringLiteral("first"), QStringLiteral("second") })
            for (int i = 0; i < kWriterKeys; ++i)
                QCOMPARE(race.value(writer + QStringLiteral("/value%1").arg(i)).toInt(), i);
    }
};

int main(int argc, char *argv[])
{
    // This has to come before qExec(), which would reject the option as unknown. The third
    // argument becomes the key below Race, for example Race\first.
    if (argc == 3 && qstrcmp(argv[1], kWriterOption) == 0) {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry.moc"
