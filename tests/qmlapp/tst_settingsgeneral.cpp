/*
 * Runs the general settings page handler, the language list and the call-to protocol list against
 * real settings files in a fixture's folder. Each test builds a fresh stage, changes something
 * through a handler or model, then compares three views of it: the getter, the signal count and
 * the value in the INI file. The file is read through a separate QSettings, so a change that stays
 * in memory does not pass for a saved one. Notices and restarts go to a recording client context,
 * where the tests look up what was asked for.
 */
#include <QtCore/QSettings>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "libks/settings/nativesettings.h"
#include "libks/settingsfixture.h"
#include "qmlapp/settings/calltoprotocolsmodel.h"
#include "qmlapp/settings/generalpagehandler.h"
#include "qmlapp/settings/languagemodel.h"
#include "settings/appsettings/launchsettings.h"
#include "settingstestcontext.h"

using QmlApp::CallToProtocolsModel;
using QmlApp::GeneralPageHandler;
using QmlApp::LanguageModel;

class TestSettingsGeneral : public QObject
{
    Q_OBJECT

private:
    // The order of the members matters. The client and the native settings hold raw pointers into
    // the fixture, and members are destroyed in reverse order, so the fixture has to be declared
    // first to go last. Tests create the stage before the handler or model for the same reason.
    struct Stage
    {
        settingstest::SettingsFixture settings;
        std::unique_ptr<ks::settings::NativeSettings> native;
        settingstest::SettingsTestContext client;

        Stage()
        {
            ks::settings::NativeSettings::Locations places;
            places.executable = QStringLiteral("/opt/client/bin/client");
            // The autostart entry is placed in the fixture's folder, so switching launch on start
            // writes there and not to the desktop of whoever runs the tests. autostartEntry()
            // reads the same path back.
            places.autostartEntry = settings.folder.filePath(QStringLiteral("autostart.desktop"));
            native =
                std::make_unique<ks::settings::NativeSettings>(places, settings.global->launch());
            client.global = settings.global.get();
            client.profileSettings = settings.profile.get();
            client.native = native.get();
            client.languages = { QStringLiteral("en_US"), QStringLiteral("ru_RU") };
            client.systemLocale = QStringLiteral("ru_RU");
        }

        const QmlApp::ClientContext *context() const { return &client; }
        QStringList notices() const { return client.askedFor(QStringLiteral("notice")); }

        // A missing file and an empty one both give an empty string, so a comparison with
        // QString() holds once the entry is gone.
        QString autostartEntry() const
        {
            QFile file(settings.folder.filePath(QStringLiteral("autostart.desktop")));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }

        // Reads the file by its path instead of asking the settings object, which may also hold
        // values that are not committed yet. The key includes its group, as in
        // "Launch/MinimizeOnSystemStart". A missing key gives an invalid QVariant, which toBool()
        // turns into false.
        QVariant storedGlobal(const QString &key) const
        {
            return QSettings(settings.global->filePath(), QSettings::IniFormat).value(key);
        }
        QVariant storedProfile(const QString &key) const
        {
            return QSettings(settings.profile->filePath(), QSettings::IniFormat).value(key);
        }
    };

private slots:
    // Each row names a handler property, the file that keeps it (true for the global one, false
    // for the profile's) and its key there. A new switch on the page needs only a new row.
    void switchesAreSavedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<bool>("global");
        QTest::addColumn<QString>("key");
        QTest::newRow("global keys")
            << QByteArray("useGlobalHotKeys") << false << "UseGlobalHotkeys";
        QTest::newRow("links") << QByteArray("clickToCall") << true << "CallToEnabled";
        QTest::newRow("leave a chat")
            << QByteArray("leaveConversation") << false << "Dialogs/LeaveConversation";
        QTest::newRow("exit") << QByteArray("appExit") << false << "Dialogs/AppClose";
        QTest::newRow("user") << QByteArray("userChange") << false << "Dialogs/UserChange";
        QTest::newRow("transfer") << QByteArray("transferCall") << false << "Dialogs/TransferCall";
        QTest::newRow("Esc") << QByteArray("escDropCall") << false << "Dialogs/EscDropCall";
        QTest::newRow("busy") << QByteArray("occupiedNotice") << false << "Dialogs/OccupiedNotice";
        QTest::newRow("minimised")
            << QByteArray("minimizeOnAutoStart") << true << "Launch/MinimizeOnSystemStart";
    }

    void switchesAreSavedAtOnce()
    {
        QFETCH(QByteArray, property);
        QFETCH(bool, global);
        QFETCH(QString, key);
        Stage stage;
        GeneralPageHandler handler(stage.context());
        // The notify signal differs from row to row, so it is looked up through the meta-object
        // instead of being named in the code. A misspelt property does not slip through:
        // setProperty() returns false for a property that is not declared, and the QVERIFY on it
        // fails.
        const int notifier = handler.metaObject()
                                 ->property(handler.metaObject()->indexOfProperty(property))
                                 .notifySignalIndex();
        QSignalSpy changed(&handler, handler.metaObject()->method(notifier));
        const bool before = handler.property(property).toBool();

        // Writing the opposite of the value just read keeps the test independent of each switch's
        // default.
        QVERIFY(handler.setProperty(property, !before));
        const QVariant stored = global ? stage.storedGlobal(key) : stage.storedProfile(key);
        QCOMPARE(stored.toBool(), !before);
        QCOMPARE(handler.property(property).toBool(), !before);
        // More than one signal is accepted for the first write. What counts is that the number
        // stays put when the same value is written again, so it is remembered here and compared
        // after the second write.
        QVERIFY(changed.count() >= 1);
        const int announced = changed.count();
        QVERIFY(handler.setProperty(property, !before));
        QCOMPARE(changed.count(), announced);
    }

    // Off also takes back starting minimised, and the desktop's autostart entry goes.
    void launchOffTurnsMinimisedOff()
    {
        Stage stage;
        GeneralPageHandler handler(stage.context());
        // Launch on start goes first, because starting minimised depends on it: switching launch
        // off clears the other switch too.
        handler.setLaunchOnStart(true);
        handler.setMinimizeOnAutoStart(true);
        QVERIFY(handler.launchOnStart());
        QVERIFY(stage.autostartEntry().contains(QStringLiteral("--autostart")));

        // The spies are created after the set-up, so they count only what the single call below
        // causes: one signal for the switch itself and one for the dependent switch.
        QSignalSpy launch(&handler, &GeneralPageHandler::launchOnStartChanged);
        QSignalSpy minimised(&handler, &GeneralPageHandler::minimizeOnAutoStartChanged);
        handler.setLaunchOnStart(false);
        QCOMPARE(launch.count(), 1);
        QCOMPARE(minimised.count(), 1);
        QVERIFY(!handler.minimizeOnAutoStart());
        QCOMPARE(
            stage.storedGlobal(QStringLiteral("Launch/MinimizeOnSystemStart")).toBool(), false);
        QCOMPARE(stage.autostartEntry(), QString());
    }

    void theThemeIsAnnouncedOnceByTheSettings()
    {
        Stage stage;
        GeneralPageHandler handler(stage.context());
        QSignalSpy theme(&handler, &GeneralPageHandler::colorThemeChanged);
        // The handler's setter and the settings' own change signal both lie on this path, yet only
        // one announcement may come out. A count of 2 would mean that the change is reported
        // twice.
        handler.setColorTheme(settings::ColorTheme::Dark);
        QCOMPARE(theme.count(), 1);
        QCOMPARE(handler.colorTheme(), settings::ColorTheme::Dark);
        handler.setColorTheme(settings::ColorTheme::Dark);
        QCOMPARE(theme.count(), 1);
    }

    void renderingIsStoredAndCancelDropsWhatIsPending()
    {
        Stage stage;
        GeneralPageHandler handler(stage.context());
        handler.setRenderingType(settings::RenderingOption::Software);
        // The option is read from the file by path, without the settings object, which shows that
        // the setter has already committed it.
        QCOMPARE(LaunchSettings::renderingOptionFromFile(stage.settings.global->filePath()),
            settings::RenderingOption::Software);
        handler.reloadApp();
        QCOMPARE(stage.client.askedFor(QStringLiteral("restart")).size(), qsizetype(1));

        // Set past the handler and not committed: the file still says Software while the object
        // says UseOpenGLES. The handler shows the pending value until cancelChanges() goes back to
        // the stored one and announces it.
        stage.settings.global->launch()->setRenderingOption(settings::RenderingOption::UseOpenGLES);
        QCOMPARE(handler.renderingType(), settings::RenderingOption::UseOpenGLES);
        QSignalSpy rendering(&handler, &GeneralPageHandler::renderingTypeChanged);
        handler.cancelChanges();
        QCOMPARE(rendering.count(), 1);
        QCOMPARE(handler.renderingType(), settings::RenderingOption::Software);
    }

    // A stored locale wins over the system's, and the system's is used only when nothing is
    // stored. A stored locale that is not offered leads to the first row, even if the system's is
    // on offer: "de_DE" with system "ru_RU" gives row 0 and writes "en_US". With no languages the
    // index is 0 and nothing is written.
    void theLanguageRowFollowsTheStoredOrSystemLocale_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        const QStringList both { "en_US", "ru_RU" };
        QTest::newRow("stored") << both << "ru_RU"
                                << "en_US" << 1 << "ru_RU";
        QTest::newRow("system") << both << ""
                                << "en_US" << 0 << "en_US";
        QTest::newRow("system, Russian") << both << ""
                                         << "ru_RU" << 1 << "ru_RU";
        QTest::newRow("unknown falls to the first") << both << "de_DE"
                                                    << "ru_RU" << 0 << "en_US";
        QTest::newRow("no languages") << QStringList() << ""
                                      << "ru_RU" << 0 << "";
    }

    void theLanguageRowFollowsTheStoredOrSystemLocale()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, stored);
        QFETCH(QString, system);
        QFETCH(int, index);
        QFETCH(QString, written);
        Stage stage;
        stage.client.languages = languages;
        stage.client.systemLocale = system;
        // Set as it stands: the global settings' own setter never stores an empty name.
        stage.settings.global->setValue(QStringLiteral("Language"), stored);
        // Committed before the model exists, so populate() starts from a file that already holds
        // the row's value.
        stage.settings.global->commit();
        LanguageModel model(stage.context());
        // The tester checks the model's signals and indexes as they change, so it has to be
        // attached before populate() fills the rows.
        QAbstractItemModelTester tester(&model);
        model.populate();
        QCOMPARE(model.rowCount(), languages.size());
        QCOMPARE(model.currentIndex(), index);
        // Populating stores what it resolved to, and tells the user nothing.
        QCOMPARE(stage.storedGlobal(QStringLiteral("Language")).toString(), written);
        QCOMPARE(stage.notices(), QStringList());
        QCOMPARE(model.isRusCurrentLang(), written == QLatin1String("ru_RU"));
    }

    void choosingALanguageStoresItAndWaitsForARestart()
    {
        Stage stage;
        LanguageModel model(stage.context());
        QAbstractItemModelTester tester(&model);
        // The stage's system locale is ru_RU and nothing is stored, so this settles on row 1.
        // Choosing row 0 further down is therefore a real change.
        model.populate();
        QCOMPARE(
            model.index(0).data(LanguageModel::NameRole).toString(), QStringLiteral("English"));
        QCOMPARE(
            model.index(1).data(LanguageModel::NameRole).toString(), QStringLiteral("Русский"));
        QCOMPARE(model.index(1).data(LanguageModel::IsRusRole).toBool(), true);
        QCOMPARE(model.index(0).data(LanguageModel::LocaleRole).value<QLocale>(), QLocale("en_US"));
        // The model answers to its own roles only; the display role stays empty.
        QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());

        QSignalSpy changed(&model, &LanguageModel::currentIndexChanged);
        model.setCurrentIndex(0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(
            stage.storedGlobal(QStringLiteral("Language")).toString(), QStringLiteral("en_US"));
        const QString notice = QStringLiteral(
            "Применение настроек|Новые настройки языка будут применены при следующем запуске "
            "программы.");
        // The context records a notice as two texts joined by a bar. Choosing a language raises
        // one, while populate() raises none.
        QCOMPARE(stage.notices(), QStringList { notice });

        // Row 5 does not exist in a list of two. The index and the stored name stay as they were,
        // but the notice is raised again, which makes two.
        model.setCurrentIndex(5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(
            stage.storedGlobal(QStringLiteral("Language")).toString(), QStringLiteral("en_US"));
        QCOMPARE(stage.notices().size(), 2);
    }

    void aProtocolIsRemovedEverywhereAndAddedOnce()
    {
        Stage stage;
        // The duplicate "tel" is deliberate: removing the protocol has to drop both copies, which
        // leaves just "sip".
        stage.settings.global->setCallToProtocols(
            { QStringLiteral("tel"), QStringLiteral("sip"), QStringLiteral("tel") });
        stage.settings.global->commit();
        CallToProtocolsModel model(stage.context());
        QAbstractItemModelTester tester(&model);
        model.populate();
        QCOMPARE(model.rowCount(), 3);
        // The rows are not the stored list. Row 0 is unchecked although the stored list starts
        // with "tel", and "tel" has row 1; the stored names only decide which rows are checked.
        QCOMPARE(
            model.index(1).data(CallToProtocolsModel::NameRole).toString(), QStringLiteral("tel"));
        QVERIFY(model.index(1).data(CallToProtocolsModel::CheckedRole).toBool());
        QVERIFY(!model.index(0).data(CallToProtocolsModel::CheckedRole).toBool());

        QSignalSpy changed(&model, &CallToProtocolsModel::dataChanged);
        model.handleProtocolChange(1, false);
        QCOMPARE(stage.settings.global->callToProtocols(), QStringList { QStringLiteral("sip") });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        // The third argument of dataChanged is the list of roles, here just the checked one, so
        // views need not refresh the name.
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(),
            QList<int> { CallToProtocolsModel::CheckedRole });
        QVERIFY(!model.index(1).data(CallToProtocolsModel::CheckedRole).toBool());

        // The second call repeats the first. The name is appended after "sip" once only, although
        // the row is announced both times.
        model.handleProtocolChange(1, true);
        model.handleProtocolChange(1, true);
        QCOMPARE(stage.settings.global->callToProtocols(),
            (QStringList { QStringLiteral("sip"), QStringLiteral("tel") }));
        // Rows 3 and -1 lie just outside the valid 0 to 2 and announce nothing. The count of 3 is
        // made up of the removal and the two additions.
        model.handleProtocolChange(3, false);
        model.handleProtocolChange(-1, true);
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSettingsGeneral)
#include "tst_settingsgeneral.moc"
