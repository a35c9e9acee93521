/*
 * Shows the installer's pages and hands the user's choices to an engine that does the work. The
 * constructor builds the form, connects the engine, reads its defaults and queues a start; the
 * engine answers with install, uninstall or silent, and only the first two show the window. An
 * install or remove button stores the choices, switches to the progress page and runs the engine,
 * whose signals then drive the pages. The language travels from the engine to the application, to
 * the language list and back to the engine. Without an engine, the start ends the program.
 */
#include "gui/installerwidget.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTextBrowser>

#include "common/chrome/pluginutils.h"
#include "common/logger/logger.h"
#include "core/iinstaller.h"
#include "ksgui/app/application.h"
#include "ksgui/combos/comboboxwheelignorefilter.h"
#include "ksgui/focus/comboboxfocusdrawingeventfilter.h"
#include "ksgui/gui/ext/widgetactivator.h"
#include "ksgui/utils/formbuilding.h"
#include "ksgui/windows/framelessshadow.h"
#include "settings/config/build.h"

KS_LOG_CATEGORY("installer.gui")

namespace ks::installer::gui {

using common::gui::ext::form::MakeFrame;
using common::gui::ext::form::MakeLayout;

namespace {

// Stands in for the engine's product name in ProductText when there is no engine, so that the
// title and the terms button still have a text.
const QString kNoEngineProduct = QStringLiteral("Vadaz Ividor 5.15.1");

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. Style sheets and findChild look widgets up by these object names, so a renamed
// widget can lose its styling.
template<typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *Button(QWidget *parent, const char *name)
{
    auto *button = Named(new QPushButton(parent), name);
    // Outside a QDialog a push button has this off and answers only to the space bar when focused;
    // with it on, Enter presses the button too.
    button->setAutoDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, bool checked)
{
    auto *box = Named(new QCheckBox(parent), name);
    box->setChecked(checked);
    return box;
}

// A style sheet's property selectors are evaluated when a widget is polished. After a dynamic
// property has changed, the old look stays until the widget is unpolished and polished again.
void Repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Null when the running application object is of another class, so callers test the result before
// they use it.
common::app::Application *App()
{
    return qobject_cast<common::app::Application *>(QCoreApplication::instance());
}

QString ApplicationName()
{
    return Build().applicationName();
}

} // namespace

// The order of the steps matters: the later ones use the widgets that BuildForm creates, and the
// language can be selected only after RetranslateTexts has filled the list.
InstallerWidget::InstallerWidget(
    const QSharedPointer<IInstaller> &engine, QuitFunction quit, QWidget *parent)
    : common::gui::ext::FramelessWidget(parent)
    , m_engine(engine)
    , m_quit(std::move(quit))
    , m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("InstallerWidget"));
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildForm();
    common::gui::ext::SetFrameLessShadow(this);
    ResetFramelessWindowHeader();
    setAttribute(Qt::WA_DeleteOnClose);
    style()->polish(this);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Puts the window's centre on the centre of the free screen area: with 1920x1040 free and a
    // window of 640x480, the centres are (959,519) and (319,239), so it moves to (640,280).
    move(available.center() - rect().center());

    SetPage(m_page);
    // The start menu row is hidden but still in use: ReadEngineChoices fills the edit and
    // OnInstallClicked hands its text back, so the engine's own path makes the round trip.
    m_startMenuLabel->hide();
    m_startMenuEdit->hide();
    m_startMenuButton->hide();
    new common::gui::ext::ComboboxWheelIgnoreFilter(m_languageCombo);
    new common::gui::ext::ComboboxFocusDrawingEventFilter(m_languageCombo);
    // The default delegate of a combo box ignores much of a style sheet's item rules; a
    // QStyledItemDelegate follows them in the drop-down list.
    m_languageCombo->view()->setItemDelegate(new QStyledItemDelegate(m_languageCombo));
    m_removeButton->setProperty("buttonStyle", QStringLiteral("warning"));
    for (QPushButton *button :
        { m_startInstallButton, m_settingsInstallButton, m_termsInstallButton })
        button->setProperty("buttonStyle", QStringLiteral("primary"));
    // The buttonStyle property was set after the style had been polished, so each of these buttons
    // has to be polished again to show it.
    for (QPushButton *button :
        { m_removeButton, m_startInstallButton, m_settingsInstallButton, m_termsInstallButton })
        Repolish(button);

    ConnectEngine();
    if (m_engine)
        ReadEngineChoices();
    // Connected before RetranslateTexts sets the window title, so that the first title reaches the
    // header as well.
    connect(this, &QWidget::windowTitleChanged, this,
        [this](const QString &title) { SetHeaderText(title); });
    RetranslateForm();
    RetranslateTexts();
    SelectCurrentLanguage();
    // Arrives through a queued connection: OnStart runs from the event loop, after the constructor
    // has returned, so the engine's first signals meet a finished window.
    Q_EMIT start();
}

InstallerWidget::~InstallerWidget() = default;

// setPath replaces only the path, so scheme and host follow the build's home page setting.
QUrl InstallerWidget::FeedbackUrl()
{
    QUrl url(QStringLiteral(KS_INSTALLER_HOME_PAGE));
    url.setPath(QStringLiteral("/promopage/ks-feedback/"));
    return url;
}

// The frame exists only once BuildForm has run, so nothing may ask for it earlier.
QWidget *InstallerWidget::GetHeaderContainer()
{
    return m_headerFrame;
}

void InstallerWidget::BuildForm()
{
    auto *outer = MakeLayout<QVBoxLayout>(this, "verticalLayout");
    m_mainFrame = MakeFrame(this, "mainFrame");
    outer->addWidget(m_mainFrame);
    auto *mainLayout = MakeLayout<QVBoxLayout>(m_mainFrame, "mainLayout");
    m_headerFrame = MakeFrame(m_mainFrame, "headerFrame");
    MakeLayout<QHBoxLayout>(m_headerFrame, "headerLayout");
    mainLayout->addWidget(m_headerFrame);
    QFrame *content = MakeFrame(m_mainFrame, "contentFrame");
    mainLayout->addWidget(content, 1);
    auto *contentLayout = MakeLayout<QVBoxLayout>(content, "contentLayout");
    m_stack = Named(new QStackedWidget(content), "stackedWidget");
    contentLayout->addWidget(m_stack);
    // The pages are created without a parent, and the stack takes ownership as they are added.
    // Their order here is free, because SetPage selects a page by its pointer and not by its
    // index.
    for (QWidget *page : { BuildStartPage(), BuildSettingsPage(), BuildTermsPage(),
             BuildUninstallPage(), BuildProgressPage(), BuildResultPage() })
        m_stack->addWidget(page);
    // Just a first choice: the constructor's SetPage call then selects the page held in m_page.
    m_stack->setCurrentWidget(m_settingsPage);
}

// Builds the title bar that the inner pages share and passes the title label back through the last
// parameter, for RetranslateForm to fill. The object names grow from the given one: "settings"
// yields settingsHeaderFrame, settingsHeaderLayout, settingsHeaderLabel and settingsLogoLabel.
QFrame *InstallerWidget::PageHeader(QWidget *page, const char *name, QLabel **title)
{
    const QByteArray base(name);
    QFrame *frame = MakeFrame(page, (base + "HeaderFrame").constData());
    auto *layout = MakeLayout<QHBoxLayout>(frame, (base + "HeaderLayout").constData());
    *title = Named(new QLabel(frame), (base + "HeaderLabel").constData());
    layout->addWidget(*title);
    layout->addStretch(1);
    layout->addWidget(Named(new QLabel(frame), (base + "LogoLabel").constData()));
    return frame;
}

QWidget *InstallerWidget::BuildStartPage()
{
    m_startPage = Named(new QWidget(), "startPage");
    auto *layout = MakeLayout<QVBoxLayout>(m_startPage, "startPageLayout");
    layout->addWidget(Named(new QLabel(m_startPage), "startPageLogoLabel"));
    m_sloganLabel = Named(new QLabel(m_startPage), "makeCloserLabel");
    m_acceptLabel = Named(new QLabel(m_startPage), "acceptTermsOfUseLabel");
    layout->addWidget(m_sloganLabel);
    layout->addWidget(m_acceptLabel);
    QFrame *terms = MakeFrame(m_startPage, "termsOfUseFrame");
    auto *termsLayout = MakeLayout<QHBoxLayout>(terms, "termsOfUseLayout");
    m_termsButton = Button(terms, "acceptTermsOfUsePushButton");
    // Equal stretches on both sides keep the button in the middle.
    termsLayout->addStretch(1);
    termsLayout->addWidget(m_termsButton);
    termsLayout->addStretch(1);
    layout->addWidget(terms);
    layout->addStretch(1);
    QFrame *buttons = MakeFrame(m_startPage, "startButtonsFrame");
    auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttons, "startButtonsLayout");
    m_settingsButton = Button(buttons, "settingsPushButton");
    m_startInstallButton = Button(buttons, "startInstallPushButton");
    buttonsLayout->addWidget(m_settingsButton);
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(m_startInstallButton);
    layout->addWidget(buttons);
    return m_startPage;
}

QWidget *InstallerWidget::BuildSettingsPage()
{
    m_settingsPage = Named(new QWidget(), "settingsPage");
    auto *layout = MakeLayout<QVBoxLayout>(m_settingsPage, "settingsPageLayout");
    layout->addWidget(PageHeader(m_settingsPage, "settings", &m_settingsHeader));
    QFrame *content = MakeFrame(m_settingsPage, "settingsContentFrame");
    auto *contentLayout = MakeLayout<QVBoxLayout>(content, "settingsContentLayout");
    QFrame *grid = MakeFrame(content, "settingsGridFrame");
    auto *gridLayout = MakeLayout<QGridLayout>(grid, "settingsGridLayout");
    m_languageLabel = Named(new QLabel(grid), "languageLabel");
    m_languageCombo = Named(new QComboBox(grid), "languageComboBox");
    gridLayout->addWidget(m_languageLabel, 0, 0);
    gridLayout->addWidget(m_languageCombo, 0, 1);
    m_startMenuLabel = Named(new QLabel(grid), "startMenuFolderLabel");
    QFrame *folder = MakeFrame(grid, "startFolderFrame");
    auto *folderLayout = MakeLayout<QHBoxLayout>(folder, "startFolderLayout");
    m_startMenuEdit = Named(new QLineEdit(folder), "startMenuFolderLineEdit");
    m_startMenuEdit->setMaxLength(255);
    m_startMenuButton = Button(folder, "changeStartMenuFolderPushButton");
    folderLayout->addWidget(m_startMenuEdit);
    folderLayout->addWidget(m_startMenuButton);
    gridLayout->addWidget(m_startMenuLabel, 1, 0);
    gridLayout->addWidget(folder, 1, 1);
    contentLayout->addWidget(grid);
    // These check marks are what shows without an engine. With one, ReadEngineChoices overwrites
    // them, except for the software renderer box, which starts unchecked in either case.
    m_desktopBox = CheckBox(content, "createShortcutCheckBox", true);
    m_quickLaunchBox = CheckBox(content, "createQuickLaunchShortcutCheckBox", true);
    m_importBox = CheckBox(content, "importOldDataCheckBox", true);
    m_autorunBox = CheckBox(content, "autorunCheckBox", true);
    m_autorunBox->setCursor(Qt::PointingHandCursor);
    m_runAfterBox = CheckBox(content, "runAfterSetupCheckBox", true);
    m_chromeBox = CheckBox(content, "installChromeExtensionCheckBox", false);
    m_softwareRendererBox = CheckBox(content, "useSoftwareRendererCheckBox", false);
    for (QCheckBox *box : { m_desktopBox, m_quickLaunchBox, m_importBox, m_autorunBox,
             m_runAfterBox, m_chromeBox, m_softwareRendererBox })
        contentLayout->addWidget(box);
    contentLayout->addStretch(1);
    // The stretch factor gives all spare height to the content, so the header stays at the top and
    // the buttons at the bottom.
    layout->addWidget(content, 1);
    QFrame *buttons = MakeFrame(m_settingsPage, "settingsButtonsFrame");
    auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttons, "settingsButtonsLayout");
    m_settingsBackButton = Button(buttons, "settingsBackPushButton");
    m_settingsInstallButton = Button(buttons, "settingsInstallPushButton");
    buttonsLayout->addWidget(m_settingsBackButton);
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(m_settingsInstallButton);
    layout->addWidget(buttons);
    return m_settingsPage;
}

QWidget *InstallerWidget::BuildTermsPage()
{
    m_termsPage = Named(new QWidget(), "termsOfUsePage");
    auto *layout = MakeLayout<QVBoxLayout>(m_termsPage, "termsOfUsePageLayout");
    layout->addWidget(PageHeader(m_termsPage, "termsOfUse", &m_termsHeader));
    m_termsBrowser = Named(new QTextBrowser(m_termsPage), "termsOfUsageTextBrowser");
    m_termsBrowser->setFrameShape(QFrame::NoFrame);
    m_termsBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_termsBrowser, 1);
    QFrame *buttons = MakeFrame(m_termsPage, "termsOfUseButtonsFrame");
    auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttons, "termsOfUseButtonsLayout");
    m_termsBackButton = Button(buttons, "termsOfUseBackPushButton");
    m_termsInstallButton = Button(buttons, "termsOfUseInstallPushButton");
    buttonsLayout->addWidget(m_termsBackButton);
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(m_termsInstallButton);
    layout->addWidget(buttons);
    return m_termsPage;
}

QWidget *InstallerWidget::BuildUninstallPage()
{
    m_uninstallPage = Named(new QWidget(), "uninstallPage");
    auto *layout = MakeLayout<QVBoxLayout>(m_uninstallPage, "uninstallPageLayout");
    layout->addWidget(PageHeader(m_uninstallPage, "uninstall", &m_uninstallHeader));
    QFrame *content = MakeFrame(m_uninstallPage, "uninstallContentFrame");
    auto *contentLayout = MakeLayout<QVBoxLayout>(content, "uninstallContentLayout");
    m_removeLabel = Named(new QLabel(content), "removeSolvekLabel");
    m_removeDataBox = CheckBox(content, "removeUserDataCheckBox", false);
    m_removeDataBox->setCursor(Qt::PointingHandCursor);
    contentLayout->addWidget(m_removeLabel);
    contentLayout->addWidget(m_removeDataBox);
    contentLayout->addStretch(1);
    layout->addWidget(content, 1);
    QFrame *buttons = MakeFrame(m_uninstallPage, "uninstallButtonsFrame");
    auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttons, "uninstallButtonsLayout");
    m_removeButton = Button(buttons, "removePushButton");
    m_cancelButton = Button(buttons, "cancelPushButton");
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(m_removeButton);
    buttonsLayout->addWidget(m_cancelButton);
    layout->addWidget(buttons);
    return m_uninstallPage;
}

// Serves both installing and uninstalling; UpdatePageTexts sets the heading that tells them apart.
QWidget *InstallerWidget::BuildProgressPage()
{
    m_progressPage = Named(new QWidget(), "progressPage");
    auto *layout = MakeLayout<QVBoxLayout>(m_progressPage, "progressPageLayout");
    layout->addWidget(PageHeader(m_progressPage, "progress", &m_progressHeader));
    QFrame *frame = MakeFrame(m_progressPage, "progressPageFrame");
    auto *frameLayout = MakeLayout<QVBoxLayout>(frame, "progressPageFrameLayout");
    QFrame *labels = MakeFrame(frame, "progressLabelsFrame");
    auto *labelsLayout = MakeLayout<QHBoxLayout>(labels, "progressLabelsLayout");
    m_progressTextLabel = Named(new QLabel(labels), "progressTextLabel");
    m_progressStateLabel = Named(new QLabel(labels), "progressStateLabel");
    labelsLayout->addWidget(m_progressTextLabel);
    labelsLayout->addStretch(1);
    labelsLayout->addWidget(m_progressStateLabel);
    frameLayout->addWidget(labels);
    m_progressBar = Named(new QProgressBar(frame), "progressBar");
    m_progressBar->setValue(0);
    // The bar draws no number of its own, because OnInstallationProgress writes the percentage
    // into the state label above it.
    m_progressBar->setTextVisible(false);
    frameLayout->addWidget(m_progressBar);
    m_statusLabel = Named(new QLabel(frame), "statusLabel");
    m_statusLabel->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(m_statusLabel);
    frameLayout->addStretch(1);
    layout->addWidget(frame, 1);
    return m_progressPage;
}

// Shows the outcome of a failed run and also the closing text of a successful uninstall, despite
// the object names. Word wrap lets messages of any length fit the width.
QWidget *InstallerWidget::BuildResultPage()
{
    m_resultPage = Named(new QWidget(), "installErrorPage");
    auto *layout = MakeLayout<QVBoxLayout>(m_resultPage, "installErrorPageLayout");
    layout->addWidget(PageHeader(m_resultPage, "installError", &m_resultHeader));
    QFrame *content = MakeFrame(m_resultPage, "installErrorContentFrame");
    auto *contentLayout = MakeLayout<QVBoxLayout>(content, "installErrorContentLayout");
    m_errorTextLabel = Named(new QLabel(content), "errorTextLabel");
    m_errorTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_errorTextLabel->setWordWrap(true);
    contentLayout->addWidget(m_errorTextLabel);
    contentLayout->addStretch(1);
    layout->addWidget(content, 1);
    QFrame *buttons = MakeFrame(m_resultPage, "installErrorButtonsFrame");
    auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttons, "installErrorButtonsLayout");
    buttonsLayout->addSpacing(350);
    buttonsLayout->addStretch(1);
    m_closeButton = Button(buttons, "installClosePushButton");
    buttonsLayout->addWidget(m_closeButton);
    layout->addWidget(buttons);
    return m_resultPage;
}

void InstallerWidget::ConnectEngine()
{
    connect(m_settingsButton, &QPushButton::clicked, this, [this]() { SetPage(SettingsPage); });
    connect(m_termsButton, &QPushButton::clicked, this, [this]() { SetPage(TermsOfUsePage); });
    for (QPushButton *back : { m_settingsBackButton, m_termsBackButton })
        connect(back, &QPushButton::clicked, this, [this]() { SetPage(StartPage); });
    // The buttons don't call the engine: they emit the window's own install signal, which both
    // OnInstallClicked and the engine receive. Remove works alike through uninstall.
    for (QPushButton *installButton :
        { m_termsInstallButton, m_startInstallButton, m_settingsInstallButton })
        connect(installButton, &QPushButton::clicked, this, &InstallerWidget::install);
    connect(m_removeButton, &QPushButton::clicked, this, &InstallerWidget::uninstall);
    // Cancel and Close go through closeEvent, just like the window's own close button, so the same
    // checks apply to all of them.
    for (QPushButton *closing : { m_cancelButton, m_closeButton })
        connect(closing, &QPushButton::clicked, this, &QWidget::close);
    // Must stay ahead of the connections to the engine further down. Qt calls slots in the order
    // they were connected, so the choices are stored in the engine before its Install or Uninstall
    // begins; the other way round, it would start with old values.
    connect(this, &InstallerWidget::install, this, &InstallerWidget::OnInstallClicked);
    connect(this, &InstallerWidget::uninstall, this, &InstallerWidget::OnUninstallClicked);
    connect(m_languageCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &InstallerWidget::OnLanguageChanged);
    connect(this, &InstallerWidget::start, this, &InstallerWidget::OnStart, Qt::QueuedConnection);
    // The window's own buttons work up to here without an engine; the rest needs the engine's
    // signals and slots.
    if (!m_engine)
        return;
    IInstaller *engine = m_engine.get();
    connect(engine, &IInstaller::install, this, &InstallerWidget::OnInstallationStart);
    connect(engine, &IInstaller::uninstall, this, &InstallerWidget::OnUninstallationStart);
    connect(engine, &IInstaller::silent, this, &InstallerWidget::OnSilentStart);
    connect(engine, &IInstaller::failed, this, &InstallerWidget::OnInstallationFailed);
    connect(engine, &IInstaller::progress, this, &InstallerWidget::OnInstallationProgress);
    connect(engine, &IInstaller::status, this, &InstallerWidget::OnInstallationStatus);
    connect(engine, &IInstaller::finished, this, &InstallerWidget::OnInstallationFinished);
    connect(this, &InstallerWidget::install, engine, &IInstaller::Install);
    connect(this, &InstallerWidget::uninstall, engine, &IInstaller::Uninstall);
    connect(
        engine, &IInstaller::uninstallFinished, this, &InstallerWidget::OnUnInstallationFinished);
}

// Fills the boxes from the engine's values, the counterpart of OnInstallClicked. Needs an engine,
// which the constructor checks before the call.
void InstallerWidget::ReadEngineChoices()
{
    m_desktopBox->setChecked(m_engine->DesktopShortcut());
    // A hidden box keeps its check mark, and OnInstallClicked passes it on all the same.
    m_quickLaunchBox->setVisible(m_engine->IsQuickLaunchAvailable());
    m_quickLaunchBox->setChecked(m_engine->QuickLaunchShortcut());
    m_importBox->setChecked(m_engine->ImportUserData());
    m_autorunBox->setChecked(m_engine->RunOnSystemStart());
    m_runAfterBox->setChecked(m_engine->RunAfterInstall());
    m_removeDataBox->setChecked(m_engine->RemoveUserData());
    m_startMenuEdit->setText(m_engine->StartMenuPath().trimmed());
    // The extension is offered only where Chrome is installed and starts unchecked, so it takes a
    // deliberate click to get it.
    m_chromeBox->setVisible(common::chrome::PluginUtils::IsChromeInstalled());
    m_chromeBox->setChecked(false);
    // Sets the application's language from the engine before the texts are filled and the list
    // entry is selected; SelectCurrentLanguage later reports the result back to the engine.
    if (common::app::Application *app = App())
        app->SetLocale(m_engine->Locale());
}

void InstallerWidget::SetPage(Page page)
{
    m_page = page;
    // Indexed by Page, so the entries must follow the order of that enum: a new page needs its
    // entry at the same position. Index 0 has no page, and the progress page appears twice, for
    // installing and for uninstalling.
    QWidget *widgets[] = { nullptr, m_startPage, m_settingsPage, m_termsPage, m_progressPage,
        m_resultPage, m_uninstallPage, m_progressPage };
    m_stack->setCurrentWidget(widgets[page]);
    // The background is chosen by a style sheet rule on this property, so the frame has to be
    // polished again after each change.
    m_mainFrame->setProperty(
        "background", page == StartPage ? QStringLiteral("setup") : QStringLiteral("white"));
    Repolish(m_mainFrame);
    UpdatePageTexts(page);
    Q_EMIT pageChanged(page);
}

QString InstallerWidget::ProductText() const
{
    return m_engine ? m_engine->ProductFullName() : kNoEngineProduct;
}

// Sets the texts that contain a name or depend on the page. Only the given page is handled; the
// others get theirs when SetPage shows them.
void InstallerWidget::UpdatePageTexts(Page page)
{
    switch (page) {
    case StartPage:
        m_termsButton->setText(tr("Условиями использования %1").arg(ProductText()));
        break;
    case InstallingPage:
        m_progressTextLabel->setText(tr("Благодарим за выбор %1").arg(ApplicationName()));
        break;
    case UninstallPage:
        m_removeLabel->setText(tr("Удалить %1 из системы?").arg(ApplicationName()));
        break;
    case UninstallingPage:
        m_progressTextLabel->setText(tr("Идет удаление программы"));
        break;
    default:
        break;
    }
}

// Sets the fixed texts, from the translation context "InstallerWidget", while tr elsewhere in this
// class uses the class's full name with its namespaces. A text moved from one to the other loses
// its translation.
void InstallerWidget::RetranslateForm()
{
    auto t = [](const char *text) { return QCoreApplication::translate("InstallerWidget", text); };
    m_sloganLabel->setText(t("СВЯЗЬ БЕЗ ГРАНИЦ"));
    m_acceptLabel->setText(t("Нажимая \"<b>Принять и установить</b>\", Вы соглашаетесь с"));
    // A general text that UpdatePageTexts replaces with the engine's product name.
    // RetranslateTexts therefore has to run after this method, or the start page would keep the
    // general one.
    m_termsButton->setText(t("Условиями использования Z.EROROV KAVRO VOZAZE"));
    m_settingsButton->setText(t("Настройки"));
    m_settingsHeader->setText(t("Настройки"));
    for (QPushButton *button :
        { m_startInstallButton, m_settingsInstallButton, m_termsInstallButton })
        button->setText(t("Принять и установить"));
    m_languageLabel->setText(t("Язык программы"));
    m_startMenuLabel->setText(t("Папка в меню \"Пуск\""));
    m_startMenuButton->setText(t("Изменить..."));
    m_desktopBox->setText(t("Создать ярлык на рабочем столе"));
    m_quickLaunchBox->setText(t("Создать ярлык в панели быстрого запуска"));
    m_importBox->setText(t("Импортировать данные предыдущей установки"));
    m_autorunBox->setText(t("Запускать программу при старте системы"));
    m_runAfterBox->setText(t("Запустить после установки"));
    m_chromeBox->setText(t("Установить расширение Click-to-call для Google Chrome"));
    m_softwareRendererBox->setText(t("Использовать софтверный рендерер"));
    m_settingsBackButton->setText(t("< Назад"));
    m_termsBackButton->setText(t("< Назад"));
    m_termsHeader->setText(t("Условия пользовательского соглашения"));
    m_removeLabel->setText(t("Удалить Z.EROROV из системы?"));
    m_removeDataBox->setText(t("Удалить пользовательские данные"));
    m_removeButton->setText(t("Удалить"));
    m_cancelButton->setText(t("Отмена"));
    m_errorTextLabel->setText(t("Уже установлена такая же или более новая версия программы"));
    m_closeButton->setText(t("Закрыть"));
}

void InstallerWidget::RetranslateTexts()
{
    setWindowTitle(tr("Установка %1").arg(ProductText()));
    QFile agreement(QStringLiteral(":/agreement/agreement.html"));
    // If the resource can't be opened, the browser keeps the text it had.
    if (agreement.open(QIODevice::ReadOnly))
        m_termsBrowser->setHtml(QString::fromUtf8(agreement.readAll()));
    UpdatePageTexts(m_page);
    const int index = m_languageCombo->currentIndex();
    // Clearing and refilling the list changes its current index. Without the block each change
    // would reach OnLanguageChanged, which sets the application's language and so could bring on
    // the next retranslation.
    m_languageCombo->blockSignals(true);
    FillLanguages();
    // Restores the selection by position, which relies on the languages coming back in the same
    // order. On the first call the list is still empty and the index is -1, so nothing is selected
    // until SelectCurrentLanguage runs.
    m_languageCombo->setCurrentIndex(index);
    m_languageCombo->blockSignals(false);
    m_languageCombo->update();
}

void InstallerWidget::FillLanguages()
{
    m_languageCombo->clear();
    const QStringList codes = App() ? App()->GetEnabledLanguages() : QStringList();
    for (const QString &code : codes) {
        const QLocale locale(code);
        // The entry's data holds the locale and the English language name with a blank between
        // them: code "ru" gives "ru_RU Russian". OnLanguageChanged reads the first part,
        // SelectCurrentLanguage compares the whole and then the second part.
        const QString data =
            locale.name() + QLatin1Char(' ') + QLocale::languageToString(locale.language());
        QString text = locale.nativeLanguageName();
        // Qt's native names may carry a country, as in "American English", or start in lower case,
        // as Russian does, so these two are spelled out.
        if (locale.language() == QLocale::English)
            text = QStringLiteral("English");
        else if (locale.language() == QLocale::Russian)
            text = QStringLiteral("Русский");
        m_languageCombo->addItem(
            QIcon(QStringLiteral(":/flags/flag_") + code + QStringLiteral(".png")), text, data);
    }
}

void InstallerWidget::SelectCurrentLanguage()
{
    const QLocale locale = App() ? App()->GetLocale() : QLocale();
    const QString language = QLocale::languageToString(locale.language());
    // Looks for the exact locale first and then for the first entry of the same language: "ru_UA
    // Russian" isn't in a list that has "ru_RU Russian", but the ending " Russian" matches. The
    // blank in front makes sure that a whole word is compared. Without a match the index stays -1
    // and the list shows no selection.
    int index = m_languageCombo->findData(locale.name() + QLatin1Char(' ') + language);
    if (index < 0) {
        for (int i = 0; i < m_languageCombo->count() && index < 0; ++i)
            if (m_languageCombo->itemData(i).toString().endsWith(
                    QLatin1Char(' ') + language, Qt::CaseInsensitive))
                index = i;
    }
    // Blocked because OnLanguageChanged calls this method; a signal from here would lead straight
    // back into it.
    m_languageCombo->blockSignals(true);
    m_languageCombo->setCurrentIndex(index);
    m_languageCombo->blockSignals(false);
    // The engine gets the application's locale, not the entry's: with ru_UA in use it receives
    // ru_UA even when ru_RU is selected.
    if (m_engine)
        m_engine->SetLocale(locale);
}

void InstallerWidget::OnLanguageChanged(int index)
{
    const QString data = m_languageCombo->itemData(index).toString();
    // Takes the part before the first blank, so "ru_RU Russian" sets the locale ru_RU.
    if (common::app::Application *app = App())
        app->SetLocale(QLocale(data.section(QLatin1Char(' '), 0, 0)));
    SelectCurrentLanguage();
}

// Qt sends LanguageChange when a translator is installed or removed. The fixed texts come first,
// because RetranslateTexts overwrites some of them; the base class still gets every event.
void InstallerWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateForm();
        RetranslateTexts();
    }
    common::gui::ext::FramelessWidget::changeEvent(event);
}

// Runs before the engine's Install, thanks to the order in ConnectEngine, and is the one place
// where the choices of the settings page reach the engine. A choice added to that page has to be
// passed on here.
void InstallerWidget::OnInstallClicked()
{
    if (m_engine) {
        m_engine->SetDesktopShortcut(m_desktopBox->isChecked());
        m_engine->SetQuickLaunchShortcut(m_quickLaunchBox->isChecked());
        m_engine->SetImportUserData(m_importBox->isChecked());
        m_engine->SetRunOnSystemStart(m_autorunBox->isChecked());
        m_engine->SetRunAfterInstall(m_runAfterBox->isChecked());
        m_engine->SetStartMenuPath(m_startMenuEdit->text().trimmed());
        m_engine->SetInstallChromeEx(m_chromeBox->isChecked());
        m_engine->SetUseSoftwareRenderer(m_softwareRendererBox->isChecked());
    }
    SetPage(InstallingPage);
}

void InstallerWidget::OnUninstallClicked()
{
    // The engine's Uninstall follows on the same signal, so the answer about the user data has to
    // be stored here first.
    if (m_engine)
        m_engine->SetRemoveUserData(m_removeDataBox->isChecked());
    SetPage(UninstallingPage);
}

void InstallerWidget::OnStart()
{
    if (m_engine) {
        m_engine->Start();
        return;
    }
    // Without an engine no signal would ever show the window or end the program, so it quits at
    // once. m_quit is called without a test and must be callable.
    LOG_CRIT() << "Installer instance is null!";
    m_quit(0);
}

void InstallerWidget::ShowAndActivate()
{
    common::gui::ext::WidgetActivator::Show(this);
    common::gui::ext::WidgetActivator::Activate(this, true);
}

// The window stays hidden until the engine asks for an installation or, in OnUninstallationStart,
// for a removal. The page is switched first, so the user doesn't see another one flash up.
void InstallerWidget::OnInstallationStart()
{
    SetPage(StartPage);
    ShowAndActivate();
}

void InstallerWidget::OnUninstallationStart()
{
    SetPage(UninstallPage);
    ShowAndActivate();
}

// Leaves the window hidden: a silent run only reaches the log here.
void InstallerWidget::OnSilentStart()
{
    LOG_CRIT() << "Silent mode activated!";
}

// The value serves as a percentage: the bar keeps its default range of 0 to 100, and 42 appears as
// "42%".
void InstallerWidget::OnInstallationProgress(int value)
{
    m_progressBar->setValue(value);
    m_progressStateLabel->setText(QString::number(value) + QLatin1Char('%'));
}

void InstallerWidget::OnInstallationStatus(const QString &text)
{
    LOG_INFO() << "Status '" << text << "'";
    m_statusLabel->setText(text);
}

// Handles failures of both kinds of run. m_uninstallDone stays false, so closing the window after
// a failed removal doesn't open the feedback page.
void InstallerWidget::OnInstallationFailed(int error, const QString &text)
{
    LOG_ERROR() << "Installation failed with error (" << error << "), message='" << text << "'.";
    m_errorTextLabel->setText(text);
    SetPage(ResultPage);
}

void InstallerWidget::OnInstallationFinished()
{
    LOG_INFO() << "Installation finished!";
    // A prepared uninstall rerun has nothing to show; the program ends the same way.
    m_quit(0);
}

void InstallerWidget::OnUnInstallationFinished(const QString &text)
{
    m_errorTextLabel->setText(text);
    SetPage(ResultPage);
    // Remembered for closeEvent, which opens the feedback page once the user closes this result.
    m_uninstallDone = true;
}

void InstallerWidget::closeEvent(QCloseEvent *event)
{
    // While the engine works, every attempt to close is refused, whether by button, title bar or
    // keyboard, so the window can't vanish in the middle of a run.
    if (m_engine && m_engine->IsRunning()) {
        event->ignore();
        return;
    }
    if (m_uninstallDone) {
        m_openUrl(FeedbackUrl());
        // Reset at once, so that a second close event doesn't open the page again.
        m_uninstallDone = false;
    }
    m_quit(0);
    // With WA_DeleteOnClose set, an accepted close also deletes this window, so nothing may use it
    // afterwards.
    event->accept();
}

} // namespace ks::installer::gui
