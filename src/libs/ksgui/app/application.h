#pragma once

#include <memory>
#include <vector>

#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include "ksgui/ksgui_export.h"
#include "singleapplication/singleapplication.h"

class QTranslator;

namespace common::gui::cs {
class ColorSchemeContainer;
class ColorSchemeReader;
} // namespace common::gui::cs

namespace common::app {

/// The application object every program derives from: one running instance per id with
/// the messages "activate" and "stop", restart, the data-folder layout, fonts, styles and
/// colour scheme, and the translations of the program, the shared libraries and Qt.
class KSGUI_EXPORT Application : public singleapp::SingleApplication
{
    Q_OBJECT

public:
    /// The program a path helper is asked about; this version treats both alike.
    enum ApplicationType {
        NamedApplication = 0,
        CallingApplication = 1,
    };

    Application(const QString &id, int &argc, char **argv);
    ~Application() override;

    // The virtual operations below keep this order: the programs override by it.

    /// Emits started, then runs the event loop and returns its exit code.
    virtual int run();
    /// Asks the running instance to show itself (or passes it the first argument).
    virtual int ActivateApplication();
    /// Asks the running instance to quit.
    virtual int KillApplication();
    /// Shows and activates the activation window.
    virtual void ShowApplication();
    /// Waits up to timeout ms, in 20 ms steps, until no other instance runs.
    virtual bool WaitForClose(int timeout);
    /// Starts this program again, detached, with the arguments and quits; false when it
    /// could not be started (this instance then goes on).
    virtual bool RestartApplication(const QStringList &arguments);
    /// Locale names for which a translation file of the program exists.
    virtual QStringList GetEnabledLanguages();
    /// Applies the translations of the locale, else of the default locale.
    virtual bool SetLocale(const QLocale &locale);
    virtual QLocale GetDefaultLocale() const;
    virtual QLocale GetLocale() const;
    virtual QString GetLangFilePrefix() const;
    /// Loads and installs the program's, the shared libraries' and Qt's translations.
    virtual bool InitializeTranslator(const QLocale &locale);
    /// Assembles the style sheet and the palette from the files and applies them.
    virtual bool InitializeStyles(const QStringList &files);
    virtual bool InitializeIcon(const QString &path);
    /// The style sheets and palettes of the ":/styles" resource folder.
    virtual QStringList GetStylesFilenames() const;
    /// Puts each replacement file in place of the resource file whose path it ends with.
    virtual QStringList ReplaceStylesFilenames(
        QStringList files, const QStringList &replacements) const;
    virtual QStringList CachedStylesFilenames(const QStringList &replacements);
    virtual void ResetCachedStylesFilenames();
    virtual QString PackageName() const;
    /// The package folder beside the program's folder, created.
    virtual QString PackagePath() const;
    virtual common::gui::cs::ColorSchemeReader *ColorSchemeReader() const;

    static QString dataPath();
    static QString cachePath();
    static QString logsPath();
    static QString settingsPath();
    static QString sentryBaseDatabasePath();
    /// The crash-report client's own folder; not created here.
    static QString solvekSentryDatabasePath();
    /// Puts the data folder elsewhere; set once at start-up, before other threads run.
    static void SetDataPath(const QString &path);
    /// Makes the program's folder the current directory.
    static void SetWorkingDir();
    static QString ApplicationDirPath(const QString &name, ApplicationType type,
        const QString &baseDir, ApplicationType callerType);
    static QString ApplicationDirPath(
        const QString &name, ApplicationType type, ApplicationType callerType);
    static QString ApplicationPath(const QString &name, ApplicationType type,
        const QString &baseDir, ApplicationType callerType);
    static QString ApplicationPath(
        const QString &name, ApplicationType type, ApplicationType callerType);
    static QString GetApplicationId(const QString &id);
    /// The primary screen's logical dots per inch over 96, or 1.0 without a screen.
    static double GetDesktopScale();
    /// The language the programs' texts are written in (Russian).
    static QLocale SourceLocale();

signals:
    void started();
    /// For the programs' own application classes; the frame never emits it.
    void activateRequested();

protected slots:
    /// Handles a message of a later instance: "activate" shows this instance, "stop" quits.
    virtual void OnMessageReceived(const QString &msg);

protected:
    /// The path cleaned, in native separators, created with its missing parents.
    static QString MakeDir(const QString &path);

private:
    bool InitializeFonts(const QStringList &names);
    void InitializeSystemFonts();
    bool InstallTranslator(std::unique_ptr<QTranslator> &current, const QString &fileName,
        const QString &localeName, const char *loadError, const char *installError);
    /// Qt's own catalogues for the locale: qtbase's, then those of the other Qt modules.
    void InitializeQtTranslators(const QLocale &locale);
    /// Makes the locale the current one and the default of every QLocale.
    void ApplyLocale(const QLocale &locale);

    QLocale m_locale;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<QTranslator> m_appTranslator;
    std::unique_ptr<QTranslator> m_commonTranslator;
    std::vector<std::unique_ptr<QTranslator>> m_qtModuleTranslators;
    std::unique_ptr<common::gui::cs::ColorSchemeContainer> m_colorSchemeContainer;
    std::unique_ptr<common::gui::cs::ColorSchemeReader> m_colorSchemeReader;
    QStringList m_cachedStylesFilenames;
};

} // namespace common::app
