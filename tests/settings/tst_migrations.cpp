/*
 * INI files are written, migrated through migrateSettingsFile() and read back to check keys,
 * version and log lines. A migration folder holds numbered QML scripts; those with a number above
 * the version stored in the file run in ascending order, and the number of the last successful one
 * becomes the new version. Some tests use the script folders built into the program's resources,
 * others write small scripts into a temporary folder, and the last ones call the operation classes
 * directly. init() gives every test and data row a new directory, so no file or version carries
 * over. The QML types must be registered once before a script can load.
 */
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "settings/migrations/changevalueoperation.h"
#include "settings/migrations/migratesettings.h"
#include "settings/migrations/removegroupoperation.h"
#include "settings/migrations/removekeyoperation.h"
#include "settings/migrations/renamekeyoperation.h"
#include "settings/migrations/settingsmigration.h"
#include "settings/settings/settings.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using QStringMap = QMap<QString, QString>;

namespace {

// The leading colon makes this a Qt resource path, so the scripts are read from the program and
// not from disk.
const QString kGlobal = QStringLiteral(":/settings/migrations/global");
const QString kProfile = QStringLiteral(":/settings/migrations/profile");
// QSettings takes the part before the slash as the group, so in the file this is "version" under
// [__settings].
const QString kVersion = QStringLiteral("__settings/version");

// A minimal settings root with a single key, used to see what loading adds to a freshly migrated
// file.
class TinyRoot : public Settings
{
    Q_OBJECT
    Q_PROPERTY(int Size READ size NOTIFY sizeChanged)

public:
    using Settings::Settings;
    // The 3 is the default that loadValues() is later expected to write into the file.
    int size() const { return value(QStringLiteral("Size"), 3).toInt(); }
    Q_INVOKABLE void setSize(int size) { setValue(QStringLiteral("Size"), size); }

signals:
    void sizeChanged(int size);
};

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves the function with a plain return. If it fails here, the test
// is marked as failed but the caller carries on. The file closes on return, so the text is on disk
// before the migration reads it.
void writeAll(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

/// Every key of the file but the version, as text.
QMap<QString, QString> contents(const QString &path)
{
    QMap<QString, QString> result;
    // Keys in [General] come back without a prefix, others as "Group/Key".
    QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        // Converting to text loses some types: a list of several items or a point becomes an empty
        // string. Tests that need those read QSettings themselves.
        if (key != kVersion)
            result.insert(key, settings.value(key).toString());
    }
    return result;
}

// Invalid when the file has no version, which differs from a stored 0.
QVariant version(const QString &path)
{
    return QSettings(path, QSettings::IniFormat).value(kVersion);
}

} // namespace

class TestMigrations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Scripts import these types by module name, so this must come before the first migration
        // that loads one.
        registerMigrationTypes();
        // Guards the resource lists: a script left out of the build would change the count. The
        // numbers 8 and 4 are also the final versions the tests expect from these folders.
        QCOMPARE(QDir(kGlobal).entryList().size(), 8);
        QCOMPARE(QDir(kProfile).entryList().size(), 4);
    }

    void init()
    {
        // Replacing the pointer deletes the previous directory along with its files.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // Just the name: the file does not exist until a test writes it, which is how the case of
        // a new file arises.
        m_path = m_dir->filePath(QStringLiteral("settings.ini"));
        m_scripts = m_dir->filePath(QStringLiteral("scripts"));
        QVERIFY(QDir().mkpath(m_scripts));
    }

    void shippedGlobalScripts_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringMap>("expected");
        // Keys that must be gone. They need a column of their own because the expected map is
        // checked entry by entry and does not notice extra keys.
        QTest::addColumn<QStringList>("absent");

        // UseVkCalls survives here but is removed in the next row: with version 8 stored, the
        // older scripts do not run.
        QTest::newRow("already current")
            << QByteArray("[General]\nUseVkCalls=1\n\n[__settings]\nversion=8\n")
            << QStringMap { { "UseVkCalls", "1" } } << QStringList();
        QTest::newRow("from version 3")
            << QByteArray("[General]\nKSWebUrl=x\nEnableVCS=true\nUseVkCalls=1\nUseQmlCallLog=1\n\n"
                          "[Launch]\nSoftwareRenderer=true\n\n[__settings]\nversion=3\n")
            << QStringMap { { "Launch/RenderingOption", "0" } }
            << QStringList { "KSWebUrl", "EnableVCS", "UseVkCalls", "UseQmlCallLog",
                   "Launch/SoftwareRenderer" };
        // With no version stored, the scripts run from the first one. Some keys move more than
        // once: Network/UseProxy becomes Network/EnableProxy and ends as Network/ProxyEnabled, so
        // the intermediate name is listed as absent too.
        QTest::newRow("old layout without version")
            << QByteArray("[General]\nallowUpdate=false\nUseQmlChat=false\nNewChatByUser=1\n"
                          "EnableVCS2=true\nCallToIsEnabled=false\nEnableSoftwareRenderer=false\n\n"
                          "[Network]\nUseProxy=true\nLogin=bob\nPassword=secret\n\n"
                          "[Window]\nHeight=600\n\n[HistoryTab]\nSplitterX=120\n")
            << QStringMap { { "Network/ProxyEnabled", "true" }, { "Network/ProxyUser", "bob" },
                   { "Network/ProxyPassword", "secret" }, { "Gui/Height", "600" },
                   { "Gui/HistorySplitter", "120" }, { "Launch/AllowUpdate", "false" },
                   { "CallToEnabled", "false" }, { "Launch/RenderingOption", "0" } }
            << QStringList { "UseQmlChat", "NewChatByUser", "EnableVCS2", "EnableVCS",
                   "Network/UseProxy", "Network/EnableProxy", "Window/Height",
                   "HistoryTab/SplitterX", "allowUpdate", "Launch/SoftwareRenderer" };
    }

    void shippedGlobalScripts()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringMap, expected);
        QFETCH(QStringList, absent);
        writeAll(m_path, ini);

        QVERIFY(migrateSettingsFile(m_path, kGlobal));
        // Read through a new QSettings after the migration has returned.
        const QMap<QString, QString> after = contents(m_path);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        for (const QString &key : absent)
            QVERIFY2(!after.contains(key), qPrintable(key));
        QCOMPARE(version(m_path).toInt(), 8);
    }

    void profileCodecDefaults_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString preferred = QStringLiteral("opus/48000/2, PCMA/8000/1, G729/8000/1");
        // Written without quotes, the value reads back as a list: both forms migrate.
        for (const char *quote : { "\"", "" }) {
            // Looks at the first character: the quote mark gives "quoted", while the empty
            // string's terminating zero gives "bare".
            const char *form = *quote ? "quoted" : "bare";
            // Puts the same mark before and after the value, or nothing for the bare form.
            const auto stored = [&](const char *value) {
                return QLatin1String(quote) + QLatin1String(value) + QLatin1String(quote);
            };
            QTest::addRow("old default, %s", form)
                << stored("PCMA/8000/1, G729/8000/1") << preferred;
            QTest::addRow("old default with opus last, %s", form)
                << stored("PCMA/8000/1, G729/8000/1, opus/48000/2") << preferred;
            // The same two codecs in the opposite order do not match the old default, so the value
            // counts as a choice and stays as it was.
            QTest::addRow("chosen by the user, %s", form)
                << stored("G729/8000/1, PCMA/8000/1") << "G729/8000/1, PCMA/8000/1";
        }
    }

    void profileCodecDefaults()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        kstest::CapturingLogger log;
        // Version 2 makes scripts 3 and 4 run and leaves out 1 and 2.
        writeAll(m_path,
            QStringLiteral("[Sound]\nAudioCodecs=%1\n\n[__settings]\nversion=2\n")
                .arg(stored)
                .toUtf8());

        QVERIFY(migrateSettingsFile(m_path, kProfile));
        const QVariant codecs = QSettings(m_path, QSettings::IniFormat).value("Sound/AudioCodecs");
        // QSettings splits an unquoted value at its commas into a list, while a quoted one stays a
        // string. Joining with ", " brings both to the same text.
        QCOMPARE(codecs.metaType() == QMetaType::fromType<QStringList>()
                ? codecs.toStringList().join(QStringLiteral(", "))
                : codecs.toString(),
            expected);
        QCOMPARE(version(m_path).toInt(), 4);
        QVERIFY(log.contains("Migrate settings to v3 [Set codec defaults to opus > G.711a > G.729 "
                             "for untouched profiles]"));
        // A script without a description still logs its brackets, with nothing between them.
        QVERIFY(log.contains("Migrate settings to v4 []"));
        QVERIFY(!log.contains("Migrate settings to v2"));
    }

    void profileScriptsOnAnOldFile()
    {
        // No version is given, so all the profile scripts run. @Point(5 6) is the way QSettings
        // writes a QPoint in an INI file.
        writeAll(m_path,
            "[General]\nfloatingWidgetPosition=@Point(5 6)\nVideoButtonBlinking=true\n\n"
            "[Role]\nName=x\n\n[Sound]\nEmail=a@b.c\nACG=true\n\n"
            "[Chat]\nSendChatMessageKeySequence=Shift+&\n");
        QVERIFY(migrateSettingsFile(m_path, kProfile));
        const QMap<QString, QString> after = contents(m_path);
        QCOMPARE(after.value("Email"), QStringLiteral("a@b.c"));
        QCOMPARE(after.value("Sound/AGC"), QStringLiteral("true"));
        QCOMPARE(after.value("Chat/SendKey"), QStringLiteral("Ctrl+Enter"));
        // Read as a point and not through contents(), to show that the rename kept the type. The
        // old and new names differ only in the case of the first letter.
        QCOMPARE(QSettings(m_path, QSettings::IniFormat).value("FloatingWidgetPosition").toPoint(),
            QPoint(5, 6));
        QVERIFY(!after.contains("Role/Name"));
        QVERIFY(!after.contains("VideoButtonBlinking"));
        QCOMPARE(version(m_path).toInt(), 4);
    }

    void operationLogLines()
    {
        kstest::CapturingLogger log;
        writeAll(m_path, "[Network]\nUseProxy=true\n");
        QVERIFY(migrateSettingsFile(m_path, kGlobal));
        QVERIFY(log.contains("Migrate settings to v1 []"));
        QVERIFY(log.contains(
            "  operation #0: RenameKeyOperation [Network/UseProxy -> Network/EnableProxy]... ok"));
        // The file has no Network/Login, yet the operation reports ok: having nothing to rename is
        // not a failure.
        QVERIFY(log.contains(
            "  operation #1: RenameKeyOperation [Network/Login -> Network/ProxyUser]... ok"));
        // UseQmlChat is absent as well. A change whose old value does not match does nothing and
        // still succeeds.
        QVERIFY(
            log.contains("  operation #1: ChangeValueOperation [UseQmlChat: false -> true]... ok"));
    }

    void aNewFileStartsAtTheCurrentVersion()
    {
        // The file does not exist yet, so it gets the newest version straight away and no other
        // key.
        QVERIFY(migrateSettingsFile(m_path, kGlobal));
        QCOMPARE(version(m_path).toInt(), 8);
        QVERIFY(contents(m_path).isEmpty());

        // The settings fill it in the current layout and keep the version.
        TinyRoot root(m_path);
        // Writes the default of Size into the file. The version has no property in TinyRoot and
        // must still survive.
        root.loadValues();
        QCOMPARE(contents(m_path), (QMap<QString, QString> { { "Size", "3" } }));
        QCOMPARE(version(m_path).toInt(), 8);

        // The next start finds nothing to do.
        const QByteArray before = readAll(m_path);
        QVERIFY(migrateSettingsFile(m_path, kGlobal));
        // Compares raw bytes, so even a rewrite that merely reordered the lines would fail.
        QCOMPARE(readAll(m_path), before);

        // An empty existing file counts as new too.
        const QString empty = m_dir->filePath("empty.ini");
        writeAll(empty, QByteArray());
        QVERIFY(migrateSettingsFile(empty, kProfile));
        QCOMPARE(version(empty).toInt(), 4);
    }

    void aMissingFolderLeavesTheFileAlone()
    {
        const QString folder = m_dir->filePath("nowhere");
        writeAll(m_path, "[General]\nA=1\n");
        // Returns false without stamping a version. A version written here would keep the scripts
        // from running once the folder is available.
        QVERIFY(!migrateSettingsFile(m_path, folder));
        QCOMPARE(readAll(m_path), QByteArray("[General]\nA=1\n"));

        const QString fresh = m_dir->filePath("fresh.ini");
        QVERIFY(!migrateSettingsFile(fresh, folder));
        // A failed run must not leave a new file behind either.
        QVERIFY(!QFile::exists(fresh));
    }

    void scriptsRunInTheOrderOfTheirNumbers()
    {
        // By name v10 would come first and find nothing to rename yet.
        script("Migration_v2_A.qml", "RenameKey { from: \"A\"; to: \"B\" }");
        script("Migration_v9_B.qml", "RenameKey { from: \"B\"; to: \"C\" }");
        script("Migration_v10_C.qml", "RenameKey { from: \"C\"; to: \"D\" }");
        // Version 1 is below all three numbers, so each script is due.
        writeAll(m_path, "[General]\nA=1\n\n[__settings]\nversion=1\n");

        QVERIFY(migrateSettingsFile(m_path, m_scripts));
        // The value travels A to B in v2, B to C in v9 and C to D in v10. With v10 run first, it
        // would stop at C.
        QCOMPARE(contents(m_path), (QMap<QString, QString> { { "D", "1" } }));
        // The version is the number of the last script, not how many ran, so gaps between numbers
        // are fine.
        QCOMPARE(version(m_path).toInt(), 10);
    }

    void aFailedScriptStopsTheRunAndIsRetried()
    {
        // Created before the run, because it has to be in place when the lines are logged.
        kstest::CapturingLogger log;
        script("Migration_v1_First.qml", "RenameKey { from: \"A\"; to: \"B\" }");
        // Its first and last operations succeed, the middle one cannot.
        script("Migration_v2_Second.qml",
            "ChangeValue { key: \"Touched\"; value: \"yes\" }\n"
            "RenameGroup { from: \"Old\"; to: \"New\" }\n"
            "RemoveKey { key: \"B\" }");
        script("Migration_v3_Third.qml", "ChangeValue { key: \"Third\"; value: 1 }");
        writeAll(m_path, "[General]\nA=1\n\n[Old]\nK=old\n\n[New]\nK=new\n");

        QVERIFY(!migrateSettingsFile(m_path, m_scripts));
        // Script 1 is kept: A has become B. Nothing of script 2 is, although its first and last
        // operations succeeded: Touched is missing and B has not been removed.
        QCOMPARE(contents(m_path),
            (QMap<QString, QString> { { "B", "1" }, { "Old/K", "old" }, { "New/K", "new" } }));
        // Stays at the last script that fully succeeded, which is what makes script 2 due again
        // next time.
        QCOMPARE(version(m_path).toInt(), 1);
        // The key had no value before, so nothing stands between the colon and the arrow.
        QVERIFY(log.contains("  operation #0: ChangeValueOperation [Touched:  -> yes]... ok"));
        // Fails because the group New already exists.
        QVERIFY(log.contains("  operation #1: RenameGroupOperation [Old -> New]... fail"));
        // The operations after a failed one still run and log their result, even though the script
        // as a whole is discarded.
        QVERIFY(log.contains("  operation #2: RemoveKeyOperation [B]... ok"));
        QVERIFY(!log.contains("Migrate settings to v3"));

        // Once the conflict is gone the failed script runs again, then the rest.
        writeAll(m_path, "[General]\nB=1\n\n[Old]\nK=old\n\n[__settings]\nversion=1\n");
        QVERIFY(migrateSettingsFile(m_path, m_scripts));
        // Script 2 now adds Touched, moves Old/K to New/K and removes B, then script 3 adds Third.
        QCOMPARE(contents(m_path),
            (QMap<QString, QString> {
                { "Touched", "yes" }, { "New/K", "old" }, { "Third", "1" } }));
        QCOMPARE(version(m_path).toInt(), 3);
    }

    void aScriptThatIsNoMigrationStopsTheRun_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A fragment that must appear in the log, not the whole message.
        QTest::addColumn<QString>("error");
        QTest::newRow("syntax error")
            << QByteArray("import Kavro.Settings.Migrations\nSettingsMigration {")
            << "Migration_v2_Broken.qml";
        // This is valid QML and the type can be created, but a single operation is not a
        // migration, so the root type has to be checked after loading.
        QTest::newRow("another root type")
            << QByteArray("import Kavro.Settings.Migrations\nRemoveKey { key: \"A\" }\n")
            << "does not make a SettingsMigration";
        QTest::newRow("abstract operation")
            << QByteArray("import Kavro.Settings.Migrations\nAbstractMigrateOperation {}\n")
            << "Not creatable as it abstract type";
    }

    void aScriptThatIsNoMigrationStopsTheRun()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        kstest::CapturingLogger log;
        script("Migration_v1_First.qml", "ChangeValue { key: \"First\"; value: 1 }");
        // Written directly because script() would wrap the text in a valid SettingsMigration.
        writeAll(QDir(m_scripts).filePath("Migration_v2_Broken.qml"), text);
        script("Migration_v3_Third.qml", "ChangeValue { key: \"Third\"; value: 1 }");
        writeAll(m_path, "[General]\nA=1\n");

        QVERIFY(!migrateSettingsFile(m_path, m_scripts));
        // Script 1 stays applied and script 3 never starts: a broken script blocks the ones after
        // it.
        QCOMPARE(contents(m_path), (QMap<QString, QString> { { "A", "1" }, { "First", "1" } }));
        QCOMPARE(version(m_path).toInt(), 1);
        QVERIFY2(log.contains(error), qPrintable(error));
    }

    void scriptsWithoutANumberAreSkipped()
    {
        kstest::CapturingLogger log;
        script("Migration.qml", "ChangeValue { key: \"X\"; value: 1 }");
        script("Migration_vX_Bad.qml", "ChangeValue { key: \"Y\"; value: 1 }");
        script("Migration_v0_Zero.qml", "ChangeValue { key: \"Z\"; value: 1 }");
        script("Migration_v1_Good.qml", "ChangeValue { key: \"G\"; value: 1 }");
        writeAll(m_path, "[General]\nA=1\n");

        QVERIFY(migrateSettingsFile(m_path, m_scripts));
        // X, Y and Z are missing: a name without a number, a number that is not one, and 0 are all
        // passed over. Skipping does not fail the run, so G is still written.
        QCOMPARE(contents(m_path), (QMap<QString, QString> { { "A", "1" }, { "G", "1" } }));
        QVERIFY(log.contains(
            "Settings migration script without a version skipped: Migration_vX_Bad.qml"));
    }

    void operations_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringMap>("expected");
        // G and G2 both contain K, with different values, so an operation that touched the wrong
        // group would show in the result.
        const QByteArray base("[General]\nA=1\nB=2\n\n[G]\nK=3\n\n[G2]\nK=4\n");
        const QStringMap unchanged { { "A", "1" }, { "B", "2" }, { "G/K", "3" }, { "G2/K", "4" } };
        // Builds an expected result from a copy of the base: removals come first, then additions,
        // so a key named in both would end up present.
        auto with = [&](const QStringMap &changes, const QStringList &removed = {}) {
            QStringMap result = unchanged;
            for (const QString &key : removed)
                result.remove(key);
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                result.insert(it.key(), it.value());
            return result;
        };

        QTest::newRow("remove key")
            << base << "RemoveKey { key: \"A\" }" << true << with({}, { "A" });
        QTest::newRow("remove absent key")
            << base << "RemoveKey { key: \"Z\" }" << true << unchanged;
        QTest::newRow("remove group key")
            << base << "RemoveKey { key: \"G/K\" }" << true << with({}, { "G/K" });
        QTest::newRow("rename key") << base << "RenameKey { from: \"A\"; to: \"N/A\" }" << true
                                    << with({ { "N/A", "1" } }, { "A" });
        // A key rename overwrites its target: B goes from 2 to 1. Renaming a group onto an
        // existing one is refused instead.
        QTest::newRow("rename onto existing key") << base << "RenameKey { from: \"A\"; to: \"B\" }"
                                                  << true << with({ { "B", "1" } }, { "A" });
        // The missing source must not clear the existing target A.
        QTest::newRow("rename absent key")
            << base << "RenameKey { from: \"Z\"; to: \"A\" }" << true << unchanged;
        // Copying the value and then removing the source would lose the key here, so this case has
        // to be a no-op.
        QTest::newRow("rename onto itself")
            << base << "RenameKey { from: \"A\"; to: \"A\" }" << true << unchanged;
        // Leaving out "to" is a failure, and A keeps its value.
        QTest::newRow("rename to nothing")
            << base << "RenameKey { from: \"A\" }" << false << unchanged;
        QTest::newRow("remove group")
            << base << "RemoveGroup { group: \"G\" }" << true << with({}, { "G/K" });
        // Group names are matched by case: "g" does not remove G.
        QTest::newRow("remove absent group")
            << base << "RemoveGroup { group: \"g\" }" << true << unchanged;
        // In the file this reads Sub\L, which QSettings treats as the nested key Sub/L. Keys below
        // the group must move with it.
        QTest::newRow("rename group")
            << QByteArray("[G]\nK=3\nSub\\L=5\n") << "RenameGroup { from: \"G\"; to: \"H\" }"
            << true << QStringMap { { "H/K", "3" }, { "H/Sub/L", "5" } };
        QTest::newRow("rename group onto existing")
            << base << "RenameGroup { from: \"G\"; to: \"G2\" }" << false << unchanged;
        QTest::newRow("rename absent group")
            << base << "RenameGroup { from: \"Z\"; to: \"H\" }" << true << unchanged;
        QTest::newRow("change matching value")
            << base << "ChangeValue { key: \"A\"; oldValue: \"1\"; value: \"9\" }" << true
            << with({ { "A", "9" } });
        // The stored 1 is not the 5 asked for, so the value stays, and the operation still counts
        // as successful.
        QTest::newRow("change other value")
            << base << "ChangeValue { key: \"A\"; oldValue: \"5\"; value: \"9\" }" << true
            << unchanged;
        QTest::newRow("change absent key with old value")
            << base << "ChangeValue { key: \"Z\"; oldValue: \"1\"; value: \"9\" }" << true
            << unchanged;
        // Without an old value there is no condition, so the missing key is created.
        QTest::newRow("change without old value creates")
            << base << "ChangeValue { key: \"Z\"; value: \"9\" }" << true << with({ { "Z", "9" } });
        // The file holds the text "false" while the script gives a boolean; the two must be
        // treated as equal for the change to happen.
        QTest::newRow("boolean old value against stored text")
            << QByteArray("[General]\nF=false\n")
            << "ChangeValue { key: \"F\"; oldValue: false; value: true }" << true
            << QStringMap { { "F", "true" } };
    }

    void operations()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, operation);
        QFETCH(bool, ok);
        QFETCH(QStringMap, expected);
        // The operation is the only one in script 1, so its result decides that of the whole run.
        script("Migration_v1_Op.qml", operation.toUtf8());
        writeAll(m_path, ini);

        QCOMPARE(migrateSettingsFile(m_path, m_scripts), ok);
        QCOMPARE(contents(m_path), expected);
        // The files start without a version, so a failed run must leave it missing instead of
        // writing 0.
        QCOMPARE(version(m_path), ok ? QVariant(1) : QVariant());
    }

    void descriptionsFollowTheArguments()
    {
        RenameKeyOperation rename;
        QSignalSpy changed(&rename, &AbstractMigrateOperation::descriptionChanged);
        QSignalSpy from(&rename, &RenameKeyOperation::fromChanged);
        rename.setFrom("a");
        rename.setTo("b");
        rename.setTo("b");
        QCOMPARE(rename.description(), QStringLiteral("a -> b"));
        // Two changes from three calls: setting "b" a second time emits nothing.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(from.size(), 1);
        // A description set by hand lasts until the next argument change, which builds the text
        // from the arguments again.
        rename.setDescription("mine");
        rename.setFrom("c");
        QCOMPARE(rename.description(), QStringLiteral("c -> b"));

        ChangeValueOperation change;
        change.setKey("k");
        change.setValue(true);
        // With no old value set, the part before the arrow is empty.
        QCOMPARE(change.description(), QStringLiteral("k:  -> true"));
        change.setOldValue(QStringLiteral("x"));
        QCOMPARE(change.description(), QStringLiteral("k: x -> true"));

        RemoveKeyOperation removeKey;
        removeKey.setKey("K");
        QCOMPARE(removeKey.description(), QStringLiteral("K"));
        RemoveGroupOperation removeGroup;
        removeGroup.setGroup("G");
        QCOMPARE(removeGroup.description(), QStringLiteral("G"));
    }

    void migrationRunsEveryOperation()
    {
        SettingsMigration migration;
        // The operations live on the stack and the migration keeps bare pointers to them, so it
        // must not delete them, not even when the list is cleared.
        RemoveKeyOperation first;
        AbstractMigrateOperation failing; // the base does nothing and reports failure
        ChangeValueOperation last;
        last.setKey("Z");
        last.setValue(1);
        // The list property holds function pointers that take the property itself as first
        // argument, hence the &list in the calls below.
        auto list = migration.operations();
        list.append(&list, &first);
        list.append(&list, &failing);
        list.append(&list, &last);
        QCOMPARE(list.count(&list), 3);
        QCOMPARE(list.at(&list, 1), &failing);

        QSettings settings(m_path, QSettings::IniFormat);
        // One failing operation makes the whole result false, but the last one has still run, as
        // the stored Z shows.
        QVERIFY(!migration.apply(settings));
        QCOMPARE(settings.value("Z").toInt(), 1);

        list.removeLast(&list);
        // Removing the tail leaves first and failing; putting last at index 1 then leaves no
        // operation that fails.
        list.replace(&list, 1, &last);
        QVERIFY(migration.apply(settings));
        list.clear(&list);
        QCOMPARE(migration.operationList().size(), 0);
        // An empty migration succeeds, so a script without operations still moves the version
        // forward.
        QVERIFY(migration.apply(settings));
    }

private:
    // Wraps the operations in the import and root element a script needs. The file name matters,
    // since the version number is taken from it.
    void script(const QString &name, const QByteArray &operations)
    {
        writeAll(QDir(m_scripts).filePath(name),
            "import Kavro.Settings.Migrations\n\nSettingsMigration {\n" + operations + "\n}\n");
    }

    // Lives as long as the test object, unlike m_dir below, which is replaced before each test.
    kstest::TempHome m_home;
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_path;
    QString m_scripts;
};

QTEST_GUILESS_MAIN(TestMigrations)
#include "tst_migrations.moc"
