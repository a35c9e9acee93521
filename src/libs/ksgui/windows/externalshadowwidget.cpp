#include "ksgui/windows/externalshadowwidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>

namespace common::gui::ext {

ExternalShadowWidget::ExternalShadowWidget(QGraphicsDropShadowEffect *effect, QWidget *target)
    : QWidget(nullptr,
          Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
              Qt::WindowTransparentForInput)
    , m_effect(effect)
    , m_target(target)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGraphicsEffect(effect);
    m_label = new QLabel(this);
    if (target)
        target->installEventFilter(this);
}

void ExternalShadowWidget::UpdateGeometry()
{
    if (!m_effect || !m_target || !m_label)
        return;
    const int blur = int(m_effect->blurRadius());
    const QPoint wanted = m_target->window()->pos() - QPoint(blur, blur);
    if (pos() != wanted) {
        move(wanted);
        m_label->move(blur, blur);
    }
    if (m_label->size() != m_target->size()) {
        resize(m_target->size() + QSize(2 * blur, 2 * blur));
        m_label->resize(m_target->size());
    }
}

void ExternalShadowWidget::UpdateSnapshot()
{
    if (m_target && m_target->isVisible() && m_label)
        m_label->setPixmap(m_target->grab());
}

bool ExternalShadowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            UpdateGeometry();
            break;
        case QEvent::Show:
            show();
            UpdateGeometry();
            // The shadow belongs behind the window, not over it.
            m_target->window()->raise();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExternalShadowWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateGeometry();
    UpdateSnapshot();
}

void ExternalShadowWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}

void ExternalShadowWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    UpdateSnapshot();
}

void ExternalShadowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateSnapshot();
}

} // namespace common::gui::ext
