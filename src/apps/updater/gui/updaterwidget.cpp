#include "gui/updaterwidget.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>

#include "common/logger/logger.h"
#include "gui/updatertexts.h"
#include "ksgui/windows/framelessshadow.h"
#include "ksupdater/iupdater.h"
#include "settings/config/build.h"

KS_LOG_CATEGORY("updater.gui")

namespace ks::updater {

namespace {

constexpr QSize kDesignedSize(492, 97);

template<typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template<typename Layout>
Layout *NamedLayout(QWidget *owner, const char *name)
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    // The style sheet's paddings set every distance: the fixed window has no room to spare.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QFrame *PlainFrame(QWidget *parent, const char *name)
{
    auto *frame = Named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QLabel *Label(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    label->setIndent(0);
    return label;
}

} // namespace

UpdaterWidget::UpdaterWidget(::updater::IUpdater *engine, QWidget *parent)
    : common::gui::ext::FramelessWidget(parent)
    , m_engine(engine)
{
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildForm();
    common::gui::ext::SetFrameLessShadow(this);
    ResetFramelessWindowHeader();
    style()->polish(this);
    CenterOnScreen();

    ShowPage(m_page);
    UpdateTexts();
    emit pageChanged(m_page);
    UpdateTexts();
    SetStatus(m_stateName);
    OnUpdatingProgress(0);

    ConnectEngine();
    UpdateTitle();
    style()->polish(this);
}

UpdaterWidget::~UpdaterWidget() = default;

void UpdaterWidget::BuildForm()
{
    setObjectName(QStringLiteral("UpdaterWidget"));
    resize(kDesignedSize);
    auto *windowLayout = NamedLayout<QVBoxLayout>(this, "verticalLayout_11");
    auto *mainFrame = Named(new QFrame(this), "mainFrame");
    windowLayout->addWidget(mainFrame);
    auto *mainLayout = NamedLayout<QVBoxLayout>(mainFrame, "verticalLayout_13");

    m_headerFrame = Named(new QFrame(mainFrame), "headerFrame");
    NamedLayout<QHBoxLayout>(m_headerFrame, "horizontalLayout");
    mainLayout->addWidget(m_headerFrame);

    auto *contentFrame = Named(new QFrame(mainFrame), "contentFrame");
    mainLayout->addWidget(contentFrame);
    auto *contentLayout = NamedLayout<QVBoxLayout>(contentFrame, "verticalLayout");
    m_stackedWidget = Named(new QStackedWidget(contentFrame), "stackedWidget");
    contentLayout->addWidget(m_stackedWidget);
    BuildProgressPage();
    BuildFinishedPage();
    m_stackedWidget->setCurrentIndex(0);
}

QLabel *UpdaterWidget::AddPageHeader(QWidget *page, QBoxLayout *pageLayout, const char *frameName,
    const char *layoutName, const char *titleName, const char *logoName, int spacerWidth)
{
    auto *frame = PlainFrame(page, frameName);
    auto *layout = NamedLayout<QHBoxLayout>(frame, layoutName);
    QLabel *title = Label(frame, titleName);
    layout->addWidget(title);
    layout->addSpacerItem(
        new QSpacerItem(spacerWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(Label(frame, logoName));
    pageLayout->addWidget(frame);
    return title;
}

// Heading with logo, then step and percentage, bar and state.
void UpdaterWidget::BuildProgressPage()
{
    m_progressPage = Named(new QWidget(m_stackedWidget), "progressPage");
    auto *pageLayout = NamedLayout<QVBoxLayout>(m_progressPage, "verticalLayout_9");
    m_progressHeaderLabel = AddPageHeader(m_progressPage, pageLayout, "progressHeaderFrame",
        "horizontalLayout_18", "progressHeaderLabel", "processLogoLabel", 425);

    auto *pageFrame = Named(new QFrame(m_progressPage), "progressPageFrame");
    auto *frameLayout = NamedLayout<QVBoxLayout>(pageFrame, "verticalLayout_6");
    auto *labelsFrame = Named(new QFrame(pageFrame), "progressLabelsFrame");
    auto *labelsLayout = NamedLayout<QHBoxLayout>(labelsFrame, "horizontalLayout_3");
    m_progressTextLabel = Named(new QLabel(labelsFrame), "progressTextLabel");
    m_progressStateLabel = Named(new QLabel(labelsFrame), "progressStateLabel");
    labelsLayout->addWidget(m_progressTextLabel);
    labelsLayout->addStretch(1);
    labelsLayout->addWidget(m_progressStateLabel);
    frameLayout->addWidget(labelsFrame);
    m_progressBar = Named(new QProgressBar(pageFrame), "progressBar");
    m_progressBar->setTextVisible(false);
    m_progressBar->setInvertedAppearance(false);
    m_progressBar->setTextDirection(QProgressBar::TopToBottom);
    frameLayout->addWidget(m_progressBar);
    m_statusLabel = Named(new QLabel(pageFrame), "statusLabel");
    frameLayout->addWidget(m_statusLabel);
    frameLayout->addStretch(1);
    pageLayout->addWidget(pageFrame);
    m_stackedWidget->addWidget(m_progressPage);
}

// Heading with logo, the final state or what went wrong, and the close button.
void UpdaterWidget::BuildFinishedPage()
{
    m_updateFinishedPage = Named(new QWidget(m_stackedWidget), "updateFinishedPage");
    auto *pageLayout = NamedLayout<QVBoxLayout>(m_updateFinishedPage, "verticalLayout_10");
    m_updateFinishedLabel =
        AddPageHeader(m_updateFinishedPage, pageLayout, "updateFinishedHeaderFrame",
            "horizontalLayout_20", "updateFinishedLabel", "updateFinishedLogoLabel", 0);
    m_updateFinishedLabel->setText(QStringLiteral("Обновление"));

    auto *contentFrame = Named(new QFrame(m_updateFinishedPage), "updateFinishedContentFrame");
    auto *contentLayout = NamedLayout<QVBoxLayout>(contentFrame, "verticalLayout_12");
    m_updateFinishedTextLabel = Named(new QLabel(contentFrame), "updateFinishedTextLabel");
    m_updateFinishedTextLabel->setText(
        QStringLiteral("Уже установлена такая же или более новая версия программы"));
    m_updateFinishedTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_updateFinishedTextLabel->setWordWrap(true);
    // Texts come from the engine's state and error; never markup.
    m_updateFinishedTextLabel->setTextFormat(Qt::PlainText);
    contentLayout->addWidget(m_updateFinishedTextLabel);
    contentLayout->addStretch(1);
    pageLayout->addWidget(contentFrame);

    auto *buttonsFrame = Named(new QFrame(m_updateFinishedPage), "updateFinishedButtonsFrame");
    auto *buttonsLayout = NamedLayout<QHBoxLayout>(buttonsFrame, "horizontalLayout_19");
    buttonsLayout->addSpacerItem(
        new QSpacerItem(350, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = Named(new QPushButton(buttonsFrame), "updateFinishedClosePushButton");
    m_closeButton->setText(UpdaterTexts::CloseText());
    m_closeButton->setCursor(Qt::PointingHandCursor);
    buttonsLayout->addWidget(m_closeButton);
    pageLayout->addWidget(buttonsFrame);
    m_stackedWidget->addWidget(m_updateFinishedPage);
}

void UpdaterWidget::ConnectEngine()
{
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    if (::updater::IUpdater *engine = m_engine) {
        using Engine = ::updater::IUpdater;
        connect(engine, &Engine::error, this, &UpdaterWidget::OnError);
        connect(engine, &Engine::stateChanged, this, &UpdaterWidget::OnStateChanged);
        connect(engine, &Engine::progress, this, &UpdaterWidget::OnUpdatingProgress);
        connect(engine, &Engine::canceled, this, &UpdaterWidget::OnCanceled);
        connect(engine, &Engine::finished, this, &UpdaterWidget::OnFinished);
        connect(engine, &Engine::failed, this, &UpdaterWidget::OnFailed);
        connect(engine, &Engine::checking, this, &UpdaterWidget::OnChecking);
        connect(engine, &Engine::installing, this, &UpdaterWidget::OnInstalling);
        // Nothing to ask the user: download what is offered, finish when up to date.
        connect(engine, &Engine::actual, engine, &Engine::Finish);
        connect(engine, &Engine::available, engine, &Engine::Download);
    }
    connect(this, &QWidget::windowTitleChanged, this, &UpdaterWidget::OnWindowTitleChanged);
}

QWidget *UpdaterWidget::GetHeaderContainer()
{
    return m_headerFrame;
}

void UpdaterWidget::CenterOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area));
}

void UpdaterWidget::ShowPage(UpdatePage page)
{
    if (page == ProgressPage)
        m_stackedWidget->setCurrentWidget(m_progressPage);
    else if (page == ErrorPage || page == FinishedPage)
        m_stackedWidget->setCurrentWidget(m_updateFinishedPage);
}

void UpdaterWidget::SetPage(UpdatePage page)
{
    m_page = page;
    ShowPage(page);
    UpdateTexts();
    emit pageChanged(page);
}

void UpdaterWidget::SetStep(UpdateStep step)
{
    m_step = step;
    UpdateTexts();
}

void UpdaterWidget::SetStatus(const QString &status)
{
    m_stateName = status;
    UpdateTexts();
    LOG_INFO() << UpdaterTexts::StateText(status);
}

void UpdaterWidget::Finish()
{
    SetPage(FinishedPage);
    close();
}

void UpdaterWidget::OnError(int error, const QString &)
{
    m_errorCode = error;
    m_failingStateName = m_stateName;
}

void UpdaterWidget::OnStateChanged(const QString &stateName)
{
    SetStatus(stateName);
}

void UpdaterWidget::OnCanceled()
{
    SetPage(ErrorPage);
}

void UpdaterWidget::OnFailed()
{
    SetPage(ErrorPage);
}

void UpdaterWidget::OnFinished()
{
    QTimer::singleShot(FinishDelayMs, this, &UpdaterWidget::Finish);
}

void UpdaterWidget::OnChecking()
{
    SetStep(ReceivingStep);
}

void UpdaterWidget::OnInstalling()
{
    SetStep(InstallingStep);
}

void UpdaterWidget::OnWindowTitleChanged(const QString &title)
{
    SetHeaderText(title);
}

void UpdaterWidget::OnUpdatingProgress(int value)
{
    m_progressBar->setValue(value);
    m_progressStateLabel->setText(QString::number(value) + QLatin1Char('%'));
}

QString UpdaterWidget::InstallingVersion() const
{
    return m_engine ? m_engine->CurrentVersion() : ::Build().version();
}

void UpdaterWidget::UpdateTexts()
{
    switch (m_page) {
    case ProgressPage:
        m_progressTextLabel->setText(UpdaterTexts::StepText(m_step, InstallingVersion()));
        m_statusLabel->setText(UpdaterTexts::StateText(m_stateName));
        break;
    case ErrorPage:
        m_updateFinishedTextLabel->setText(
            UpdaterTexts::ErrorText(m_errorCode, m_failingStateName));
        break;
    case FinishedPage:
        m_updateFinishedTextLabel->setText(UpdaterTexts::StateText(m_stateName));
        break;
    }
    m_updateFinishedLabel->setText(QString());
}

void UpdaterWidget::UpdateTitle()
{
    setWindowTitle(UpdaterTexts::Title());
}

void UpdaterWidget::closeEvent(QCloseEvent *event)
{
    if (m_page == ProgressPage) {
        event->ignore();
        return;
    }
    common::gui::ext::FramelessWidget::closeEvent(event);
}

void UpdaterWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_closeButton->setText(UpdaterTexts::CloseText());
        UpdateTitle();
    }
    common::gui::ext::FramelessWidget::changeEvent(event);
}

} // namespace ks::updater
