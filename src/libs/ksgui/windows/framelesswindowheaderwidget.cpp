#include "ksgui/windows/framelesswindowheaderwidget.h"

#include "ksgui/utils/formbuilding.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "ksgui/utils/widgetutils.h"
#include "ksgui/widgets/elidelabel.h"
#include "ksgui/windows/widgetmovehandler.h"

namespace common::gui::ext {

namespace {

using common::gui::ext::form::MakeFrame;
using common::gui::ext::form::MakeLayout;

QPushButton *MakeButton(QWidget *parent, const char *name, const char *image)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // A default image; a program's style sheet may give another through qproperty-icon.
    button->setIcon(QIcon(QStringLiteral(":/common/windows/") + QLatin1String(image)));
    button->setIconSize(QSize(10, 10));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

struct FramelessWindowHeaderWidget::Form
{
    QFrame *mainFrame = nullptr;
    QFrame *leftFrame = nullptr;
    QLabel *logoLabel = nullptr;
    CElideLabel *titleLabel = nullptr;
    QFrame *rightFrame = nullptr;
    QFrame *buttonsFrame = nullptr;
    QPushButton *minimizeButton = nullptr;
    QPushButton *maximizeButton = nullptr;
    QPushButton *restoreButton = nullptr;
    QPushButton *closeButton = nullptr;
    // The form's plain label until the elided one takes its place.
    QLabel *plainTitleLabel = nullptr;

    void setupUi(QWidget *header)
    {
        if (header->objectName().isEmpty())
            header->setObjectName(QStringLiteral("FramelessWindowHeaderWidget"));
        header->resize(469, 23);
        header->setMouseTracking(true);
        auto *outer = MakeLayout<QVBoxLayout>(header, "verticalLayout_2");

        mainFrame = MakeFrame(header, "windowHeaderMainFrame");
        auto *row = MakeLayout<QHBoxLayout>(mainFrame, "horizontalLayout");

        leftFrame = MakeFrame(mainFrame, "windowHeaderLeftFrame");
        auto *leftLayout = MakeLayout<QHBoxLayout>(leftFrame, "horizontalLayout_4");
        logoLabel = new QLabel(leftFrame);
        logoLabel->setObjectName(QStringLiteral("windowHeaderLogoLabel"));
        leftLayout->addWidget(logoLabel);
        row->addWidget(leftFrame);

        plainTitleLabel = new QLabel(mainFrame);
        plainTitleLabel->setObjectName(QStringLiteral("windowHeaderLabel"));
        plainTitleLabel->setIndent(0);
        plainTitleLabel->setTextFormat(Qt::PlainText);
        row->addWidget(plainTitleLabel, 1);

        rightFrame = MakeFrame(mainFrame, "windowHeaderRightFrame");
        auto *rightLayout = MakeLayout<QHBoxLayout>(rightFrame, "horizontalLayout_3");
        buttonsFrame = MakeFrame(rightFrame, "windowHeaderButtonsFrame");
        auto *buttonsLayout = MakeLayout<QHBoxLayout>(buttonsFrame, "horizontalLayout_5");
        minimizeButton = MakeButton(buttonsFrame, "windowHeaderMinimizePushButton", "minimize.svg");
        maximizeButton = MakeButton(buttonsFrame, "windowHeaderMaximizePushButton", "maximize.svg");
        restoreButton = MakeButton(buttonsFrame, "windowHeaderRestorePushButton", "restore.svg");
        closeButton = MakeButton(buttonsFrame, "windowHeaderClosePushButton", "close.svg");
        for (QPushButton *button : { minimizeButton, maximizeButton, restoreButton, closeButton })
            buttonsLayout->addWidget(button);
        rightLayout->addWidget(buttonsFrame);
        row->addWidget(rightFrame);

        outer->addWidget(mainFrame);
    }
};

FramelessWindowHeaderWidget::FramelessWindowHeaderWidget(QWidget *window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_form(std::make_unique<Form>())
{
    if (m_window)
        m_window->installEventFilter(this);
    m_form->setupUi(this);
    RetranslateUi();

    if (m_window)
        new WidgetMoveHandler(m_window, this);

    m_form->titleLabel = new CElideLabel(*m_form->plainTitleLabel);
    WidgetUtils::ReplaceWidget(m_form->plainTitleLabel, m_form->titleLabel);
    m_form->plainTitleLabel = nullptr;

    if (m_window) {
        connect(m_form->minimizeButton, &QPushButton::clicked, m_window, &QWidget::showMinimized);
        connect(m_form->maximizeButton, &QPushButton::clicked, m_window, &QWidget::showMaximized);
        connect(m_form->restoreButton, &QPushButton::clicked, m_window, &QWidget::showNormal);
        connect(m_form->closeButton, &QPushButton::clicked, m_window, &QWidget::close);
    }
    UpdateButtonsStates();
}

FramelessWindowHeaderWidget::~FramelessWindowHeaderWidget() = default;

void FramelessWindowHeaderWidget::SetHeaderText(const QString &title)
{
    m_form->titleLabel->setPlainText(title);
}

void FramelessWindowHeaderWidget::UpdateButtonsStates()
{
    if (!m_window)
        return;
    const Qt::WindowFlags flags = m_window->windowFlags();
    const bool canMinimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
    const bool canMaximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
    const bool canClose = flags.testFlag(Qt::WindowCloseButtonHint);
    const bool maximized = m_window->isMaximized();

    m_form->minimizeButton->setVisible(canMinimize);
    m_form->minimizeButton->setEnabled(canMinimize);
    m_form->maximizeButton->setVisible(canMaximize && !maximized);
    m_form->maximizeButton->setEnabled(canMaximize);
    m_form->restoreButton->setVisible(canMaximize && maximized);
    m_form->restoreButton->setEnabled(canMaximize);
    m_form->closeButton->setVisible(canClose);
    m_form->closeButton->setEnabled(canClose);

    WidgetUtils::Repolish(m_form->mainFrame);
    WidgetUtils::ForceUpdate(m_form->mainFrame);
}

bool FramelessWindowHeaderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        UpdateButtonsStates();
    return QWidget::eventFilter(watched, event);
}

void FramelessWindowHeaderWidget::showEvent(QShowEvent *event)
{
    UpdateButtonsStates();
    QWidget::showEvent(event);
}

void FramelessWindowHeaderWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        m_form->titleLabel->setPlainText(QString());
    }
    QWidget::changeEvent(event);
}

void FramelessWindowHeaderWidget::RetranslateUi()
{
    m_form->minimizeButton->setToolTip(
        QCoreApplication::translate("FramelessWindowHeaderWidget", "Свернуть"));
    m_form->maximizeButton->setToolTip(
        QCoreApplication::translate("FramelessWindowHeaderWidget", "Развернуть"));
    m_form->restoreButton->setToolTip(
        QCoreApplication::translate("FramelessWindowHeaderWidget", "Свернуть в окно"));
    m_form->closeButton->setToolTip(
        QCoreApplication::translate("FramelessWindowHeaderWidget", "Закрыть"));
}

} // namespace common::gui::ext
