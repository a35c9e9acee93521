#pragma once

#include <QtCore/QSharedPointer>

#include <functional>

#include "ksgui/windows/framelesswidget.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace ks::installer {
class IInstaller;
}

namespace ks::installer::gui {

/// The interactive installer: a start page with the terms-of-use link, the settings, the
/// terms, the uninstall question, progress and result. Hidden until the engine has decided
/// whether to install or to uninstall.
class InstallerWidget : public common::gui::ext::FramelessWidget
{
    Q_OBJECT

public:
    enum Page {
        StartPage = 1,
        SettingsPage = 2,
        TermsOfUsePage = 3,
        InstallingPage = 4,
        ResultPage = 5,
        UninstallPage = 6,
        UninstallingPage = 7,
    };
    Q_ENUM(Page)

    /// Ends the program with the code (the application's Quit).
    using QuitFunction = std::function<void(int)>;
    /// Opens a web page (the feedback page after an uninstall).
    using OpenUrlFunction = std::function<void(const QUrl &)>;

    InstallerWidget(
        const QSharedPointer<IInstaller> &engine, QuitFunction quit, QWidget *parent = nullptr);
    ~InstallerWidget() override;

    Page CurrentPage() const { return m_page; }
    void SetPage(Page page);
    void SetOpenUrl(OpenUrlFunction open) { m_openUrl = std::move(open); }
    /// The maker's feedback page opened after an uninstall.
    static QUrl FeedbackUrl();

signals:
    void start();
    void install();
    void uninstall();
    void pageChanged(ks::installer::gui::InstallerWidget::Page page);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    QWidget *GetHeaderContainer() override;

private slots:
    void OnInstallClicked();
    void OnUninstallClicked();
    void OnLanguageChanged(int index);
    void OnStart();
    void OnInstallationStart();
    void OnUninstallationStart();
    void OnSilentStart();
    void OnInstallationFailed(int error, const QString &text);
    void OnInstallationProgress(int value);
    void OnInstallationStatus(const QString &text);
    void OnInstallationFinished();
    void OnUnInstallationFinished(const QString &text);

private:
    void BuildForm();
    QWidget *BuildStartPage();
    QWidget *BuildSettingsPage();
    QWidget *BuildTermsPage();
    QWidget *BuildUninstallPage();
    QWidget *BuildProgressPage();
    QWidget *BuildResultPage();
    QFrame *PageHeader(QWidget *page, const char *name, QLabel **title);
    void ConnectEngine();
    void ReadEngineChoices();
    void RetranslateForm();
    void RetranslateTexts();
    void UpdatePageTexts(Page page);
    void FillLanguages();
    void SelectCurrentLanguage();
    void ShowAndActivate();
    QString ProductText() const;

    QSharedPointer<IInstaller> m_engine;
    QuitFunction m_quit;
    OpenUrlFunction m_openUrl;
    Page m_page = StartPage;
    bool m_uninstallDone = false;

    QFrame *m_mainFrame = nullptr;
    QFrame *m_headerFrame = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_startPage = nullptr;
    QWidget *m_settingsPage = nullptr;
    QWidget *m_termsPage = nullptr;
    QWidget *m_uninstallPage = nullptr;
    QWidget *m_progressPage = nullptr;
    QWidget *m_resultPage = nullptr;
    QLabel *m_sloganLabel = nullptr;
    QLabel *m_acceptLabel = nullptr;
    QPushButton *m_termsButton = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QPushButton *m_startInstallButton = nullptr;
    QLabel *m_settingsHeader = nullptr;
    QLabel *m_languageLabel = nullptr;
    QComboBox *m_languageCombo = nullptr;
    QLabel *m_startMenuLabel = nullptr;
    QLineEdit *m_startMenuEdit = nullptr;
    QPushButton *m_startMenuButton = nullptr;
    QCheckBox *m_desktopBox = nullptr;
    QCheckBox *m_quickLaunchBox = nullptr;
    QCheckBox *m_importBox = nullptr;
    QCheckBox *m_autorunBox = nullptr;
    QCheckBox *m_runAfterBox = nullptr;
    QCheckBox *m_chromeBox = nullptr;
    QCheckBox *m_softwareRendererBox = nullptr;
    QPushButton *m_settingsBackButton = nullptr;
    QPushButton *m_settingsInstallButton = nullptr;
    QLabel *m_termsHeader = nullptr;
    QTextBrowser *m_termsBrowser = nullptr;
    QPushButton *m_termsBackButton = nullptr;
    QPushButton *m_termsInstallButton = nullptr;
    QLabel *m_uninstallHeader = nullptr;
    QLabel *m_removeLabel = nullptr;
    QCheckBox *m_removeDataBox = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_progressHeader = nullptr;
    QLabel *m_progressTextLabel = nullptr;
    QLabel *m_progressStateLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_resultHeader = nullptr;
    QLabel *m_errorTextLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace ks::installer::gui
