/*
 * Builds a frameless message window from a frame, a layout and one label. The label fills the
 * frame, and the frame filters the label's events to turn mouse presses into the messageClick
 * signal. Text and font are kept in the label alone, so the accessors simply forward to it.
 */
#include "ksgui/menus/commonpopupmessagewidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace common::gui::ext {

CommonPopupMessageWidget::CommonPopupMessageWidget(QWidget *parent)
    : QFrame(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonPopupMessageFrame"));
    resize(240, 32);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);

    m_mainVerticalLayout = new QVBoxLayout(this);
    m_mainVerticalLayout->setObjectName(QStringLiteral("mainVerticalLayout"));
    m_mainVerticalLayout->setSpacing(0);
    // Without margins the label reaches up to the frame line, so a press anywhere on the message
    // lands on the label.
    m_mainVerticalLayout->setContentsMargins(0, 0, 0, 0);

    m_messageTextLabel = new QLabel(this);
    m_messageTextLabel->setObjectName(QStringLiteral("messageTextLabel"));
    m_messageTextLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Long messages grow in height rather than in width.
    m_messageTextLabel->setWordWrap(true);
    // Messages come from outside; markup in them is shown, not rendered.
    m_messageTextLabel->setTextFormat(Qt::PlainText);
    m_mainVerticalLayout->addWidget(m_messageTextLabel);

    setWindowTitle(QString());
    // Qt::Tool makes this a window of its own even when it has a parent; the parent still deletes
    // it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_messageTextLabel->installEventFilter(this);
}

void CommonPopupMessageWidget::SetMessageText(const QString &text)
{
    m_messageTextLabel->setText(text);
}

QString CommonPopupMessageWidget::GetMessageText() const
{
    return m_messageTextLabel->text();
}

void CommonPopupMessageWidget::SetMessageFont(const QFont &font)
{
    m_messageTextLabel->setFont(font);
}

QFont CommonPopupMessageWidget::GetMessageFont() const
{
    return m_messageTextLabel->font();
}

bool CommonPopupMessageWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts, and on press rather than release. The event then goes on to the
    // base class, so the label still receives it.
    if (watched == m_messageTextLabel && event->type() == QEvent::MouseButtonPress)
        emit messageClick();
    return QFrame::eventFilter(watched, event);
}

} // namespace common::gui::ext
