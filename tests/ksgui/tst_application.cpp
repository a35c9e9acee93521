// The application frame: folder layout, translations with their fall-backs, languages,
// window icon and the desktop scale.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QAccessible>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include "ksgui/app/application.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using common::app::Application;

// Named: the test class holds these types.
namespace application_test {

/// A program on the frame with its own translation files ("tstframe_*.qm").
class FrameApplication : public Application
{
public:
    using Application::Application;
    // The prefix selects the program's catalogues. It is a public member, so a test can switch to
    // another set while the application runs; init puts the usual one back.
    QString GetLangFilePrefix() const override { return m_prefix; }
    QString m_prefix = QStringLiteral("tstframe_");
};

// The source text is itself Russian, but the Russian catalogue gives "Здравствуйте" for it. A
// loaded Russian translation can thus be told from an untranslated text.
QString Greeting()
{
    return QCoreApplication::translate("Frame", "Привет");
}

// Qt replaces %n with the number even without a catalogue, but then the noun keeps this one form.
// A correct form for 2 or 21 proves that the plurals were loaded.
QString Members(int n)
{
    return QCoreApplication::translate("Frame", "%n участников", nullptr, n);
}

// A text of the shared libraries, which comes from a catalogue other than the program's. Its
// Russian translation equals the source, so only the English one shows that a file was loaded.
QString CommonText()
{
    return QCoreApplication::translate("MessageDialog", "больше не спрашивать");
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace application_test

using namespace application_test;

// The tests share one application object, so the locale and the installed translators carry over
// from one to the next. Tests that depend on a starting locale set it themselves. QtTest runs the
// slots in the order of their declaration.
class TestApplication : public QObject
{
    Q_OBJECT

public:
    explicit TestApplication(FrameApplication &app)
        : m_app(app)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void identityAndDefaults();
    void dataFoldersFollowTheOverride();
    void defaultDataFolderLiesBesideTheProgram();
    void applicationPathsAreCleaned();
    void enabledLanguagesListEachOnce();
    void setLocaleAppliesTranslations();
    void setLocaleFallsBackToTheDefaultLocale();
    void setLocaleKeepsTheLocaleWhenNothingApplies();
    void missingCommonTranslationFails();
    void missingQtTranslationIsNotAFailure();
    void qtTextsAndFormatsFollowTheLocale();
    void programInTheSourceLanguageFallsBackToIt();
    void windowIcon();
    void desktopScaleOfAPlainScreen();
    void robotoIsAvailable();

private:
    // Owned by main, where it is created before this object and destroyed after it.
    FrameApplication &m_app;
    kstest::CapturingLogger m_log;
    QTemporaryDir m_dir;
    // Files copied beside the program, kept so that cleanupTestCase removes these and no others.
    QStringList m_diskTranslations;
};

void TestApplication::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Translations on disk beside the program: "ru" both there and in the resources,
    // "de" only there (with English texts).
    const QString lang = QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
    QVERIFY(QDir().mkpath(lang));
    const QList<QPair<QString, QString>> copies {
        { QStringLiteral(":/lang/tstframe_ru.qm"), lang + QStringLiteral("/tstframe_ru.qm") },
        { QStringLiteral(":/lang/tstframe_en.qm"), lang + QStringLiteral("/tstframe_de.qm") },
    };
    for (const auto &copy : copies) {
        // QFile::copy does not overwrite, so a file left by an interrupted run would make the copy
        // fail.
        QFile::remove(copy.second);
        QVERIFY2(QFile::copy(copy.first, copy.second), qPrintable(copy.second));
        // Reached only after a successful copy, since a failed check returns from the function.
        m_diskTranslations.append(copy.second);
    }
}

void TestApplication::cleanupTestCase()
{
    for (const QString &path : std::as_const(m_diskTranslations))
        QFile::remove(path);
    // rmdir removes only an empty folder, so a "lang" folder that holds other files stays.
    QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/lang"));
    // An empty path takes back the static override that dataFoldersFollowTheOverride sets.
    Application::SetDataPath(QString());
}

// Runs before each test. Several tests change the prefix and a failed check leaves them early, so
// it is reset here and not at their ends.
void TestApplication::init()
{
    // Checks for absent messages would otherwise trip over those of an earlier test.
    m_log.clear();
    m_app.m_prefix = QStringLiteral("tstframe_");
}

void TestApplication::identityAndDefaults()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Z.EROROV"));
    // Screen readers name the application by the product's name.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Application);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Kavro Solvek"));
    QCOMPARE(QThread::currentThread()->objectName(), QStringLiteral("main"));
    QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    QCOMPARE(m_app.GetDefaultLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // The qualified call goes past the override to the base class, whose default is no prefix.
    QCOMPARE(m_app.Application::GetLangFilePrefix(), QString());
    QCOMPARE(m_app.PackageName(), QString());
    QCOMPARE(Application::GetApplicationId(QStringLiteral("Some Id")), QStringLiteral("Some Id"));
    QVERIFY(m_app.ColorSchemeReader());
}

void TestApplication::dataFoldersFollowTheOverride()
{
    const QString root = m_dir.path() + QStringLiteral("/x");
    // The doubled and the trailing slash test the cleaning: "/x//y/" has to come back as "/x/y",
    // with the platform's separators.
    Application::SetDataPath(root + QStringLiteral("//y/"));
    const QString data = Native(root + QStringLiteral("/y"));

    QCOMPARE(Application::dataPath(), data);
    QCOMPARE(Application::cachePath(), Native(data + QStringLiteral("/cache")));
    QCOMPARE(Application::logsPath(), Native(data + QStringLiteral("/logs")));
    QCOMPARE(Application::settingsPath(), Native(data + QStringLiteral("/settings")));
    const QString sentry = data + QDir::separator() + QStringLiteral("sentry");
    QCOMPARE(Application::sentryBaseDatabasePath(), sentry);
    const QString solvek = sentry + QDir::separator() + QStringLiteral("kavro-solvek");
    QCOMPARE(Application::solvekSentryDatabasePath(), solvek);

    // Nothing here created these folders directly; asking for the paths did. The check therefore
    // has to follow the calls above.
    for (const QString &folder : { QStringLiteral("/cache"), QStringLiteral("/logs"),
             QStringLiteral("/settings"), QStringLiteral("/sentry") })
        QVERIFY2(QFileInfo(data + folder).isDir(), qPrintable(folder));
    // The crash-report client creates its own folder.
    QVERIFY(!QFileInfo::exists(solvek));

    // Every call builds the folder anew.
    QVERIFY(QDir(data).removeRecursively());
    // With the whole data folder gone, this one call has to create both it and "logs" inside it.
    QCOMPARE(Application::logsPath(), Native(data + QStringLiteral("/logs")));
    QVERIFY(QFileInfo(data + QStringLiteral("/logs")).isDir());
}

void TestApplication::defaultDataFolderLiesBesideTheProgram()
{
    // Drops the override left by the previous test, so that the default is what gets measured.
    Application::SetDataPath(QString());
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Cleaning resolves the "..": for a program in "/a/bin" the data folder is "/a/data", a
    // sibling of the program's folder.
    const QString data = Native(QDir::cleanPath(programFolder + QStringLiteral("/../data")));
    const QString package =
        Native(QDir::cleanPath(programFolder + QStringLiteral("/../application")));
    // Must be noted before the calls below, because asking for either path creates its folder.
    const bool dataExisted = QFileInfo::exists(data);
    const bool packageExisted = QFileInfo::exists(package);

    QCOMPARE(Application::dataPath(), data);
    QVERIFY(QFileInfo(data).isDir());
    QCOMPARE(m_app.PackagePath(), package);
    QVERIFY(QFileInfo(package).isDir());

    // Removes only what this test brought into being, and rmdir would refuse a folder with
    // content.
    if (!dataExisted)
        QDir().rmdir(data);
    if (!packageExisted)
        QDir().rmdir(package);
}

void TestApplication::applicationPathsAreCleaned()
{
    const auto named = Application::NamedApplication;
    const auto calling = Application::CallingApplication;
    // The doubled slash, the "." and the trailing slash disappear: "/opt//ks/./bin/" becomes
    // "/opt/ks/bin".
    QCOMPARE(Application::ApplicationDirPath(
                 QStringLiteral("updater"), named, QStringLiteral("/opt//ks/./bin/"), calling),
        Native(QStringLiteral("/opt/ks/bin")));
    // Here ".." cancels the first "bin" and the second remains. The program's name is added to the
    // cleaned folder.
    QCOMPARE(Application::ApplicationPath(
                 QStringLiteral("updater"), calling, QStringLiteral("/opt//ks/bin/../bin/"), named),
        Native(QStringLiteral("/opt/ks/bin")) + QStringLiteral("/updater"));
    const QString program = Native(QDir::cleanPath(QCoreApplication::applicationDirPath()));
    // With no folder passed in, the result is the running program's own folder.
    QCOMPARE(Application::ApplicationDirPath(QStringLiteral("x"), named, named), program);
    QCOMPARE(Application::ApplicationPath(QStringLiteral("x"), named, calling),
        program + QStringLiteral("/x"));
}

void TestApplication::enabledLanguagesListEachOnce()
{
    // Disk first ("de", "ru"), then the resources ("en", and "ru" once more).
    QCOMPARE(m_app.GetEnabledLanguages(),
        QStringList({ QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("en") }));

    // Switches to the shared libraries' catalogues, which exist in two languages. The list is
    // sorted because its order does not matter to this check.
    m_app.m_prefix = QStringLiteral("kscommon_");
    QStringList common = m_app.GetEnabledLanguages();
    common.sort();
    QCOMPARE(common, QStringList({ QStringLiteral("en"), QStringLiteral("ru") }));
}

void TestApplication::setLocaleAppliesTranslations()
{
    // Two catalogues are checked after each switch: Greeting reads the program's, CommonText that
    // of the shared libraries.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Greeting(), QStringLiteral("Hello"));
    QCOMPARE(CommonText(), QStringLiteral("don't ask again"));

    // "ru_RU" finds "ru" by shortening the name.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    // The full locale is kept, with its country, although the file that was found is named for the
    // language alone.
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(Greeting(), QStringLiteral("Здравствуйте"));
    QCOMPARE(CommonText(), QStringLiteral("больше не спрашивать"));
    // Neither switch may have logged a failed load. If one did, the first such message is shown as
    // the reason.
    QVERIFY2(!m_log.contains(QStringLiteral("Can't")),
        qPrintable(m_log.find(QStringLiteral("Can't")).value(0).text));
}

void TestApplication::setLocaleFallsBackToTheDefaultLocale()
{
    // Starting from Russian makes the fall-back visible: the locale and the greeting both have to
    // change to English.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    m_log.clear();

    // Succeeds although there is no French catalogue, because the default locale could be applied.
    // The log below is the only sign that the request itself was not met.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::French, QLocale::France)));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Greeting(), QStringLiteral("Hello"));
    QVERIFY(m_log.contains(
        QStringLiteral("Can't load application language translation for local 'fr_FR'.")));

    // No language set at all asks for the default without a failure.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    m_log.clear();
    // The "C" locale names no language, so the default is chosen and nothing is logged as missing.
    QVERIFY(m_app.SetLocale(QLocale::c()));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(!m_log.contains(QStringLiteral("Can't")));
}

void TestApplication::setLocaleKeepsTheLocaleWhenNothingApplies()
{
    QVERIFY(m_app.SetLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    // No catalogue carries this prefix, neither for French nor for the default locale, so there is
    // nothing to fall back to.
    m_app.m_prefix = QStringLiteral("nosuchprogram_");

    m_log.clear();

    // A program that ships no translations: nothing to load, nothing failed.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::French, QLocale::France)));
    // The result was true, yet the locale did not move. Callers that need to know what applies
    // have to ask GetLocale.
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    // The translators installed before stay.
    QCOMPARE(Greeting(), QStringLiteral("Здравствуйте"));
    QVERIFY(!m_log.contains(QStringLiteral("Can't")));
}

void TestApplication::missingCommonTranslationFails()
{
    // "de" has program texts on disk but the shared libraries have none.
    QVERIFY(!m_app.InitializeTranslator(QLocale(QLocale::German, QLocale::Germany)));
    // The message names the shared catalogue, so it was that one, and not the program's "de" file
    // from initTestCase, that failed.
    QVERIFY(m_log.contains(
        QStringLiteral("Can't load common language translation for local 'de_DE'.")));

    // InitializeTranslator reports the missing part directly, while SetLocale goes on to the
    // default locale and succeeds with English.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::German, QLocale::Germany)));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestApplication::missingQtTranslationIsNotAFailure()
{
    // The result depends on the machine, so a probe first looks for Qt's own file; with it
    // installed, the case under test cannot arise.
    QTranslator probe;
    if (probe.load(
            QStringLiteral("qtbase_en_US"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QSKIP("Qt's own English translation is installed here");
    // Qt's own texts are English: no file of them is nothing to report.
    QVERIFY(m_app.InitializeTranslator(QLocale(QLocale::English, QLocale::UnitedStates)));
    QVERIFY(!m_log.contains(QStringLiteral("Failed to load qtbase translations")));
}

void TestApplication::qtTextsAndFormatsFollowTheLocale()
{
    QTranslator probe;
    if (!probe.load(
            QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QSKIP("Qt's own Russian translation (qt6-translations-l10n) is not installed here");
    // Taken before the switch to Russian and compared after the return to English, which shows
    // that the Russian translator does not linger.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QVERIFY(m_app.SetLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    // Qt's own texts: its dialogs' buttons, and those of Qt Quick's own catalogue.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    // This context belongs to Qt Quick, whose texts have a catalogue apart from that of Qt's base
    // libraries.
    QCOMPARE(QCoreApplication::translate("QQuickLoader", "setSource: value is not an object"),
        QStringLiteral("setSource: значение не является объектом"));
    QCOMPARE(QCoreApplication::translate("FileDialog", "Filter"), QStringLiteral("Фильтр"));
    // Dates and numbers, whatever the system's locale.
    QCOMPARE(QLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    // The default QLocale follows SetLocale as well. The long format gives the month as used
    // within a date, hence "января" and not "январь".
    QCOMPARE(QLocale().monthName(1, QLocale::LongFormat), QStringLiteral("января"));

    QVERIFY(m_app.SetLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    QCOMPARE(QLocale().monthName(1, QLocale::LongFormat), QStringLiteral("January"));
}

void TestApplication::programInTheSourceLanguageFallsBackToIt()
{
    // Written in Russian, with a catalogue of its plural forms only: neither the system's "C"
    // nor English, which it has no texts in, leaves its counts without their forms.
    m_app.m_prefix = QStringLiteral("tstplurals_");
    // Asks for no language. English, the default locale, has no catalogue under this prefix, so
    // Russian, the language of the source texts, is applied.
    QVERIFY(m_app.SetLocale(QLocale::c()));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(QLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    // Russian chooses the form by the number: 2 takes the one for 2 to 4, and 21 the singular, as
    // it ends in 1 but not in 11. Both differ from the source text, so the catalogue must be in
    // use.
    QCOMPARE(Members(2), QStringLiteral("2 участника"));
    QCOMPARE(Members(21), QStringLiteral("21 участник"));
    // English, which it has no texts in, is no failure to report when nobody asked for it.
    QVERIFY(!m_log.contains(QStringLiteral("Can't")));

    // An explicit request for English ends in the same place: the call succeeds and the locale
    // stays Russian.
    QVERIFY(m_app.SetLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    QCOMPARE(m_app.GetLocale(), QLocale(QLocale::Russian, QLocale::Russia));
    // The form for 5 equals the source text; the checks for 2 and 21 above are those that prove
    // the plural forms.
    QCOMPARE(Members(5), QStringLiteral("5 участников"));
}

void TestApplication::windowIcon()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    // A file that cannot be loaded gives false and a log line with its path.
    QVERIFY(!m_app.InitializeIcon(missing));
    QVERIFY(m_log.contains(QStringLiteral("Can't load icon '") + missing + QStringLiteral("'!")));

    // A real image is written here, so the second call differs from the first only in that the
    // file exists.
    const QString path = m_dir.filePath(QStringLiteral("icon.png"));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path));
    QVERIFY(m_app.InitializeIcon(path));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void TestApplication::desktopScaleOfAPlainScreen()
{
    // The offscreen screen has 96 logical dots per inch.
    QCOMPARE(Application::GetDesktopScale(), 1.0);
}

void TestApplication::robotoIsAvailable()
{
    // locate returns an empty string when none of the system's data folders has this directory.
    // The test is then skipped, since the fonts come from the machine.
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
            QStringLiteral("fonts/truetype/roboto"), QStandardPaths::LocateDirectory)
            .isEmpty())
        QSKIP("the Roboto fonts are not installed here");
    QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Roboto")));
}

// Written out instead of using QTEST_MAIN, which would create a plain application object where the
// tests need a FrameApplication.
int main(int argc, char **argv)
{
    // Comes before the application, so that the temporary home is in place when the application
    // starts, and is destroyed after it.
    kstest::TempHome home;
    FrameApplication app(QStringLiteral("ksgui-test-application"), argc, argv);
    // Declared last and so destroyed first, while the application it refers to still exists.
    TestApplication test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
