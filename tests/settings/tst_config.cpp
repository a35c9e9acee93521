/*
 * Checks the configuration tree: its defaults, the program file read by loadDefault, and the user
 * file laid over it by loadConfigFile or loadUser. Most tests load the program file first, then a
 * small YAML text through userFile, and compare getters, signal counts or captured log lines. A
 * user file may change just some keys, and a refused key or value leaves the earlier one in place,
 * which is why the order of loads matters.
 */
#include <QtTest/QtTest>

#include "settings/config/config.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

namespace {

// The value of a property path such as "log.maxSizeMb" in the configuration tree.
QVariant read(const QObject *root, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('.'));
    const QObject *object = root;
    // Steps through all parts but the last. For "log.maxSizeMb" that is one step, to log, and
    // maxSizeMb is read from it below. A part that holds no object gives null, which ends the loop
    // and yields an invalid QVariant.
    for (int i = 0; i < parts.size() - 1 && object; ++i)
        object = object->property(parts.at(i).toLatin1().constData()).value<QObject *>();
    return object ? object->property(parts.last().toLatin1().constData()) : QVariant();
}

bool writeFileCreatingFolder(const QString &path, const QByteArray &bytes)
{
    // The result of mkpath isn't checked, because opening the file fails if the folder is missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

    kstest::TempHome m_home;

    // Each call writes to the same path, so a text has to be loaded before the next call replaces
    // it. The layer is chosen by the flag given to loadConfigFile, not by this helper: some tests
    // load its file as the program's.
    QString userFile(const QByteArray &yaml)
    {
        const QString path = m_home.path() + QStringLiteral("/user/config.yml");
        return writeFileCreatingFolder(path, yaml) ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }

    void treeAndDefaults()
    {
        Config config;
        const auto subsections = config.subsections();
        // Compared as sets because the order doesn't matter. The match is exact, so adding or
        // removing a section means changing this list.
        QCOMPARE(QSet<QString>(subsections.keyBegin(), subsections.keyEnd()),
            (QSet<QString> { "channels", "debug", "log", "features", "solvek", "watchdog",
                "updater", "installer" }));
        QVERIFY(!config.path());

        // Nothing loaded: every getter gives its default.
        QCOMPARE(config.log()->maxSizeMb(), 1);
        QCOMPARE(config.log()->fileName(), QStringLiteral("kavro-solvek.log"));
        QCOMPARE(config.log()->defaultCategory(), QStringLiteral("QT"));
        QCOMPARE(config.features()->chatVersion(), FeatureConfig::Widgets);
        QVERIFY(config.channels()->updateUrl().isEmpty());
        QVERIFY(config.solvek()->appId().isEmpty());

        // The build type depends on how the test was built, so the relation between the getters is
        // checked, not a fixed value.
        QCOMPARE(config.build()->isDebug(), config.build()->buildType() == Build::Debug);
        QCOMPARE(config.build()->isRelease(), !config.build()->isDebug());
        QCOMPARE(config.build()->version(), QStringLiteral("5.15.1"));
    }

    void programFile()
    {
        Config config;
        config.loadDefault();
        QCOMPARE(config.channels()->current(), QStringLiteral("production"));
        // Lists compare in order, so the names stand here sorted by key, as a QVariantMap returns
        // them, whatever their order in the YAML.
        QCOMPARE(config.channels()->predefined().keys(),
            (QStringList { "beta", "canary", "dev", "pre-production", "production" }));
        // The expected address comes from the loaded map, so editing it in the program file
        // doesn't break the test. Two empty addresses would also match, which the validity check
        // after this rules out.
        QCOMPARE(config.channels()->updateUrl(),
            QUrl(config.channels()
                     ->predefined()
                     .value(QStringLiteral("production"))
                     .toMap()
                     .value(QStringLiteral("updateUrl"))
                     .toString()));
        QVERIFY(config.channels()->updateUrl().isValid());
        QVERIFY(config.channels()->custom().isEmpty());
        QCOMPARE(config.features()->cti(), false);
        QCOMPARE(config.features()->chatVersion(), FeatureConfig::Widgets);
        QCOMPARE(config.debug()->enabled(), false);
        QCOMPARE(config.log()->level(), QStringLiteral("debug"));
        QCOMPARE(config.log()->maxSizeMb(), 100);
        QCOMPARE(config.log()->position(), false);
        QCOMPARE(config.log()->config(), QStringLiteral("log.config"));
        QCOMPARE(config.log()->format(),
            QStringLiteral("%d{%Y.%m.%d %H:%M:%S.%l} [%5t] %6p: %16c: %m%n"));

        const QList<QPair<QString, QString>> programs {
            { "solvek", "Kavro-Solvek-{CCF7A546-C933-4F32-981F-1FD518D65E9A}" },
            { "watchdog", "Kavro-Watchdog-{D929FA9D-3248-42D8-BAD9-889F7050C8E3}" },
            { "updater", "Kavro-Updater-{A46D8EDD-2298-4309-A34A-4DA1834561D7}" },
            { "installer", "Kavro-Solvek-Installer-{F110C7A2-7E2F-42F1-91F3-08A26FEBFA31}" },
        };
        // One Config serves all four programs: changing the key makes app() point to another
        // section, with no new load.
        for (const auto &[name, appId] : programs) {
            config.setApplicationKey(name);
            QVERIFY(config.app());
            QCOMPARE(config.app(), config.appConfig(name));
            QCOMPARE(config.app()->appId(), appId);
            QCOMPARE(config.app()->logFileName(),
                QStringLiteral("kavro-%1.log").arg(name == "solvek" ? "solvek" : name));
        }
    }

    void applicationKey()
    {
        Config config;
        QSignalSpy changed(&config, &Config::applicationKeyChanged);
        QVERIFY(!config.app());
        config.setApplicationKey(QStringLiteral("solvek"));
        config.setApplicationKey(QStringLiteral("solvek"));
        // Setting the same key again sends no second signal.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(config.app(), config.solvek());

        // A name that exists isn't enough: log is a section and path a property, but neither
        // describes a program, so both give null just like an unknown or empty name.
        for (const char *name : { "path", "build", "log", "applicationKey", "nope", "" })
            QVERIFY2(!config.appConfig(QString::fromLatin1(name)), name);

        // Not stored: a file can't choose the program's section.
        QVERIFY(loadConfigFile(&config, userFile("applicationKey: watchdog\n"), false));
        QCOMPARE(config.applicationKey(), QStringLiteral("solvek"));
    }

    // The key column is a property path for read(), and the expected value is what the getter
    // gives after the program file and then the row's YAML are loaded.
    void userOverlay_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");

        // USER keys change.
        QTest::newRow("current") << QByteArray("channels: {current: beta}") << "channels.current"
                                 << QVariant("beta");
        QTest::newRow("cti") << QByteArray("features: {cti: true}") << "features.cti"
                             << QVariant(true);
        QTest::newRow("chat qml") << QByteArray("features: {chatVersion: qml}")
                                  << "features.chatVersion"
                                  << QVariant::fromValue(FeatureConfig::Qml);
        // The value is case-sensitive: "Qml" isn't recognized and gives Widgets, while "qml" in
        // the row before selects Qml.
        QTest::newRow("chat Qml") << QByteArray("features: {chatVersion: Qml}")
                                  << "features.chatVersion"
                                  << QVariant::fromValue(FeatureConfig::Widgets);
        QTest::newRow("level") << QByteArray("log: {level: warning}") << "log.level"
                               << QVariant("warning");
        QTest::newRow("position") << QByteArray("log: {position: TRUE}") << "log.position"
                                  << QVariant(true);
        // The size is held between 1 and 1024: 5000 comes back as 1024, and 0 and -3 as 1.
        QTest::newRow("size 5000")
            << QByteArray("log: {maxSizeMb: 5000}") << "log.maxSizeMb" << QVariant(1024);
        QTest::newRow("size 0") << QByteArray("log: {maxSizeMb: 0}") << "log.maxSizeMb"
                                << QVariant(1);
        // Text that isn't a number gives the lower limit 1; the 100 from the program file isn't
        // kept.
        QTest::newRow("size word")
            << QByteArray("log: {maxSizeMb: lots}") << "log.maxSizeMb" << QVariant(1);
        QTest::newRow("size -3") << QByteArray("log: {maxSizeMb: -3}") << "log.maxSizeMb"
                                 << QVariant(1);
        QTest::newRow("log file") << QByteArray("solvek: {logFileName: mine.log}")
                                  << "solvek.logFileName" << QVariant("mine.log");
        QTest::newRow("log file name")
            << QByteArray("log: {fileName: all.log}") << "log.fileName" << QVariant("all.log");
        // Other keys and null values don't.
        QTest::newRow("debug") << QByteArray("debug: {enabled: true}") << "debug.enabled"
                               << QVariant(false);
        QTest::newRow("appId") << QByteArray("solvek: {appId: other}") << "solvek.appId"
                               << QVariant("Kavro-Solvek-{CCF7A546-C933-4F32-981F-1FD518D65E9A}");
        QTest::newRow("predefined") << QByteArray("channels: {predefined: {x: {updateUrl: u}}}")
                                    << "channels.predefined.x" << QVariant();
        QTest::newRow("null level")
            << QByteArray("log: {level: ~}") << "log.level" << QVariant("debug");
        // Key names are case-sensitive, so Level doesn't set level.
        QTest::newRow("case") << QByteArray("log: {Level: error}") << "log.level"
                              << QVariant("debug");
        QTest::newRow("unknown section")
            << QByteArray("other: {level: error}") << "log.level" << QVariant("debug");
    }

    void userOverlay()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);

        Config config;
        config.loadDefault();
        QVERIFY(loadConfigFile(&config, userFile(yaml), true));
        // The predefined channels are a map, not an object, so read() would return an invalid
        // QVariant whether or not x was added. The map has to be asked directly.
        if (key == QLatin1String("channels.predefined.x")) {
            QVERIFY(!config.channels()->predefined().contains(QStringLiteral("x")));
            return;
        }
        QCOMPARE(read(&config, key), expected);
    }

    // The custom map isn't merged between layers: after a and b, a file with c leaves c alone.
    void customIsReplacedWhole()
    {
        Config config;
        QVERIFY(loadConfigFile(&config,
            userFile("channels:\n  custom:\n    a: {updateUrl: https://a}\n"
                     "    b: {updateUrl: https://b}\n"),
            false));
        QCOMPARE(config.channels()->custom().keys(), (QStringList { "a", "b" }));
        QVERIFY(loadConfigFile(
            &config, userFile("channels: {custom: {c: {updateUrl: https://c}}}"), true));
        QCOMPARE(config.channels()->custom().keys(), QStringList { "c" });
    }

    void logFileNamesArePlainNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("yamlKey");
        QTest::addColumn<QString>("name");

        // The second text is an unfinished YAML map that the test completes with a name and a
        // closing brace, as in "log: {fileName: ..}". Two keys and six names make twelve rows.
        const QList<QPair<QString, QString>> keys { { "solvek.logFileName",
                                                        "solvek: {logFileName: " },
            { "log.fileName", "log: {fileName: " } };
        // Covers parent folders, an absolute path, a subfolder, backslashes and the two special
        // folder names. The C++ literal holds two backslashes, and YAML's single quotes keep both.
        const QStringList names { "../../evil.log", "/tmp/evil.log", "sub/x.log", "'..\\\\x.log'",
            "..", "." };
        for (const auto &[key, yamlKey] : keys)
            for (const QString &name : names)
                QTest::addRow("%s %s", qPrintable(key), qPrintable(name)) << key << yamlKey << name;
    }

    void logFileNamesArePlainNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, yamlKey);
        QFETCH(QString, name);

        Config config;
        config.loadDefault();
        const QVariant before = read(&config, key);
        // Without this a mistyped key would pass, since two empty values are equal.
        QVERIFY(!before.toString().isEmpty());

        // Created after loadDefault, so a message from the program file can't satisfy the check
        // below.
        kstest::CapturingLogger log;
        // A refused value doesn't fail the load; the refusal shows in the log and in the unchanged
        // value.
        QVERIFY(loadConfigFile(&config, userFile((yamlKey + name + "}").toUtf8()), true));
        QCOMPARE(read(&config, key), before);
        QVERIFY(log.contains(QStringLiteral("Config: refused")));
    }

    void logFileNameSignals()
    {
        Config config;
        QSignalSpy changed(config.solvek(), &AppConfig::logFileNameChanged);
        config.loadDefault();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.takeFirst().at(0).toString(), QStringLiteral("kavro-solvek.log"));
        // Loading the same values again is silent, as signals follow changes and not loads.
        config.loadDefault();
        QVERIFY(changed.isEmpty());
        // Two dots inside a name don't lead to another folder, so this one is accepted; a plain
        // search for ".." would wrongly refuse it.
        QVERIFY(loadConfigFile(&config, userFile("solvek: {logFileName: a..b.log}"), true));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(config.solvek()->logFileName(), QStringLiteral("a..b.log"));
    }

    void chatVersionSignalFollowsTheRule()
    {
        Config config;
        QSignalSpy changed(config.features(), &FeatureConfig::chatVersionChanged);
        kstest::CapturingLogger log;
        config.loadDefault();
        // One signal arrives although the getter gives Widgets even before a load, so comparing
        // getter values wouldn't predict it.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(
            changed.takeFirst().at(0).value<FeatureConfig::ChatVersion>(), FeatureConfig::Widgets);
        QVERIFY(loadConfigFile(&config, userFile("features: {chatVersion: qml}"), true));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<FeatureConfig::ChatVersion>(), FeatureConfig::Qml);
        // The signal carries the enum, not the text from the file. The logger was set up before
        // both loads, so a failed emit in either would be found here.
        QVERIFY(!log.contains(QStringLiteral("failed to emit")));
    }

    void brokenAndMissingUserFiles()
    {
        Config config;
        config.loadDefault();

        kstest::CapturingLogger log;
        // A missing user file returns false but logs nothing.
        QVERIFY(!loadConfigFile(&config, m_home.path() + QStringLiteral("/none.yml"), true));
        QVERIFY(log.records().isEmpty());

        QSignalSpy url(config.channels(), &ChannelConfig::updateUrlChanged);
        // The unclosed bracket is a parse error, yet the load returns true, so the result doesn't
        // tell whether values were applied. The error is seen in the log.
        QVERIFY(loadConfigFile(&config, userFile("log: [level: error\n"), true));
        QVERIFY(log.contains(QStringLiteral("Yaml error [line: ")));
        QCOMPARE(config.log()->level(), QStringLiteral("debug"));
        // The values of the program file survive: 100 here, not the default of 1.
        QCOMPARE(config.log()->maxSizeMb(), 100);
        QVERIFY(url.isEmpty());
    }

    void loadUserReadsTheDataFolder()
    {
        // The user file is looked up beside the program folder, not in it: for install/application
        // it is install/data/settings/config.yml.
        const QString program = m_home.path() + QStringLiteral("/install/application");
        QVERIFY(QDir().mkpath(program));
        QVERIFY(writeFileCreatingFolder(
            m_home.path() + QStringLiteral("/install/data/settings/config.yml"),
            "channels: {current: canary}\nlog: {level: error}\n"));

        Config config;
        config.loadDefault();
        // The spies start after loadDefault, so they count just what loadUser changes.
        QSignalSpy pathChanged(&config, &Config::applicationPathChanged);
        QSignalSpy current(config.channels(), &ChannelConfig::currentChannelChanged);

        // Created without a parent and never deleted here, because loadUser makes the Config its
        // parent and so its owner.
        auto *first = new ApplicationPath(program);
        config.loadUser(first);
        QCOMPARE(pathChanged.size(), 1);
        QCOMPARE(config.path(), first);
        QCOMPARE(first->parent(), &config);
        QCOMPARE(config.property("path").value<ApplicationPath *>(), first);
        QCOMPARE(config.log()->level(), QStringLiteral("error"));
        QCOMPARE(current.size(), 1);
        QCOMPARE(config.channels()->updateUrl().toString(),
            config.channels()
                ->predefined()
                .value(QStringLiteral("canary"))
                .toMap()
                .value(QStringLiteral("updateUrl"))
                .toString());

        // A new folder object replaces the old one, which goes later.
        QPointer<ApplicationPath> old(first);
        config.loadUser(new ApplicationPath(program));
        QCOMPARE(pathChanged.size(), 2);
        QVERIFY(config.path() != first);
        // No event loop runs inside the test, so the pending deletion has to be delivered by hand
        // before the QPointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        // The second load reads the same file, canary stays current and no further signal is sent.
        QCOMPARE(current.size(), 1);
    }

    // Without an argument loadUser takes the folder of the running executable. Loaded values
    // aren't checked, as they would depend on what lies near the test program.
    void loadUserOfTheRunningProgram()
    {
        Config config;
        config.loadUser();
        QVERIFY(config.path());
        QCOMPARE(config.path()->applicationRoot(), QCoreApplication::applicationDirPath());
    }
};

// Creates a QCoreApplication, which applicationDirPath needs, without requiring a display. The moc
// include follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
