#include "ksgui/windows/sizegrip.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLayout>

#include "ksgui/utils/widgetutils.h"

namespace common::gui::ext {

namespace {

QWidget *ResizedWindow(QWidget *parent)
{
    for (QWidget *widget = parent; widget; widget = widget->parentWidget()) {
        if (widget->isWindow() || widget->windowType() == Qt::SubWindow)
            return widget;
    }
    return nullptr;
}

} // namespace

SizeGrip::SizeGrip(QWidget *parent)
    : QSizeGrip(parent)
    , m_window(ResizedWindow(parent))
{
}

void SizeGrip::SetType(SizeGripType type)
{
    m_type = type;
    switch (type) {
    case HeightOnly:
        setProperty("type", QStringLiteral("horizontal"));
        WidgetUtils::Repolish(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        break;
    case WidthOnly:
        setProperty("type", QStringLiteral("vertical"));
        WidgetUtils::Repolish(this);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        break;
    default:
        break;
    }
    UpdateCursor();
}

SizeGrip::GripCorner SizeGrip::CurrentCorner() const
{
    const bool bottom = pos().y() >= height() / 2;
    const bool right = pos().x() > width() / 2;
    if (bottom)
        return right ? BottomRight : BottomLeft;
    return right ? TopRight : TopLeft;
}

bool SizeGrip::AtTop() const
{
    const GripCorner corner = CurrentCorner();
    return corner == TopLeft || corner == TopRight;
}

bool SizeGrip::AtBottom() const
{
    return !AtTop();
}

bool SizeGrip::AtLeft() const
{
    const GripCorner corner = CurrentCorner();
    return corner == TopLeft || corner == BottomLeft;
}

bool SizeGrip::AtRight() const
{
    return !AtLeft();
}

void SizeGrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->position().toPoint();
        m_pressed = true;
    }
    // The base grip would resize both ways (or hand a corner resize to the window
    // system), which a bar must not do.
    if (m_type == Corner)
        QSizeGrip::mousePressEvent(event);
}

void SizeGrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    if (m_type == Corner)
        QSizeGrip::mouseReleaseEvent(event);
}

void SizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && m_window && (event->buttons() & Qt::LeftButton)) {
        const QPoint mouse = event->position().toPoint();
        int height = m_window->height();
        int width = m_window->width();
        if (m_type != WidthOnly)
            height += AtBottom() ? mouse.y() - m_pressPos.y() : m_pressPos.y() - mouse.y();
        if (m_type != HeightOnly)
            width += AtRight() ? mouse.x() - m_pressPos.x() : m_pressPos.x() - mouse.x();

        const QSize size = QLayout::closestAcceptableSize(m_window, QSize(width, height));
        // The corner opposite the grip stays in place.
        QRect geometry = m_window->geometry();
        if (AtBottom())
            geometry.setHeight(size.height());
        else
            geometry.setTop(geometry.bottom() - size.height() + 1);
        if (AtRight())
            geometry.setWidth(size.width());
        else
            geometry.setLeft(geometry.right() - size.width() + 1);
        m_window->setGeometry(geometry);
    }
    UpdateCursor();
}

void SizeGrip::moveEvent(QMoveEvent *event)
{
    QSizeGrip::moveEvent(event);
    UpdateCursor();
}

void SizeGrip::UpdateCursor()
{
    if (m_type == HeightOnly)
        setCursor(Qt::SizeVerCursor);
    else if (m_type == WidthOnly)
        setCursor(Qt::SizeHorCursor);
}

} // namespace common::gui::ext
