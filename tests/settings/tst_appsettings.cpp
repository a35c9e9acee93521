/*
 * Exercises AppSettings and its groups on INI files in a temporary folder: defaults, conversions,
 * signals and what reaches the file. A test takes a path from newFile, optionally writes text
 * there, and gets a loaded tree from loaded. Changes then go through two stages: a setter leaves a
 * pending value, and commit or commitSection stores it, makes the getter return it and announces
 * the key. The table in globalKeys drives the generic check of each key, while the other slots
 * cover conversions, groups and counters. The environment must be prepared in order, with main
 * setting the screen values before the application object exists.
 */
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QPalette>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include "common/clicktocall/clicktocall.h"
#include "common/shell/shell.h"
#include "settings/appsettings/appsettings.h"
#include "settingstesting.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace settingstesting;

namespace {

// Asked at run time, so the table and freshFile compare with what this system reports instead of a
// fixed list.
QStringList availableProtocols()
{
    return QStringList(common::ClickToCall::currentAvailableProtocols());
}

// Every stored key of the global settings, with its default, another value and whether
// the load's default goes through its setter.
QList<KeyRow> globalKeys()
{
    using settings::ColorTheme;
    using settings::LocalPortType;
    using settings::RenderingOption;
    // Larger than 32 bits can hold (the unsigned limit is 4294967295), so a value that passed
    // through an int on its way to the file would come back changed.
    const qlonglong big = 1234567890123LL;
    // Columns are group, name, setter, default, other value and loadsThroughSetter. A false in the
    // last one means the load is expected to log that it found no setter for the property, as for
    // ProxyEnabled, whose setter is setEnableProxy. The other value must differ from the default,
    // or the round trip could not tell a pending value from a committed one. AltDeviceId has no
    // fixed default and no setter, so its check ends after the load. A new stored property needs a
    // row here, or everyStoredKeyIsListed fails.
    return {
        { "", "CallToEnabled", "setCallToEnabled", true, false, true },
        { "", "CallToProtocols", "setCallToProtocols", availableProtocols(),
            QStringList { "sms", "fax" }, true },
        { "", "Language", "setLanguage", QLocale(common::Shell::LocaleName()).name(),
            QStringLiteral("fr_FR"), true },
        { "", "ColorTheme", "setColorTheme", QVariant::fromValue(ColorTheme::System),
            QVariant::fromValue(ColorTheme::Dark), true },
        { "", "PreviousVersion", "setPreviousVersion", QString(), QStringLiteral("2.3.4.5"), true },
        { "", "CallPresenceEnabled", "setCallPresenceEnabled", true, false, true },
        { "", "SSOProductUuid", "setSSOProductUuid", QString(),
            QStringLiteral("7d1d5c1e-8c4f-4d0e-9a55-0c5a3c1c2b11"), true },
        { "", "AltDeviceId", "", QVariant(), QVariant(), false },
        { "", "UseOidcLogin", "setUseOidcLogin", false, true, true },

        { "Network", "ProxyEnabled", "setEnableProxy", false, true, false },
        { "Network", "ProxyHost", "setProxyHost", QString(), QStringLiteral("proxy.example"),
            true },
        { "Network", "ProxyPort", "setProxyPort", -1, 3128, true },
        { "Network", "Authentication", "setAuthentication", false, true, true },
        { "Network", "ProxyUser", "setProxyUser", QString(), QStringLiteral("alice"), true },
        { "Network", "ProxyPassword", "setProxyPassword", QString(), QStringLiteral("s3cr3t"),
            true },

        { "Gui", "HistorySplitter", "setSplitterPositionHistory", -1, 310, false },
        { "Gui", "CallLogSplitter", "setSplitterPositionCallLog", -1, 320, false },
        { "Gui", "SettingsSplitter", "setSplitterPositionSettings", -1, 330, false },
        { "Gui", "ContactsSplitter", "setSplitterPositionContacts", -1, 340, false },
        { "Gui", "Width", "setWidth", -1, 1024, true },
        { "Gui", "Height", "setHeight", -1, 768, true },
        { "Gui", "Maximized", "setMaximized", false, true, true },
        { "Gui", "X", "setX", -1, 10, true },
        { "Gui", "Y", "setY", -1, 20, true },

        { "Launch", "AllowUpdate", "setAllowUpdate", true, false, true },
        { "Launch", "AutoUpdateEnabled", "setAutoUpdateEnabled", true, false, false },
        { "Launch", "MinimizeOnSystemStart", "setMinimizeOnSystemStart", false, true, false },
        { "Launch", "RenderingOption", "setRenderingOption",
            QVariant::fromValue(RenderingOption::Default),
            QVariant::fromValue(RenderingOption::Software), true },

        { "Autoprovision", "AutoprovisionPowerOn", "setAutoProvisionPowerOn", 0, 1, false },
        { "Autoprovision", "AutoprovisionRepeatMinutes", "setAutoProvisionRepeatMinutes", 1, 5,
            false },
        { "Autoprovision", "AutoprovisionServerUrl", "setAutoProvisionServerUrl",
            AutoProvisionSettings::defaultServerUrl(), QStringLiteral("http://prov.example/cfg/"),
            false },
        { "Autoprovision", "AutoprovisionByUser", "setAutoProvisionByUser", 0, 1, false },

        { "Sip", "ActionUrlDnsFailed", "setActionUrlDnsFailed", QString(),
            QStringLiteral("$active_url/$mac.cfg"), true },
        { "Sip", "ActionUrlRegisterFailed", "setActionUrlRegisterFailed", QString(),
            QStringLiteral("http://prov.example/$mac"), true },
        { "Sip", "DynamicPortRangeB", "setDynamicPortRangeBegin", 5080, 6000, false },
        { "Sip", "DynamicPortRangeE", "setDynamicPortRangeEnd", 65535, 7000, false },
        { "Sip", "LocalPortType", "setLocalPortType", QVariant::fromValue(LocalPortType::Dynamic),
            QVariant::fromValue(LocalPortType::Static), true },
        { "Sip", "OutboundProxyHost", "setOutboundProxyHost", QString(),
            QStringLiteral("sip.example"), true },
        { "Sip", "OutboundProxyPort", "setOutboundProxyPort", -1, 5060, true },
        { "Sip", "RTPPortRangeB", "setRtpPortRangeBegin", 10000, 20000, false },
        { "Sip", "RTPPortRangeE", "setRtpPortRangeEnd", 65535, 30000, false },
        { "Sip", "StaticPort", "setStaticPort", 5080, 5070, true },
        { "Sip", "UseOutboundProxy", "setUseOutboundProxy", false, true, true },
        { "Sip", "UserAgent", "setUserAgent", QStringLiteral("Z.EROROV {ver}"),
            QStringLiteral("Agent {device} {mac}"), true },
        { "Sip", "SRTP", "setSrtp", false, true, false },

        { "Services", "ChatAvailable", "setChatAvailable", true, false, true },
        { "Services", "SMSMailingAvailable", "setSmsMailingAvailable", true, false, false },

        { "Analytics", "ReceivePrivateMsg", "setReceivePrivateMsg", 0, 1, true },
        { "Analytics", "SendPrivateMsg", "setSendPrivateMsg", 0, 2, true },
        { "Analytics", "IncomingExternalCall", "setIncomingExternalCall", 0, 3, true },
        { "Analytics", "MakeExternalCall", "setMakeExternalCall", 0, 4, true },
        { "Analytics", "IncomingInternalCall", "setIncomingInternalCall", 0, 5, true },
        { "Analytics", "MakeInternalCall", "setMakeInternalCall", 0, 6, true },
        { "Analytics", "ReceiveCall", "setReceiveCall", 0, 7, true },
        { "Analytics", "ReceiveGroupMsg", "setReceiveGroupMsg", 0, 8, true },
        { "Analytics", "SessionCount", "setSessionCount", 0, 9, true },
        { "Analytics", "OS", "setOS", 0, 10, true },
        { "Analytics", "AppMetricaStartupStateKeyHash", "setAppMetricaStartupStateKeyHash",
            QString(), QStringLiteral("hash"), true },
        { "Analytics", "AppMetricaUuid", "setAppMetricaUuid", QString(), QStringLiteral("uuid"),
            true },
        { "Analytics", "AppMetricaDeviceId", "setAppMetricaDeviceId", QString(),
            QStringLiteral("device"), true },
        { "Analytics", "AppMetricaReportHost", "setAppMetricaReportHost", QString(),
            QStringLiteral("https://report.example"), true },
        { "Analytics", "AppMetricaStartupUpdatedAt", "setAppMetricaStartupUpdatedAt", qlonglong(0),
            big, true },
        { "Analytics", "AppMetricaRequestId", "setAppMetricaRequestId", qlonglong(0), big + 1,
            true },
        { "Analytics", "AppMetricaSessionId", "setAppMetricaSessionId", qlonglong(0), big + 2,
            true },
        { "Analytics", "AppMetricaGlobalEventNumber", "setAppMetricaGlobalEventNumber",
            qlonglong(0), big + 3, true },
        { "Analytics", "ServiceApiKey", "setServiceApiKey", QString(), QStringLiteral("key"),
            true },
        { "Analytics", "ServiceStartupHost", "setServiceStartupHost", QString(),
            QStringLiteral("https://startup.example"), true },
        { "Analytics", "ServiceStartupKey", "setServiceStartupKey", QString(),
            QStringLiteral("ABCDEFGHIJKLMNOP"), true },
        { "Analytics", "ServiceReportPublicKey", "setServiceReportPublicKey", QString(),
            QStringLiteral("MIIB"), true },

        { "Sentry", "Dsn", "setDsn", SentrySettings::defaultDsn(),
            QStringLiteral("https://0123456789abcdef0123456789abcdef@other.example//9"), true },
        { "Sentry", "DsnCrash", "setDsnCrash", SentrySettings::defaultDsn(), QString(), true },
        { "Sentry", "OnlyFails", "setOnlyFails", false, true, true },
        { "Sentry", "PercentRate", "setPercentRate", 0, 25, true },
    };
}

// Sets the window colour and its text colour, the pair that the dark theme test varies; the other
// roles keep what a new QPalette holds.
QPalette palette(const QColor &window, const QColor &text)
{
    QPalette result;
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, text);
    return result;
}

} // namespace

// One object serves the whole run, so the home, the folder and the counter are shared by all
// slots. Tests stay apart because each takes its own file names from newFile.
class TestAppSettings : public QObject
{
    Q_OBJECT

public:
    // The members are initialised before this body runs, so m_dir can already give a path. Nothing
    // creates the no-bus socket, so a connection to that address cannot succeed.
    TestAppSettings()
    {
        // No desktop portal: the colour scheme comes from the palette.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + QFile::encodeName(m_dir.filePath("no-bus")));
    }

private:
    // Held for the whole run, so trees loaded in different slots see the same temporary home.
    kstest::TempHome m_home;
    // Holds the INI files and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    // Raised before use, so the first file is settings1.ini.
    int m_fileCount = 0;

    // Gives a name and creates nothing. Tests rely on that: a load then starts from an absent
    // file, and filesReadWithoutATree checks that the file stays absent.
    QString newFile()
    {
        return m_dir.filePath(QStringLiteral("settings%1.ini").arg(++m_fileCount));
    }

    // The caller owns the tree, and group pointers taken from it are valid as long as the returned
    // pointer lives. Calling this again with the same file gives a second tree, which shows what
    // was really stored.
    std::unique_ptr<AppSettings> loaded(const QString &file)
    {
        auto settings = std::make_unique<AppSettings>(
            file, QStringLiteral("Z.EROROV"), QStringLiteral("Kavro Telecom"));
        // Loading is a separate step after construction. On a new file it also writes the
        // defaults, which is why tests can read them back from the file at once.
        settings->loadValues();
        return settings;
    }

private slots:
    // QTest runs this first and skips the other slots if it fails, so they need not check the
    // folders again.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(m_dir.isValid());
    }

    // Comparing the two sets catches both a property without a row and a row without a property.
    // The keys come from the meta-objects, so no load is needed.
    void everyStoredKeyIsListed()
    {
        AppSettings settings(newFile(), QString(), QString());
        QCOMPARE(storedKeys(settings), listedKeys(globalKeys()));
        const auto groups = settings.subsections();
        // Counted separately, because a group without stored properties would add no key and go
        // unnoticed in the comparison above.
        QCOMPARE(groups.size(), 8);
    }

    // Rows are tagged with the full INI key, such as Sip/StaticPort, so a failure names its key.
    void keys_data() { addKeyRows(globalKeys()); }

    void keys()
    {
        // The loader is called twice on the same file, for the tree under test and for the one
        // that rereads it. Each row gets a new file, so no row sees the values of another.
        checkKeyRoundTrip(newFile(), [this](const QString &file) { return loaded(file); });
    }

    // Pins the stored form of the defaults, which the round trip through getters does not show.
    // Changing one of these forms would make existing files read differently.
    void freshFile()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        QSettings ini(file, QSettings::IniFormat);
        // The theme is stored as a word, and System is spelled Auto. The port type and the
        // rendering option below are stored as numbers instead, 2 for Dynamic and 3 for Default.
        QCOMPARE(ini.value("ColorTheme").toString(), QStringLiteral("Auto"));
        QCOMPARE(ini.value("Language").toString(), QLocale(common::Shell::LocaleName()).name());
        // The stored name joins language and territory with an underscore, as QLocale::name does.
        QVERIFY(!ini.value("Language").toString().contains(QLatin1Char('-')));
        // The list is stored as a single text joined by spaces, not as an INI list.
        QCOMPARE(ini.value("CallToProtocols").toString(), availableProtocols().join(' '));
        QCOMPARE(ini.value("Sip/StaticPort").toInt(), 5080);
        QCOMPARE(ini.value("Sip/LocalPortType").toInt(), 2);
        QCOMPARE(ini.value("Sip/UserAgent").toString(), QStringLiteral("Z.EROROV {ver}"));
        QCOMPARE(ini.value("Autoprovision/AutoprovisionRepeatMinutes").toInt(), 1);
        QCOMPARE(ini.value("Services/SMSMailingAvailable").toBool(), true);
        QCOMPARE(ini.value("Launch/RenderingOption").toInt(), 3);

        const QString id = ini.value("AltDeviceId").toString();
        // A UUID without braces: 32 hexadecimal digits and 4 hyphens. With braces it would be 38
        // characters.
        QCOMPARE(id.size(), 36);
        QVERIFY(!QUuid::fromString(id).isNull());
        // Two reads from this tree and one from a second tree must agree with the file, so the
        // identifier made at the first load lasts.
        QCOMPARE(settings->altDeviceId(), id);
        QCOMPARE(settings->altDeviceId(), id);
        QCOMPARE(loaded(file)->altDeviceId(), id);

        // Without a stored value, every read makes a new identifier.
        AppSettings unloaded(newFile(), QString(), QString());
        QVERIFY(unloaded.altDeviceId() != unloaded.altDeviceId());
    }

    void defaultDsnComesFromTheBuild()
    {
        // Fixes the shape and not the value: a key of 32 lower-case hexadecimal digits, a host,
        // and a number at the end. The anchors reject anything before or after it.
        static const QRegularExpression form(
            QStringLiteral("^https://[0-9a-f]{32}@[^/@]+//[0-9]+$"));
        QVERIFY2(form.match(SentrySettings::defaultDsn()).hasMatch(),
            qPrintable(SentrySettings::defaultDsn()));
    }

    // The stored text is given raw, as it stands in the INI file, to cover separators that the
    // setter does not write.
    void callToProtocols_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("expected");
        // The inner quotes keep QSettings from trimming the spaces. Leading, doubled and trailing
        // spaces must not produce empty entries.
        QTest::newRow("spaces") << QByteArray("\"  callto   tel \"")
                                << QStringList { "callto", "tel" };
        // An empty value counts as stored: it gives an empty list, not the default protocols.
        QTest::newRow("empty") << QByteArray("") << QStringList();
        // QSettings turns unquoted commas into a string list, so this row reaches the reader as
        // another type than the one above.
        QTest::newRow("commas") << QByteArray("callto, tel") << QStringList { "callto", "tel" };
    }

    void callToProtocols()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, expected);
        const QString file = newFile();
        // General is the section where QSettings keeps keys without a group. The file exists
        // before the load, so its value is used in place of the default.
        QVERIFY(writeFile(file, "[General]\nCallToProtocols=" + stored + "\n"));
        QCOMPARE(loaded(file)->callToProtocols(), expected);
    }

    void callToProtocolsAnnouncesTheList()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        // Attached after the load, so that storing the defaults is not counted.
        QSignalSpy changed(settings.get(), &AppSettings::callToProtocolsChanged);
        settings->setCallToProtocols({});
        QVERIFY(settings->commit());
        QCOMPARE(storedValue(file, "CallToProtocols").toString(), QString());
        QCOMPARE(settings->callToProtocols(), QStringList());
        QCOMPARE(changed.count(), 1);
        // The signal carries the list itself, although the file holds one text.
        QCOMPARE(changed.at(0).at(0).toStringList(), QStringList());

        settings->setCallToProtocols({ "callto", "sip" });
        QVERIFY(settings->commit());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toStringList(), (QStringList { "callto", "sip" }));
    }

    // A bare language is completed with a territory, "ru" to "ru_RU", and a name that matches no
    // locale ends as "C".
    void language_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dash") << "en-US"
                              << "en_US";
        QTest::newRow("underscore") << "en_US"
                                    << "en_US";
        QTest::newRow("bare") << "ru"
                              << "ru_RU";
        QTest::newRow("no locale") << "qq-QQ"
                                   << "C";
    }

    void language()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        const QString file = newFile();
        const auto settings = loaded(file);
        settings->setLanguage(given);
        QVERIFY(settings->commit());
        // Read from the file, because the setter accepts several spellings and it is the stored
        // one that must be uniform.
        QCOMPARE(storedValue(file, "Language").toString(), stored);
    }

    // Words are matched with their case, so "dark" is not Dark. Unknown and empty texts fall back
    // to System.
    void colorThemeText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<settings::ColorTheme>("theme");
        QTest::newRow("Light") << "Light" << settings::ColorTheme::Light;
        QTest::newRow("Dark") << "Dark" << settings::ColorTheme::Dark;
        QTest::newRow("Auto") << "Auto" << settings::ColorTheme::System;
        QTest::newRow("lower case") << "dark" << settings::ColorTheme::System;
        QTest::newRow("empty") << "" << settings::ColorTheme::System;
    }

    void colorThemeText()
    {
        QFETCH(QString, stored);
        QFETCH(settings::ColorTheme, theme);
        const QString file = newFile();
        // Written straight into the file, since the setter takes the enum and could not produce an
        // unknown word.
        QVERIFY(writeFile(file, "[General]\nColorTheme=" + stored.toUtf8() + "\n"));
        QCOMPARE(loaded(file)->colorTheme(), theme);
    }

    void colorThemeOutOfRangeIsStoredAsAuto()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        // Commits Dark first, so that the Auto found at the end cannot be the default left over
        // from the load.
        settings->setColorTheme(settings::ColorTheme::Dark);
        QVERIFY(settings->commit());
        settings->setColorTheme(settings::ColorTheme(7));
        QVERIFY(settings->commit());
        QCOMPARE(storedValue(file, "ColorTheme").toString(), QStringLiteral("Auto"));
    }

    void darkThemeFollowsTheDesktopOnlyForSystem()
    {
        const QPalette original = QGuiApplication::palette();
        // Runs when the function is left, also when a failed check returns early; otherwise the
        // dark palette would carry over into later tests.
        const auto restore = qScopeGuard([&] { QGuiApplication::setPalette(original); });
        // Light before the trees are loaded, so both start from the same known state.
        QGuiApplication::setPalette(palette(Qt::white, Qt::black));

        // Two trees watch the same palette change, one left at the default System and one fixed to
        // Light, so a single switch shows both behaviours.
        const auto system = loaded(newFile());
        const auto light = loaded(newFile());
        light->setColorTheme(settings::ColorTheme::Light);
        // Committed before the spies are attached, so this change is not counted as an effect of
        // the palette.
        QVERIFY(light->commit());
        QVERIFY(!system->isDarkTheme());
        QSignalSpy systemChanged(system.get(), &AppSettings::isDarkThemeChanged);
        QSignalSpy lightChanged(light.get(), &AppSettings::isDarkThemeChanged);

        // Light text on a dark window. The counts are read directly afterwards, so the signal has
        // to arrive without the event loop running.
        QGuiApplication::setPalette(palette(QColor(0x20, 0x20, 0x20), QColor(0xf0, 0xf0, 0xf0)));
        QCOMPARE(systemChanged.count(), 1);
        QVERIFY(system->isDarkTheme());
        QCOMPARE(lightChanged.count(), 0);
        QVERIFY(!light->isDarkTheme());
        // The same state must be readable by name through the meta-object, where the property is
        // spelled with a capital I.
        QCOMPARE(system->property("IsDarkTheme").toBool(), true);

        // The desktop is dark now: going from System to Dark changes nothing.
        system->setColorTheme(settings::ColorTheme::Dark);
        // The stored theme changes here, but the signal stands for the resulting darkness, which
        // stays true.
        QVERIFY(system->commit());
        QCOMPARE(systemChanged.count(), 1);
        // Light to Dark does.
        light->setColorTheme(settings::ColorTheme::Dark);
        QVERIFY(light->commit());
        QCOMPARE(lightChanged.count(), 1);
        QVERIFY(light->isDarkTheme());
    }

    // Each row names a group and the one key that committing it should store. An empty key marks
    // the row where the commit must be refused.
    void commitSection_data()
    {
        // Passed as a plain number, which lets the last row use 8, a value that names no group.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::newRow("Gui") << int(AppSettings::Gui) << "Gui/Width";
        QTest::newRow("Network") << int(AppSettings::Network) << "Network/ProxyHost";
        QTest::newRow("Launch") << int(AppSettings::Launch) << "Launch/AllowUpdate";
        QTest::newRow("AutoProvision")
            << int(AppSettings::AutoProvision) << "Autoprovision/AutoprovisionPowerOn";
        QTest::newRow("Sip") << int(AppSettings::Sip) << "Sip/StaticPort";
        QTest::newRow("Services") << int(AppSettings::Services) << "Services/ChatAvailable";
        QTest::newRow("Analytics") << int(AppSettings::Analytics) << "Analytics/OS";
        QTest::newRow("Sentry") << int(AppSettings::Sentry) << "Sentry/PercentRate";
        QTest::newRow("unknown") << 8 << "";
    }

    void commitSection()
    {
        QFETCH(int, type);
        QFETCH(QString, written);
        const QString file = newFile();
        const auto settings = loaded(file);
        // Leaves one change pending in each of the eight groups and one at the root, all different
        // from the defaults, so a commit that reaches too far is noticed.
        settings->gui()->setWidth(800);
        settings->network()->setProxyHost(QStringLiteral("proxy.example"));
        settings->launch()->setAllowUpdate(false);
        settings->autoprovision()->setAutoProvisionPowerOn(1);
        settings->sip()->setStaticPort(5090);
        settings->services()->setChatAvailable(false);
        settings->analytics()->setOS(3);
        settings->sentry()->setPercentRate(50);
        // A key of the root itself, which belongs to no group and must therefore stay pending in
        // every row.
        settings->setPreviousVersion(QStringLiteral("1.2.3.4"));
        // Taken after the setters, so the comparison for the unknown type covers the effect of
        // commitSection alone.
        const QByteArray before = fileText(file);

        kstest::CapturingLogger log;
        // The result must be false just for the row without an expected key.
        QCOMPARE(settings->commitSection(AppSettings::SettingsType(type)), !written.isEmpty());
        const QStringList keys { "Gui/Width", "Network/ProxyHost", "Launch/AllowUpdate",
            "Autoprovision/AutoprovisionPowerOn", "Sip/StaticPort", "Services/ChatAvailable",
            "Analytics/OS", "Sentry/PercentRate", "PreviousVersion" };
        if (written.isEmpty()) {
            QCOMPARE(fileText(file), before);
            QVERIFY(log.contains(QStringLiteral("Failed to commit unknown settings type 8")));
            return;
        }
        // Exactly the chosen group's key left the pending state.
        int pendingLeft = 0;
        for (const QString &key : keys) {
            // Splits at the last slash: "Gui/Width" gives "Gui" and "Width". "PreviousVersion" has
            // no slash, so the group is empty and sectionOf returns the root.
            const QString group = key.section('/', 0, -2);
            const QString name = key.section('/', -1);
            // The root has to be a SettingsSection as well, since the PreviousVersion key is
            // looked up in its pending values.
            auto *section = qobject_cast<SettingsSection *>(sectionOf(settings.get(), group));
            const bool pending = section->pendingValues().contains(name);
            QCOMPARE(pending, key != written);
            pendingLeft += pending ? 1 : 0;
        }
        // One of the nine keys was committed, so eight must remain.
        QCOMPARE(pendingLeft, keys.size() - 1);
        const QString group = written.section('/', 0, -2);
        QObject *section = sectionOf(settings.get(), group);
        const QMetaProperty property = propertyOf(section, written.section('/', -1));
        // Compared as text, because the file yields text while the properties have different
        // types.
        QCOMPARE(storedValue(file, written).toString(), property.read(section).toString());
    }

    // Encryption must be invisible to users of the getters and signals and visible in the file, so
    // both sides are checked.
    void proxyCredentialsAreStoredEncrypted()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        NetworkSettings *network = settings->network();
        // The first load stored encrypted empty values.
        QVERIFY(!storedValue(file, "Network/ProxyUser").toString().isEmpty());
        // The stored text is not empty, yet it must read back as an empty user.
        QCOMPARE(network->proxyUser(), QString());

        QSignalSpy userChanged(network, &NetworkSettings::proxyUserChanged);
        QSignalSpy passwordChanged(network, &NetworkSettings::passwordChanged);
        network->setProxyUser(QStringLiteral("alice"));
        network->setProxyPassword(QStringLiteral("pr0xy-Pa55word"));
        // Both credentials become readable with this commit, which also sends their signals.
        QVERIFY(settings->commitSection(AppSettings::Network));

        const QString stored = storedValue(file, "Network/ProxyUser").toString();
        // The stored text has 24 characters for a name of five letters. Checking the length
        // reveals a change of the stored form even if reading back still works.
        QCOMPARE(stored.size(), 24);
        QVERIFY(!stored.contains(QStringLiteral("alice")));
        // Searches the whole file and not just the two keys, so a readable copy under another key
        // would be found.
        QVERIFY(!fileText(file).contains("alice"));
        QVERIFY(!fileText(file).contains("pr0xy-Pa55word"));
        QCOMPARE(network->proxyUser(), QStringLiteral("alice"));
        QCOMPARE(network->proxyPassword(), QStringLiteral("pr0xy-Pa55word"));
        // The signals carry the readable values, not the stored texts.
        QCOMPARE(userChanged.count(), 1);
        QCOMPARE(userChanged.at(0).at(0).toString(), QStringLiteral("alice"));
        QCOMPARE(passwordChanged.at(0).at(0).toString(), QStringLiteral("pr0xy-Pa55word"));

        // The combined structure carries the decrypted credentials. Port and switch are still at
        // their defaults, -1 and off, since nothing has set them.
        const ProxySettings proxy = network->proxySettings();
        QCOMPARE(proxy.user, QStringLiteral("alice"));
        QCOMPARE(proxy.password, QStringLiteral("pr0xy-Pa55word"));
        QCOMPARE(proxy.port, -1);
        QVERIFY(!proxy.enabled);
    }

    // Text that was not encrypted is not taken over as a credential; both values read as empty.
    void proxyCredentialsInClearReadAsEmpty()
    {
        const QString file = newFile();
        QVERIFY(writeFile(file, "[Network]\nProxyUser=alice\nProxyPassword=secret\n"));
        // Created before the load, because that is when the stored texts are read and a message
        // could quote them.
        kstest::CapturingLogger log;
        const auto settings = loaded(file);
        QCOMPARE(settings->network()->proxyUser(), QString());
        QCOMPARE(settings->network()->proxyPassword(), QString());
        // A failed read may be logged, but the stored password must not appear in any message.
        QVERIFY(!log.anyContains(QStringLiteral("secret")));
    }

    // The empty text in the last row stands for a file that is not created at all.
    void filesReadWithoutATree_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<settings::RenderingOption>("rendering");
        QTest::addColumn<QString>("chatApi");
        // Number 2 is Software, and the chat address comes back with its port as one text.
        QTest::newRow("software")
            << QByteArray("[Launch]\nRenderingOption=2\n[Chat]\napi=chat.example:443\n")
            << settings::RenderingOption::Software << "chat.example:443";
        QTest::newRow("absent") << QByteArray("[Launch]\nAllowUpdate=true\n")
                                << settings::RenderingOption::Default << "";
        // A value that is present but not a number is not treated as absent: it gives UseOpenGLES,
        // while a missing key gives Default.
        QTest::newRow("not a number") << QByteArray("[Launch]\nRenderingOption=fast\n")
                                      << settings::RenderingOption::UseOpenGLES << "";
        QTest::newRow("no file") << QByteArray() << settings::RenderingOption::Default << "";
    }

    void filesReadWithoutATree()
    {
        QFETCH(QByteArray, text);
        QFETCH(settings::RenderingOption, rendering);
        QFETCH(QString, chatApi);
        const QString file = newFile();
        if (!text.isEmpty())
            QVERIFY(writeFile(file, text));
        // Both functions take just a path, so the values can be had before any settings tree
        // exists.
        QCOMPARE(LaunchSettings::renderingOptionFromFile(file), rendering);
        QCOMPARE(LaunchSettings::chatApiFromFile(file), chatApi);
        // Reading must not add defaults, unlike loading a tree.
        QCOMPARE(fileText(file), text);
        // Needed besides the text comparison, since fileText returns the same empty result for a
        // missing and an empty file.
        QCOMPARE(QFileInfo::exists(file), !text.isEmpty());
    }

    void positionAndSize()
    {
        const auto settings = loaded(newFile());
        GuiSettings *gui = settings->gui();
        QSignalSpy position(gui, &GuiSettings::positionChanged);
        QSignalSpy size(gui, &GuiSettings::sizeChanged);

        // These are also the loaded defaults, so nothing changes: no signal and no pending value.
        gui->setPosition(QPoint(-1, -1));
        gui->setSize(QSize(-1, -1));
        QCOMPARE(position.count(), 0);
        QCOMPARE(size.count(), 0);
        QVERIFY(gui->pendingValues().isEmpty());

        gui->setPosition(QPoint(40, 50));
        gui->setSize(QSize(900, 700));
        // These two signals come directly from the setters, before any commit, unlike the notify
        // signals of the single keys.
        QCOMPARE(position.count(), 1);
        QCOMPARE(position.at(0).at(0).toPoint(), QPoint(40, 50));
        QCOMPARE(size.at(0).at(0).toSize(), QSize(900, 700));
        // The getter keeps the old value until the commit, so a receiver of the signal should use
        // its argument and not read the getter.
        QCOMPARE(gui->position(), QPoint(-1, -1));
        QVERIFY(settings->commitSection(AppSettings::Gui));
        QCOMPARE(gui->position(), QPoint(40, 50));
        QCOMPARE(gui->size(), QSize(900, 700));
    }

    void splitterDelayed()
    {
        const auto settings = loaded(newFile());
        GuiSettings *gui = settings->gui();
        // Commits 300 as the stored position, the value that the delayed calls below are measured
        // against.
        gui->setSplitterPositionContacts(300);
        QVERIFY(settings->commit());
        QSignalSpy tab(gui, &GuiSettings::tabSplitterChanged);

        gui->setSplitterPositionDelayed(settings::MainWindowTab_Contacts, 350);
        QCOMPARE(gui->pendingValues().value("ContactsSplitter").toInt(), 350);
        // Going back to the stored 300 removes the pending 350 instead of keeping a change that
        // changes nothing. It is still announced, as the visible position moved.
        gui->setSplitterPositionDelayed(settings::MainWindowTab_Contacts, 300);
        QVERIFY(gui->pendingValues().isEmpty());
        QCOMPARE(tab.count(), 2);
        QCOMPARE(
            tab.at(1).at(0).value<settings::MainWindowTab>(), settings::MainWindowTab_Contacts);
        QCOMPARE(tab.at(1).at(1).toInt(), 300);

        // Same position, nothing pending: nothing to do.
        gui->setSplitterPositionDelayed(settings::MainWindowTab_Contacts, 300);
        QCOMPARE(tab.count(), 2);

        // A tab without a splitter stores nothing but is announced, unless x is -1 with no
        // splitter change pending.
        gui->setSplitterPositionDelayed(settings::MainWindowTab_Dialer, 120);
        QVERIFY(gui->pendingValues().isEmpty());
        QCOMPARE(tab.count(), 3);
        gui->setSplitterPositionDelayed(settings::MainWindowTab_Dialer, -1);
        QCOMPARE(tab.count(), 3);
        // This pending change is what makes the next call announce -1; the same call just before
        // it was silent. The two calls together add one signal.
        gui->setSplitterPositionHistory(200);
        gui->setSplitterPositionDelayed(settings::MainWindowTab_Dialer, -1);
        QCOMPARE(tab.count(), 4);
        // A tab without a splitter has no position and reads -1, while the contacts tab still
        // gives the committed 300.
        QCOMPARE(gui->splitterPosition(settings::MainWindowTab_Dialer), -1);
        QCOMPARE(gui->splitterPosition(settings::MainWindowTab_Contacts), 300);
    }

    // The factor is relative to the usual 96 dots per inch: 144 / 96 = 1.5. Neither call needs a
    // loaded tree.
    void scaleFactorFollowsTheScreen()
    {
        // main() sets a logical DPI of 144 for this widgets application.
        QCOMPARE(GuiSettings().scaleFactor(), 1.5);
        QCOMPARE(GuiSettings::screenScaleFactor(), 1.5);
    }

    // The rows fit (counter + 1) % threshold as the new count, with true when it reaches 0. From
    // 12 with threshold 5, 13 % 5 leaves 3 and gives false; from 9 with threshold 10, the count
    // returns to 0 and gives true. In C++ the remainder keeps the sign of the dividend, so -3
    // becomes -2.
    void incrementAndCheck_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("result");
        QTest::newRow("threshold 1") << 0 << 1 << 0 << true;
        QTest::newRow("wraps from above") << 12 << 5 << 3 << false;
        QTest::newRow("n-th event") << 9 << 10 << 0 << true;
        QTest::newRow("counts on") << 0 << 5 << 1 << false;
        QTest::newRow("negative stays negative") << -3 << 5 << -2 << false;
    }

    void incrementAndCheck()
    {
        QFETCH(int, counter);
        QFETCH(int, threshold);
        QFETCH(int, stored);
        QFETCH(bool, result);
        const auto settings = loaded(newFile());
        AnalyticsSettings *analytics = settings->analytics();
        analytics->setMakeExternalCall(counter);
        // Commits the starting count, so the call below counts from a stored value.
        QVERIFY(settings->commit());
        QCOMPARE(
            analytics->incrementAndCheck(AnalyticsSettings::MakeExternalCall, threshold), result);
        // The new count is pending after the call, and the getter returns it once the group is
        // committed.
        QVERIFY(settings->commitSection(AppSettings::Analytics));
        QCOMPARE(analytics->makeExternalCall(), stored);
    }

    // Ten events with threshold 5 must report true at the fifth and the tenth, which are indexes 4
    // and 9.
    void incrementAndCheckCountsEveryEvent()
    {
        const auto settings = loaded(newFile());
        AnalyticsSettings *analytics = settings->analytics();
        QList<bool> results;
        for (int i = 0; i < 10; ++i) {
            results << analytics->incrementAndCheck(AnalyticsSettings::ReceiveCall, 5);
            // Commits after even indexes only, so the count continues in turn from a stored and
            // from a pending value. Losing the pending one would shift the hits.
            if (i % 2 == 0)
                QVERIFY(settings->commit()); // also counts on from a pending count
        }
        QCOMPARE(results.count(true), 2);
        QCOMPARE(results.at(4), true);
        QCOMPARE(results.at(9), true);
    }

    void incrementAndCheckRefusesBadInput()
    {
        const auto settings = loaded(newFile());
        AnalyticsSettings *analytics = settings->analytics();
        kstest::CapturingLogger log;
        // The cast makes an event that has no key. The call must return false and log the number.
        QVERIFY(!analytics->incrementAndCheck(AnalyticsSettings::Analytics(9), 5));
        QVERIFY(log.contains(
            QStringLiteral("AnalyticsSettings: typeToKey ERROR: cannot convert type 9")));
        // A threshold of zero cannot be used as a divisor, and a negative one is refused in the
        // same way.
        QVERIFY(!analytics->incrementAndCheck(AnalyticsSettings::OS, 0));
        QVERIFY(!analytics->incrementAndCheck(AnalyticsSettings::OS, -4));
        // A refused call must not count the event either.
        QVERIFY(analytics->pendingValues().isEmpty());
    }

    // Ranges are stored as given, even when the beginning lies above the end. Code that uses them
    // cannot assume begin <= end.
    void sipValuesAreNotValidated()
    {
        const QString file = newFile();
        const auto settings = loaded(file);
        SipGlobalSettings *sip = settings->sip();
        sip->setDynamicPortRange(6000, 5000);
        sip->setRtpPortRange(40000, 30000);
        QVERIFY(settings->commitSection(AppSettings::Sip));
        QCOMPARE(sip->dynamicPortRangeBegin(), 6000);
        QCOMPARE(sip->dynamicPortRangeEnd(), 5000);
        // One end is read from the file and the other through the getter, which covers both views
        // of the range.
        QCOMPARE(storedValue(file, "Sip/RTPPortRangeB").toInt(), 40000);
        QCOMPARE(sip->rtpPortRangeEnd(), 30000);
    }

    // A stored text that does not convert does not bring back the default: the port reads 0 and
    // not 5080.
    void storedTextsThatDoNotConvert()
    {
        const QString file = newFile();
        QVERIFY(writeFile(file,
            "[Sip]\nLocalPortType=Static\nStaticPort=many\n[Launch]\nRenderingOption=fast\n"));
        const auto settings = loaded(file);
        // The port type is stored as a number, so even the name of an enumerator does not convert.
        // The result is 0, not the default Dynamic, which is stored as 2.
        QCOMPARE(int(settings->sip()->localPortType()), 0);
        QCOMPARE(settings->sip()->staticPort(), 0);
        QCOMPARE(settings->launch()->renderingOption(), settings::RenderingOption::UseOpenGLES);
    }

    void actionUrlIsAnnouncedWhenCommitted()
    {
        const auto settings = loaded(newFile());
        QSignalSpy changed(settings->sip(), &SipGlobalSettings::actionUrlDnsFailedChanged);
        settings->sip()->setActionUrlDnsFailed(QStringLiteral("$active_url/retry"));
        // The setter alone announces nothing; receivers hear of the address when its group is
        // committed.
        QCOMPARE(changed.count(), 0);
        QVERIFY(settings->commitSection(AppSettings::Sip));
        QCOMPARE(changed.count(), 1);
        // The placeholder arrives as it was set, so expanding it is left to the receiver.
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("$active_url/retry"));
    }
};

// Written by hand instead of using a QTest macro, because the screen variables must be in the
// environment before QApplication is constructed and reads them.
int main(int argc, char **argv)
{
    // A primary screen of 144 logical dots per inch, as the scale factor test expects.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Together with the disabled scaling above, this fixes the logical resolution whatever screen
    // the tests run on.
    qputenv("QT_FONT_DPI", "144");
    // A widgets application, constructed before the test object and destroyed after it, so
    // palettes and screen values are available in all slots.
    QApplication app(argc, argv);
    TestAppSettings test;
    // Records where this source file lies, which QTest uses to find test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appsettings.moc"
