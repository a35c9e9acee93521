/*
 * Sets up what the programs share: single-instance messages, folders, fonts, styles and
 * translations. The constructor prepares the working folder and fonts, while a derived program
 * calls SetLocale and InitializeStyles itself before run(). SetLocale tries candidate locales in
 * turn through InitializeTranslator and records the one that worked with ApplyLocale.
 * InitializeStyles joins the style files into one sheet, fills the colour container and applies
 * the result. A second instance reaches the first through ActivateApplication or KillApplication,
 * whose messages arrive in OnMessageReceived. The static path helpers build on dataPath(), which
 * creates the folder it returns.
 */
#include "ksgui/app/application.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <QtGui/QAccessible>
#include <QtGui/QAccessibleObject>
#include <QtGui/QFontDatabase>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QStyleFactory>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "ksgui/gui/cs/colorschemecontainer.h"
#include "ksgui/gui/cs/colorschemereader.h"
#include "ksgui/gui/cs/stylesheetscaler.h"
#include "ksgui/gui/ext/widgetactivator.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("ksgui.app");

namespace common::app {

namespace {

// The sending instance and OnMessageReceived compare these texts literally, so both sides must
// keep the same spelling.
const QString MSG_ACTIVATE = QStringLiteral("activate");
const QString MSG_STOP = QStringLiteral("stop");

const int kMessageTimeoutMs = 5000;
const int kWaitStepMs = 20;
const QString kResourceLangFolder = QStringLiteral(":/lang");
const QString kCommonLangPrefix = QStringLiteral("kscommon_");
const QString kQtLangPrefix = QStringLiteral("qtbase_");
// Qt's catalogues beside qtbase's for the modules the windows use (Qt Quick, multimedia, web
// sockets, and Qt Quick's dialogs, whose texts only the resources carry); a module without one
// keeps its texts in English.
const QStringList kQtModuleLangPrefixes { QStringLiteral("qtdeclarative_"),
    QStringLiteral("qtmultimedia_"), QStringLiteral("qtwebsockets_"),
    QStringLiteral("qtquickdialogs_") };
// The fonts the widgets name, looked up among the system's fonts when the resources
// carry none of their own.
const QString kSystemFontFamily = QStringLiteral("Roboto");
const QString kSystemFontFolder = QStringLiteral("fonts/truetype/roboto");

// Set at start-up, before other threads ask for paths.
QString g_dataPathOverride;

// Searched before the resource folder, so a catalogue file beside the program wins over the
// built-in one of the same name.
QString ProgramLangFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
}

QString CleanNative(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

/// The application as screen readers see it, named by the product's name that people read.
/// Qt's own names it by the application name, which also names the data folders; the display
/// name stays unset, as Qt would append it to every window's title.
class ProductAccessible : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral(KS_PRODUCT_DISPLAY_NAME)
                                      : QAccessibleApplication::text(t);
    }
};

// Returning null for other objects lets Qt go on to its remaining factories, so widgets keep their
// usual accessible interfaces.
QAccessibleInterface *ApplicationAccessible(const QString &, QObject *object)
{
    return object && object == QCoreApplication::instance() ? new ProductAccessible : nullptr;
}

} // namespace

// The reader holds a plain pointer to the container. The container is therefore declared first in
// the class: it is built before the reader and destroyed after it.
Application::Application(const QString &id, int &argc, char **argv)
    : singleapp::SingleApplication(id, argc, argv)
    , m_colorSchemeContainer(std::make_unique<common::gui::cs::ColorSchemeContainer>())
    , m_colorSchemeReader(
          std::make_unique<common::gui::cs::ColorSchemeReader>(m_colorSchemeContainer.get()))
{
    setApplicationName(QStringLiteral(KS_PRODUCT_NAME));
    QAccessible::installFactory(&ApplicationAccessible);
    // From here on a relative path, including one from the command line, resolves against the
    // program's folder and not the folder the user started it from.
    SetWorkingDir();
    setStyle(QStyleFactory::create(QStringLiteral("windows")));
    QThread::currentThread()->setObjectName(QStringLiteral("main"));
    connect(this, &singleapp::SingleApplication::messageReceived, this,
        &Application::OnMessageReceived);

    const QStringList fonts =
        QDir(QStringLiteral(":/fonts")).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // The resource fonts must be registered first: InitializeSystemFonts looks for the family
    // among the fonts known by then and does nothing when it is there.
    InitializeFonts(fonts);
    InitializeSystemFonts();
}

Application::~Application() = default;

// Slots connected directly to started run before the event loop does. A quit() called straight
// from one has no effect, so such a slot has to queue it.
int Application::run()
{
    emit started();
    return exec();
}

// The message is the first command-line argument if there is one, so a derived class can act on it
// in its own OnMessageReceived. The returned 0 is an exit code and does not tell whether the
// message was delivered.
int Application::ActivateApplication()
{
    LOG_DEBUG() << "sendMessage(MSG_ACTIVATE)";
    const QStringList args = arguments();
    sendMessage(args.size() > 1 ? args.at(1) : MSG_ACTIVATE, kMessageTimeoutMs);
    return 0;
}

int Application::KillApplication()
{
    LOG_DEBUG() << "sendMessage(MSG_STOP)";
    sendMessage(MSG_STOP, kMessageTimeoutMs);
    return 0;
}

void Application::ShowApplication()
{
    QWidget *window = activationWindow();
    if (!window)
        return;
    common::gui::ext::WidgetActivator::Show(window);
    common::gui::ext::WidgetActivator::Activate(window, true);
}

// The timeout is cut to whole steps. For 50 ms the count is 2: two checks, each followed by a 20
// ms sleep, then false. Below 20 ms, or for zero and negative values, there is exactly one check.
bool Application::WaitForClose(int timeout)
{
    int count = timeout > 0 ? timeout / kWaitStepMs : 0;
    do {
        if (!isRunning())
            return true;
        // With a count of 0 the caller asked only for the present state, so the answer comes
        // without a delay.
        if (count != 0)
            QThread::msleep(kWaitStepMs);
        --count;
    } while (count > 0);
    return false;
}

bool Application::RestartApplication(const QStringList &arguments)
{
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QString workDir = QDir::toNativeSeparators(QFileInfo(program).absolutePath());
    LOG_DEBUG() << "Starting " << program << " '" << arguments.join(QLatin1Char(' '))
                << "', workDir='" << workDir << "'";
    // The new process starts while this one is still running, so for a moment both exist and the
    // new one may find this instance still active. Quitting only after a successful start keeps
    // the user from being left with no program.
    if (common::Shell::ProcessStartDetached(program, arguments, workDir)) {
        quit();
        return true;
    }
    LOG_ERROR() << "Failed to start '" << program << "'!";
    return false;
}

// Cuts the language out of each file name: with a prefix of "app_", "app_de.qm" gives "de". A
// language present both beside the program and in the resources is listed once, at its first
// place.
QStringList Application::GetEnabledLanguages()
{
    const QString prefix = GetLangFilePrefix();
    const QStringList filters { prefix + QStringLiteral("*") + QStringLiteral(".qm") };
    QStringList names = QDir(ProgramLangFolder()).entryList(filters, QDir::Files);
    names += QDir(kResourceLangFolder).entryList(filters, QDir::Files);

    QStringList languages;
    for (const QString &name : names) {
        const QString language = name.mid(prefix.size()).chopped(3);
        if (!languages.contains(language))
            languages.append(language);
    }
    return languages;
}

// True means that some candidate was applied, not necessarily the one asked for; GetLocale() tells
// which. For French in a program with only "en" and "ru" files, French fails first, then en_US is
// tried and, if that fails too, ru_RU.
bool Application::SetLocale(const QLocale &locale)
{
    const QStringList languages = GetEnabledLanguages();
    if (languages.isEmpty()) {
        // A program built without translations shows its texts as written; Qt's own texts
        // and the formats of dates and numbers follow the language they are written in.
        LOG_INFO() << "No translations ship with this program; texts stay as written.";
        InitializeQtTranslators(SourceLocale());
        ApplyLocale(SourceLocale());
        return true;
    }
    // "C" (no language set) is no translation of its own: it asks for the default. Without
    // a translation of the default either, the texts are shown in the language they are
    // written in, with that language's catalogue (plural forms) when the program has one.
    // A fall-back the program ships no translation for is not tried: nothing failed there.
    const auto shipped = [&languages](const QLocale &candidate) {
        // A file may be named for the full locale or for the language alone: en_US is matched by
        // "en_US" or by "en".
        const QString name = candidate.name();
        return languages.contains(name) || languages.contains(name.section(QLatin1Char('_'), 0, 0));
    };
    // The requested locale is a candidate even when no file is listed for it, so that its failure
    // is logged. The order of this list is the order of preference.
    QList<QLocale> candidates;
    if (locale.language() != QLocale::C)
        candidates.append(locale);
    for (const QLocale &fallback : { GetDefaultLocale(), SourceLocale() })
        if (shipped(fallback))
            candidates.append(fallback);
    QStringList tried;
    for (const QLocale &candidate : std::as_const(candidates)) {
        // The requested locale can equal a fall-back, as en_US does by default; a second try would
        // only repeat the same failure.
        if (tried.contains(candidate.name()))
            continue;
        tried.append(candidate.name());
        if (InitializeTranslator(candidate)) {
            ApplyLocale(candidate);
            return true;
        }
    }
    return false;
}

QLocale Application::GetDefaultLocale() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Before SetLocale has succeeded this is a default-constructed QLocale.
QLocale Application::GetLocale() const
{
    return m_locale;
}

// An override must return everything in front of the locale name, separator included, because the
// same prefix serves to list the files in GetEnabledLanguages and to load them in
// InitializeTranslator.
QString Application::GetLangFilePrefix() const
{
    return QString();
}

// The program's and the shared libraries' catalogues are both required: if either fails, the
// locale counts as unusable and SetLocale moves on. Qt's catalogues are optional, and their
// absence is at most logged. Qt asks the catalogue installed last first, so the order here also
// decides which one wins for a text found in several.
bool Application::InitializeTranslator(const QLocale &locale)
{
    const QString name = locale.name();
    if (!InstallTranslator(m_appTranslator, GetLangFilePrefix() + name, name,
            "Can't load application language translation for local '",
            "Can't install application language translation for local '"))
        return false;
    if (!InstallTranslator(m_commonTranslator, kCommonLangPrefix + name, name,
            "Can't load common language translation for local '",
            "Can't install common language translation for local '"))
        return false;

    InitializeQtTranslators(locale);
    return true;
}

void Application::InitializeQtTranslators(const QLocale &locale)
{
    const QString name = locale.name();
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qtTranslator = std::make_unique<QTranslator>();
    const QString qtFile = kQtLangPrefix + name;
    // Qt's installed translations are preferred, and the program's resources serve where Qt has
    // none on the machine.
    if (qtTranslator->load(qtFile, qtFolder) || qtTranslator->load(qtFile, kResourceLangFolder)) {
        // English ships as an empty catalogue: Qt's texts are written in it.
        if (!qtTranslator->isEmpty() && !installTranslator(qtTranslator.get()))
            LOG_ERROR() << "Can't install Qt language translation for local '" << name << "'.";
    } else if (locale.language() != QLocale::English) {
        // Qt's own texts are English: there is no English file to load.
        LOG_ERROR() << "Failed to load qtbase translations";
    }
    // The former catalogue is removed even when no new one was loaded. Qt's texts then fall back
    // to English instead of staying in the previous language.
    if (m_qtTranslator)
        removeTranslator(m_qtTranslator.get());
    m_qtTranslator = std::move(qtTranslator);

    for (const std::unique_ptr<QTranslator> &translator : m_qtModuleTranslators)
        removeTranslator(translator.get());
    m_qtModuleTranslators.clear();
    // Only installed catalogues enter the list, and the others are destroyed at the end of their
    // pass. Nothing is logged, because a module without a catalogue is an expected case.
    for (const QString &prefix : kQtModuleLangPrefixes) {
        auto translator = std::make_unique<QTranslator>();
        const QString file = prefix + name;
        if ((translator->load(file, qtFolder) || translator->load(file, kResourceLangFolder)) &&
            !translator->isEmpty() && installTranslator(translator.get()))
            m_qtModuleTranslators.push_back(std::move(translator));
    }
}

void Application::ApplyLocale(const QLocale &locale)
{
    m_locale = locale;
    // Every date, time, day and month is written in the interface language, whatever the
    // system's locale: QLocale() and QML's Qt.locale() and Date formatting read the default.
    QLocale::setDefault(locale);
}

QLocale Application::SourceLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// The catalogue in use is replaced only after the new one has been loaded and installed, so a
// failure leaves the current one working. Qt does not own installed translators; the unique_ptr
// passed in keeps the object alive.
bool Application::InstallTranslator(std::unique_ptr<QTranslator> &current, const QString &fileName,
    const QString &localeName, const char *loadError, const char *installError)
{
    auto translator = std::make_unique<QTranslator>();
    // QTranslator shortens a name it can't find at its underscores and dots, so a request for
    // "app_de_DE" also finds "app_de.qm".
    if (!translator->load(fileName, ProgramLangFolder()) &&
        !translator->load(fileName, kResourceLangFolder)) {
        LOG_ERROR() << loadError << localeName << "'.";
        return false;
    }
    if (!installTranslator(translator.get())) {
        LOG_ERROR() << installError << localeName << "'.";
        return false;
    }
    if (current)
        removeTranslator(current.get());
    // Moving the unique_ptr leaves the translator at the same address, so the pointer Qt holds
    // stays valid.
    current = std::move(translator);
    return true;
}

// The order of the files matters: style sheets are joined in it, and of two equally specific rules
// the later one wins. One unreadable file ends the call before any sheet or colour is changed. A
// file with another suffix must still be readable but adds nothing.
bool Application::InitializeStyles(const QStringList &files)
{
    // Kept only where the platform still has it; otherwise the current style stays.
    setStyle(QStringLiteral("cleanlooks"));

    QString styleSheet;
    QStringList palettes;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            LOG_ERROR() << "Can't load application styles from '" << path << "'!";
            return false;
        }
        LOG_DEBUG() << "Apply new style " << path;
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("qss"))
            styleSheet += QString::fromUtf8(file.readAll());
        else if (suffix == QLatin1String("conf"))
            palettes.append(path);
    }

    styleSheet = common::gui::cs::StyleSheetScaler::Scale(styleSheet, GetDesktopScale());
    m_colorSchemeContainer->Load(palettes);
    // This destroys the former reader, so a pointer taken earlier from ColorSchemeReader() is no
    // longer valid and must be fetched again.
    m_colorSchemeReader =
        std::make_unique<common::gui::cs::ColorSchemeReader>(m_colorSchemeContainer.get());
    // Needs the palettes loaded above and changes the sheet in place, so it has to stand between
    // Load and setStyleSheet.
    m_colorSchemeContainer->ReplaceColors(styleSheet);
    setStyleSheet(styleSheet);
    return true;
}

bool Application::InitializeIcon(const QString &path)
{
    const QIcon icon(path);
    // An icon over a missing or unreadable file is not null, it only draws nothing.
    if (icon.isNull() || icon.pixmap(QSize(32, 32)).isNull()) {
        LOG_ERROR() << "Can't load icon '" << path << "'!";
        return false;
    }
    setWindowIcon(icon);
    return true;
}

QStringList Application::GetStylesFilenames() const
{
    // Sorting by name without regard to case fixes the order in which InitializeStyles joins the
    // sheets, so renaming a resource can change which rule wins.
    const QFileInfoList entries =
        QDir(QStringLiteral(":/styles"))
            .entryInfoList({ QStringLiteral("*.qss"), QStringLiteral("*.conf") },
                QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths.append(entry.absoluteFilePath());
    return paths;
}

// For ":/styles/main.qss" the part compared is "/styles/main.qss", so
// "/opt/custom/styles/main.qss" takes its place. Replacements that match no entry are dropped.
QStringList Application::ReplaceStylesFilenames(
    QStringList files, const QStringList &replacements) const
{
    for (const QString &replacement : replacements) {
        for (QString &file : files) {
            // An entry already replaced no longer starts with a colon, so the first matching
            // replacement stays and later ones can't override it.
            if (!file.startsWith(QLatin1Char(':')))
                continue;
            if (replacement.endsWith(QDir::toNativeSeparators(file.mid(1)), Qt::CaseSensitive))
                file = replacement;
        }
    }
    return files;
}

// Replacements add up over calls, since each call works on the list the last one left. To go back
// to the resource files, or to replace an entry a second time, call ResetCachedStylesFilenames
// first.
QStringList Application::CachedStylesFilenames(const QStringList &replacements)
{
    if (m_cachedStylesFilenames.isEmpty())
        m_cachedStylesFilenames = GetStylesFilenames();
    m_cachedStylesFilenames = ReplaceStylesFilenames(m_cachedStylesFilenames, replacements);
    return m_cachedStylesFilenames;
}

void Application::ResetCachedStylesFilenames()
{
    m_cachedStylesFilenames.clear();
}

QString Application::PackageName() const
{
    return QString();
}

QString Application::PackagePath() const
{
    return MakeDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../application"));
}

common::gui::cs::ColorSchemeReader *Application::ColorSchemeReader() const
{
    return m_colorSchemeReader.get();
}

// Runs in the instance that was already there. Any other text is only logged here; a derived class
// that expects arguments from ActivateApplication has to handle them in its override.
void Application::OnMessageReceived(const QString &msg)
{
    LOG_DEBUG() << "OnMessageReceived(): '" << msg << "'";
    if (msg == MSG_ACTIVATE)
        ShowApplication();
    else if (msg == MSG_STOP)
        quit();
}

// A program in /opt/app/bin gets /opt/app/data, unless SetDataPath chose another folder. Before
// the application object exists the program's folder is unknown and the result depends on the
// current directory, so the same call can give another folder later.
QString Application::dataPath()
{
    if (!g_dataPathOverride.isEmpty())
        return MakeDir(g_dataPathOverride);
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return MakeDir(programFolder.isEmpty() ? QStringLiteral("./data")
                                           : programFolder + QStringLiteral("/../data"));
}

QString Application::cachePath()
{
    return MakeDir(dataPath() + QStringLiteral("/cache"));
}

QString Application::logsPath()
{
    return MakeDir(dataPath() + QStringLiteral("/logs"));
}

QString Application::settingsPath()
{
    return MakeDir(dataPath() + QStringLiteral("/settings"));
}

QString Application::sentryBaseDatabasePath()
{
    return MakeDir(dataPath() + QDir::separator() + QStringLiteral("sentry"));
}

QString Application::solvekSentryDatabasePath()
{
    // CleanNative instead of MakeDir: the base folder is created by the call inside, this last
    // level is not.
    return CleanNative(
        sentryBaseDatabasePath() + QDir::separator() + QStringLiteral("kavro-solvek"));
}

// The value is kept in a global without a lock. An empty path brings back the default layout.
void Application::SetDataPath(const QString &path)
{
    g_dataPathOverride = path;
}

void Application::SetWorkingDir()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

// The path is returned even when the folder could not be created, so a caller notices that only
// when it uses the folder.
QString Application::MakeDir(const QString &path)
{
    const QString cleaned = CleanNative(path);
    QDir().mkpath(cleaned);
    return cleaned;
}

QString Application::ApplicationDirPath(
    const QString &, ApplicationType, const QString &baseDir, ApplicationType)
{
    return CleanNative(baseDir);
}

QString Application::ApplicationDirPath(const QString &, ApplicationType, ApplicationType)
{
    return CleanNative(QCoreApplication::applicationDirPath());
}

// The name is appended as given, with no extension added. The folder is cleaned first, so
// "/opt/app/bin/" and "tool" give "/opt/app/bin/tool" with a single slash.
QString Application::ApplicationPath(
    const QString &name, ApplicationType, const QString &baseDir, ApplicationType)
{
    return CleanNative(baseDir) + QStringLiteral("/") + name;
}

QString Application::ApplicationPath(const QString &name, ApplicationType, ApplicationType)
{
    return CleanNative(QCoreApplication::applicationDirPath()) + QStringLiteral("/") + name;
}

QString Application::GetApplicationId(const QString &id)
{
    return id;
}

double Application::GetDesktopScale()
{
    // Screens exist only with a GUI application, so a console program or a call before start-up
    // gets the neutral scale.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // 96 dots per inch count as unscaled, so a screen reporting 144 gives 1.5.
    return screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
}

// A font that fails does not stop the others; the result is false if at least one failed and true
// for an empty list.
bool Application::InitializeFonts(const QStringList &names)
{
    bool all = true;
    for (const QString &name : names) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + name) < 0) {
            LOG_WARN() << "Can't load font '" << name << "'!";
            all = false;
        }
    }
    return all;
}

void Application::InitializeSystemFonts()
{
    if (QFontDatabase::hasFamily(kSystemFontFamily))
        return;
    // Looks through all the system's shared data folders, so with /usr/share among them
    // /usr/share/fonts/truetype/roboto is found. Without such a folder the list is empty and
    // nothing is loaded.
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, kSystemFontFolder, QStandardPaths::LocateDirectory);
    for (const QString &folder : folders) {
        QDirIterator it(
            folder, { QStringLiteral("*.ttf") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFontDatabase::addApplicationFont(path) < 0)
                LOG_DEBUG() << "Can't load font '" << path << "'";
        }
    }
}

} // namespace common::app
