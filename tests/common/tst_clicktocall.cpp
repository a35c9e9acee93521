/*
 * Drives ClickToCall's static functions inside a temporary home and checks what they leave in
 * three places: the registry file, one desktop entry per scheme, and the default handlers in the
 * MIME apps list. The helpers above the class read and change those places directly, so a test can
 * act as another program or confirm a result without relying on ClickToCall's own answer. A
 * typical test registers schemes, disturbs one of the stores, then compares stateOfProtocols with
 * the raw contents. All tests share one home, so init clears the stores before each run.
 */
#include <QtTest/QtTest>

#include "common/clicktocall/clicktocall.h"
#include "desktop/desktopentry.h"
#include "desktop/registry.h"
#include "desktop/registrysettings.h"
#include "desktop/urlhandlers.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using common::ClickToCall;
using desktop::DesktopEntry;
using desktop::RegistrySettings;

namespace {

// The space in the company name matters: registry paths keep it as "Kavro Telecom", while desktop
// file names are expected to carry "Kavro-Telecom".
const QString kApp = QStringLiteral("Z.EROROV");
const QString kCompany = QStringLiteral("Kavro Telecom");

// Builds a path relative to HKEY_CURRENT_USER, so "tel" gives
// ".../UrlAssociations/tel/UserChoice/Progid". After registration this value is expected to hold
// the bare application name, not the per-scheme class name.
QString userChoice(const QString &scheme)
{
    return QStringLiteral("Software/Microsoft/Windows/Shell/Associations/UrlAssociations/") +
        scheme + QStringLiteral("/UserChoice/Progid");
}

// An empty result does not prove that the name exists, since an invalid variant also converts to
// an empty string. Where existence matters, pair this with registryContains.
QString registryValue(const QString &name)
{
    return RegistrySettings(QStringLiteral("HKEY_CURRENT_USER")).value(name).toString();
}

bool registryContains(const QString &name)
{
    return RegistrySettings(QStringLiteral("HKEY_CURRENT_USER")).contains(name);
}

void setRegistryValue(const QString &name, const QString &value)
{
    RegistrySettings(QStringLiteral("HKEY_CURRENT_USER")).setValue(name, value);
}

// Returns the raw list text, including the closing semicolon, for example
// "Kavro-Telecom.Z.EROROV.tel.desktop;". Expected values must contain that semicolon too.
QString mimeAppsDefault(const QString &scheme)
{
    DesktopEntry list;
    list.load(desktop::UrlHandlers::MimeAppsListPath());
    return list.value(
        QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/") + scheme);
}

// Loads, changes one key and saves, so the other defaults in the list survive. The load has to
// succeed, so call this only after a registration has created the list. A failed QVERIFY marks the
// test as failed but returns from this helper only, not from the calling test.
void setMimeAppsDefault(const QString &scheme, const QString &desktopId)
{
    DesktopEntry list;
    QVERIFY(list.load(desktop::UrlHandlers::MimeAppsListPath()));
    QVERIFY(list.setValue(QStringLiteral("Default Applications"),
        QStringLiteral("x-scheme-handler/") + scheme, desktopId));
    QVERIFY(list.save(desktop::UrlHandlers::MimeAppsListPath()));
}

// Gives the path for names such as "Kavro-Telecom.Z.EROROV.tel.desktop". The prefix is spelled out
// here rather than derived from kApp and kCompany, so a change to either constant needs a matching
// change in this string.
QString desktopFileOf(const QString &scheme)
{
    return desktop::UrlHandlers::DesktopFilePath(
        QStringLiteral("Kavro-Telecom.Z.EROROV.") + scheme + QStringLiteral(".desktop"));
}

} // namespace

// Qt Test runs the private slots in declaration order: initTestCase once, init before every test
// function and again before every data row. Slots ending in _data only fill the table for the slot
// of the same name.
class TestClickToCall : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test remain for the next unless
    // init removes them.
    kstest::TempHome m_home;
    // Path of the running test binary with native separators; the expected icon, command and Exec
    // values are all built from it.
    QString m_program;

private slots:
    void initTestCase()
    {
        m_program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    }

    void init()
    {
        // The results are ignored because the files need not exist yet. Without this cleanup
        // emptyListTouchesNothing would find files left by earlier tests, and the file listing in
        // invalidSchemeIsSkippedAndReported would show foreign entries.
        QFile::remove(desktop::Registry::FilePath());
        QFile::remove(desktop::UrlHandlers::MimeAppsListPath());
        QDir(m_home.dataHome() + QStringLiteral("/applications")).removeRecursively();
    }

    // List comparison is sensitive to order, and the order matters elsewhere: stateOfProtocols is
    // expected to answer with "tel" before "sip" even when "tel" was the last one registered.
    void schemeLists()
    {
        QCOMPARE(ClickToCall::availableProtocols(),
            (QList<QString> { QStringLiteral("callto"), QStringLiteral("tel"),
                QStringLiteral("sip"), QStringLiteral("sms"), QStringLiteral("fax") }));
        QCOMPARE(ClickToCall::currentAvailableProtocols(),
            (QList<QString> {
                QStringLiteral("callto"), QStringLiteral("tel"), QStringLiteral("sip") }));
    }

    // Registers a single scheme and checks every place it should reach, then that a scheme which
    // was not asked for stays absent.
    void registeringWritesRegistryDesktopEntryAndDefault()
    {
        QVERIFY(ClickToCall::registerProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        QCOMPARE(ClickToCall::stateOfProtocols(kApp, kCompany),
            QList<QString> { QStringLiteral("tel") });

        // The icon index sits inside the quotes while the command quotes only the program. For
        // /opt/app the icon is "/opt/app,1" and the command is "/opt/app" --callto "%1", with the
        // quote characters being part of the stored text.
        const QString icon = QLatin1Char('"') + m_program + QStringLiteral(",1\"");
        const QString command = QLatin1Char('"') + m_program + QStringLiteral("\" --callto \"%1\"");
        // The near-duplicates are intended to be compared exactly: the shared scheme class holds
        // "URL:tel Protocol", the application's own class holds "URL : tel Protocol" with spaces.
        // Names use forward slashes, but the RegisteredApplications value is itself a registry
        // path stored as data and keeps its backslashes.
        const QList<QPair<QString, QString>> expected {
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/DefaultLanguage"),
                QStringLiteral("en-US") },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/Capabilities/ApplicationDescription"),
                kApp },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/Capabilities/ApplicationIcon"),
                icon },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/Capabilities/ApplicationName"),
                kApp },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/Protocols/Default"), QString() },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/shell/open/command/Default"),
                command },
            { QStringLiteral("Software/RegisteredApplications/Z.EROROV"),
                QStringLiteral("SOFTWARE\\Kavro Telecom\\Z.EROROV\\Capabilities") },
            { QStringLiteral("Software/Classes/tel/Default"), QStringLiteral("URL:tel Protocol") },
            { QStringLiteral("Software/Classes/tel/URL Protocol"), QString() },
            { QStringLiteral("Software/Classes/tel/DefaultIcon/Default"), icon },
            { QStringLiteral("Software/Classes/tel/shell/open/command/Default"), command },
            { QStringLiteral("Software/Classes/Kavro Telecom.Z.EROROV.tel/Default"),
                QStringLiteral("URL : tel Protocol") },
            { QStringLiteral("Software/Classes/Kavro Telecom.Z.EROROV.tel/DefaultIcon/Default"),
                icon },
            { QStringLiteral(
                  "Software/Classes/Kavro Telecom.Z.EROROV.tel/shell/open/command/Default"),
                command },
            { QStringLiteral("Software/Kavro Telecom/Z.EROROV/Capabilities/URLAssociations/tel"),
                QStringLiteral("Kavro Telecom.Z.EROROV.tel") },
            { userChoice(QStringLiteral("tel")), kApp },
        };
        // Existence is checked first because some expected values are empty, and an empty
        // comparison alone would also pass for a missing name. QVERIFY2 prints the name that
        // failed.
        for (const auto &[name, value] : expected) {
            QVERIFY2(registryContains(name), qPrintable(name));
            QCOMPARE(registryValue(name), value);
        }
        QVERIFY(!registryContains(QStringLiteral("Software/Classes/sip/Default")));

        DesktopEntry entry;
        QVERIFY(entry.load(desktopFileOf(QStringLiteral("tel"))));
        const QString group = DesktopEntry::MainGroup();
        QCOMPARE(entry.value(group, QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(group, QStringLiteral("MimeType")),
            QStringLiteral("x-scheme-handler/tel;"));
        // The %u field code stands for a single URL in a desktop entry, as "%1" does in the
        // registry command. It follows the text that execLine builds from the program and its
        // option.
        QCOMPARE(entry.value(group, QStringLiteral("Exec")),
            DesktopEntry::execLine(m_program, { QStringLiteral("--callto") }) +
                QStringLiteral(" %u"));
        QCOMPARE(mimeAppsDefault(QStringLiteral("tel")),
            QStringLiteral("Kavro-Telecom.Z.EROROV.tel.desktop;"));
    }

    // Each row changes just one of the two stores, which shows that losing either one is enough
    // for the scheme to stop being reported.
    void anotherProgramsChoiceHidesTheSchemeUntilRegisteredAgain_data()
    {
        QTest::addColumn<bool>("inRegistry");
        QTest::newRow("registry user choice") << true;
        QTest::newRow("desktop default handler") << false;
    }

    void anotherProgramsChoiceHidesTheSchemeUntilRegisteredAgain()
    {
        QFETCH(bool, inRegistry);
        // Both schemes are registered first: "sip" is the control that must stay listed, and
        // setMimeAppsDefault needs an existing list to load.
        QVERIFY(ClickToCall::registerProtocols(
            { QStringLiteral("tel"), QStringLiteral("sip") }, kApp, kCompany));
        if (inRegistry)
            setRegistryValue(userChoice(QStringLiteral("tel")), QStringLiteral("OtherPhone.tel"));
        else
            setMimeAppsDefault(QStringLiteral("tel"), QStringLiteral("otherphone.desktop;"));
        QCOMPARE(ClickToCall::stateOfProtocols(kApp, kCompany),
            QList<QString> { QStringLiteral("sip") });

        // Registering again must take back whichever choice was lost, and must leave "sip"
        // registered although it is not in this call.
        QVERIFY(ClickToCall::registerProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        QCOMPARE(ClickToCall::stateOfProtocols(kApp, kCompany),
            (QList<QString> { QStringLiteral("tel"), QStringLiteral("sip") }));
    }

    // Registration accepts a scheme that is not in availableProtocols, but stateOfProtocols leaves
    // it out. An empty state therefore does not prove that nothing was written;
    // isProtocolRegistered has to be asked for the scheme by name.
    void schemeOutsideTheKnownFiveIsWrittenButNeverReported()
    {
        const QString product = QStringLiteral("ksolvek");
        QVERIFY(!ClickToCall::isProtocolRegistered(product, kApp, kCompany));
        QVERIFY(ClickToCall::registerProtocols({ product }, kApp, kCompany));
        QCOMPARE(registryValue(QStringLiteral("Software/Classes/ksolvek/Default")),
            QStringLiteral("URL:ksolvek Protocol"));
        QVERIFY(QFile::exists(desktopFileOf(product)));
        QVERIFY(ClickToCall::stateOfProtocols(kApp, kCompany).isEmpty());
        // Asked on its own, it is known; and lost again to another program's choice.
        QVERIFY(ClickToCall::isProtocolRegistered(product, kApp, kCompany));
        setMimeAppsDefault(product, QStringLiteral("otherphone.desktop;"));
        QVERIFY(!ClickToCall::isProtocolRegistered(product, kApp, kCompany));
    }

    void unregisteringKeepsTheSchemeKeyAndOthersChoices()
    {
        QVERIFY(ClickToCall::registerProtocols(
            ClickToCall::currentAvailableProtocols(), kApp, kCompany));
        // Both of callto's choices go to another program before unregistering, so the call meets
        // one scheme whose choices are still its own ("sip") and one whose choices are not.
        setRegistryValue(userChoice(QStringLiteral("callto")), QStringLiteral("OtherPhone.callto"));
        setMimeAppsDefault(QStringLiteral("callto"), QStringLiteral("otherphone.desktop;"));

        QVERIFY(ClickToCall::unregisterProtocols(
            { QStringLiteral("sip"), QStringLiteral("callto") }, kApp, kCompany));
        QCOMPARE(ClickToCall::stateOfProtocols(kApp, kCompany),
            QList<QString> { QStringLiteral("tel") });

        // What belongs to the application alone is deleted outright: its per-scheme class and its
        // URL association.
        QVERIFY(!registryContains(
            QStringLiteral("Software/Classes/Kavro Telecom.Z.EROROV.sip/Default")));
        QVERIFY(!registryContains(
            QStringLiteral("Software/Kavro Telecom/Z.EROROV/Capabilities/URLAssociations/sip")));
        // The class shared by all programs stays, with its description and URL Protocol marker,
        // while the command and icon that pointed at this program must read back empty.
        QCOMPARE(registryValue(QStringLiteral("Software/Classes/sip/Default")),
            QStringLiteral("URL:sip Protocol"));
        QVERIFY(registryContains(QStringLiteral("Software/Classes/sip/URL Protocol")));
        QCOMPARE(registryValue(QStringLiteral("Software/Classes/sip/shell/open/command/Default")),
            QString());
        QCOMPARE(
            registryValue(QStringLiteral("Software/Classes/sip/DefaultIcon/Default")), QString());
        QCOMPARE(registryValue(userChoice(QStringLiteral("sip"))), QString());
        QVERIFY(!QFile::exists(desktopFileOf(QStringLiteral("sip"))));
        QCOMPARE(mimeAppsDefault(QStringLiteral("sip")), QString());

        // Another program's choices stay.
        QCOMPARE(registryValue(userChoice(QStringLiteral("callto"))),
            QStringLiteral("OtherPhone.callto"));
        QCOMPARE(mimeAppsDefault(QStringLiteral("callto")), QStringLiteral("otherphone.desktop;"));
        // "tel" was not in the unregister call, so its desktop entry has to survive.
        QVERIFY(QFile::exists(desktopFileOf(QStringLiteral("tel"))));
    }

    // An empty list counts as success, and neither call may create a file as a side effect.
    void emptyListTouchesNothing()
    {
        QVERIFY(ClickToCall::registerProtocols({}, kApp, kCompany));
        QVERIFY(ClickToCall::unregisterProtocols({}, kApp, kCompany));
        QVERIFY(!QFile::exists(desktop::Registry::FilePath()));
        QVERIFY(!QFile::exists(desktop::UrlHandlers::MimeAppsListPath()));
    }

    void invalidSchemeIsSkippedAndReported()
    {
        kstest::CapturingLogger log;
        // Written unescaped, the line breaks in this scheme would open a new group in a desktop
        // file and add a default handler for https. The "../../evil" scheme tries to leave the
        // applications folder through the file name instead.
        const QString evil = QStringLiteral("tel\n[Default Applications]\nx-scheme-handler/https");
        // One bad scheme makes the whole call return false, yet "sip", placed after the bad ones,
        // is still registered.
        QVERIFY(!ClickToCall::registerProtocols(
            { QStringLiteral("../../evil"), evil, QStringLiteral("sip") }, kApp, kCompany));
        QVERIFY(log.contains(QStringLiteral("skips the invalid scheme")));
        QCOMPARE(ClickToCall::stateOfProtocols(kApp, kCompany),
            QList<QString> { QStringLiteral("sip") });
        QCOMPARE(mimeAppsDefault(QStringLiteral("https")), QString());
        const QStringList entries =
            QDir(m_home.dataHome() + QStringLiteral("/applications")).entryList(QDir::Files);
        QCOMPARE(entries, QStringList { QStringLiteral("Kavro-Telecom.Z.EROROV.sip.desktop") });
        // The listing above covers only the applications folder, so a file one level up has to be
        // looked for separately.
        QVERIFY(!QFile::exists(m_home.dataHome() + QStringLiteral("/evil")));
    }

    void mimeAppsListKeepsOtherEntries()
    {
        // QFile::open does not create missing folders, so the configuration folder must exist
        // before the list is written by hand.
        QVERIFY(QDir().mkpath(m_home.configHome()));
        QFile list(desktop::UrlHandlers::MimeAppsListPath());
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                   "[Default Applications]\nx-scheme-handler/https=browser.desktop;\n");
        // Closing flushes the text to disk, so ClickToCall reads the complete list.
        list.close();

        QVERIFY(ClickToCall::registerProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        QVERIFY(ClickToCall::unregisterProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        DesktopEntry entry;
        QVERIFY(entry.load(desktop::UrlHandlers::MimeAppsListPath()));
        QCOMPARE(entry.value(QStringLiteral("Added Associations"), QStringLiteral("text/plain")),
            QStringLiteral("editor.desktop;"));
        QCOMPARE(mimeAppsDefault(QStringLiteral("https")), QStringLiteral("browser.desktop;"));
        // Asks for the key itself, since reading a value could not tell a removed key from one
        // left empty.
        QVERIFY(!entry.contains(
            QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/tel")));
    }

    void unregisteringTheApplicationRemovesItsKeys()
    {
        QVERIFY(ClickToCall::registerProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        // A neighbour under the same parent key, to show that removal takes one value and not the
        // whole RegisteredApplications key.
        setRegistryValue(
            QStringLiteral("Software/RegisteredApplications/Other"), QStringLiteral("x"));
        QVERIFY(ClickToCall::unregisterApplication(kApp, kCompany));
        // Opened at the company key, so childGroups lists what is left beneath it. Empty means the
        // application's key has gone together with its Capabilities, Protocols and shell subkeys.
        const RegistrySettings company(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Kavro Telecom"));
        QVERIFY(company.childGroups().isEmpty());
        QVERIFY(!registryContains(QStringLiteral("Software/RegisteredApplications/Z.EROROV")));
        QVERIFY(registryContains(QStringLiteral("Software/RegisteredApplications/Other")));
        QVERIFY(ClickToCall::stateOfProtocols(kApp, kCompany).isEmpty());
    }

    void unwritableRegistryGivesFalse()
    {
        // A folder cannot be opened as a file for writing, so saving fails whatever permissions
        // the test runs with.
        const QString folder = m_home.path() + QStringLiteral("/registry-folder");
        QVERIFY(QDir().mkpath(folder));
        desktop::Registry::SetFilePath(folder);
        kstest::CapturingLogger log;
        QVERIFY(!ClickToCall::registerProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        QVERIFY(log.contains(QStringLiteral("ClickToCall::registerProtocols 1")));
        QCOMPARE(log.find(QStringLiteral("ClickToCall::registerProtocols 1")).first().category,
            QStringLiteral("common.clicktocall"));
        QVERIFY(!ClickToCall::unregisterProtocols({ QStringLiteral("tel") }, kApp, kCompany));
        QVERIFY(log.contains(QStringLiteral("ClickToCall::unregisterProtocols 1")));
        desktop::Registry::SetFilePath(QString());
    }
};

// The runner creates a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClickToCall)
#include "tst_clicktocall.moc"
