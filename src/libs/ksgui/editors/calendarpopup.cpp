#include "ksgui/editors/calendarpopup.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QMoveEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTextCharFormat>

namespace common::gui::ext {

namespace {

// The translation context of the locale name in the common-library translation.
constexpr char kContext[] = "CalendarPopup";
const QString kDayViewName = QStringLiteral("qt_calendar_calendarview");
const QColor kAccent(QStringLiteral("#298ee6"));
const QColor kCellBackground(QStringLiteral("#ffffff"));
constexpr int kTodayDotSize = 5;

} // namespace

CalendarPopup::CalendarPopup(QWidget *anchor)
    : QCalendarWidget(anchor)
{
    SetParentWidget(anchor);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    if (QWidget *dayView = findChild<QWidget *>(kDayViewName))
        dayView->installEventFilter(this);
    SetAlignment(Qt::AlignHCenter | Qt::AlignBottom, true);
    retranslateUi();
}

QString CalendarPopup::GetHeaderFontFamily() const
{
    return m_headerFontFamily;
}

void CalendarPopup::SetHeaderFontFamily(const QString &family)
{
    m_headerFontFamily = family;
}

QColor CalendarPopup::GetHeaderTextColor() const
{
    return m_headerTextColor;
}

void CalendarPopup::SetHeaderTextColor(const QColor &color)
{
    m_headerTextColor = color;
    if (!color.isValid())
        return;
    QTextCharFormat format = headerTextFormat();
    format.setForeground(color);
    setHeaderTextFormat(format);
}

QColor CalendarPopup::GetWeekendTextColor() const
{
    return m_weekendTextColor;
}

void CalendarPopup::SetWeekendTextColor(const QColor &color)
{
    m_weekendTextColor = color;
    if (!color.isValid())
        return;
    for (const Qt::DayOfWeek day : { Qt::Saturday, Qt::Sunday }) {
        QTextCharFormat format = weekdayTextFormat(day);
        format.setForeground(color);
        setWeekdayTextFormat(day, format);
    }
}

void CalendarPopup::SetParentWidget(QWidget *widget)
{
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = widget;
    if (m_anchor)
        m_anchor->installEventFilter(this);
}

void CalendarPopup::SetAlignment(Qt::Alignment alignment, bool vertical)
{
    m_alignment = alignment;
    m_vertical = vertical;
}

bool CalendarPopup::event(QEvent *event)
{
    if (event->type() == QEvent::ChildPolished && !m_headerFontFamily.isEmpty()) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->isWidgetType() && child->objectName() == kDayViewName) {
            QFont font = static_cast<QWidget *>(child)->font();
            font.setFamily(m_headerFontFamily);
            QTextCharFormat format = headerTextFormat();
            format.setFont(font);
            setHeaderTextFormat(format);
        }
    }
    return QCalendarWidget::event(event);
}

bool CalendarPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_anchor) {
        switch (event->type()) {
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            AdjustPos();
            break;
        default:
            break;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

QPoint CalendarPopup::PlacedPosition() const
{
    const QRect anchor =
        m_anchor ? QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()) : QRect();
    const QRect popup = rect();
    int x = 0;
    int y = 0;
    if (m_vertical) {
        if (m_alignment & Qt::AlignTop)
            y = anchor.top() - popup.bottom();
        else if (m_alignment & Qt::AlignBottom)
            y = anchor.bottom() - popup.top();

        if (m_alignment & Qt::AlignLeft)
            x = anchor.right() - popup.right();
        else if (m_alignment & Qt::AlignHCenter)
            x = anchor.center().x() - popup.center().x();
        else if (m_alignment & Qt::AlignRight)
            x = anchor.left() - popup.left();
    } else {
        if (m_alignment & Qt::AlignLeft)
            x = anchor.left() - popup.right();
        else if (m_alignment & Qt::AlignRight)
            x = anchor.right() - popup.left();

        if (m_alignment & Qt::AlignTop)
            y = anchor.bottom() - popup.bottom();
        else if (m_alignment & Qt::AlignVCenter)
            y = anchor.center().y() - popup.center().y();
        else if (m_alignment & Qt::AlignBottom)
            y = anchor.top() - popup.top();
    }
    return { x, y };
}

bool CalendarPopup::FlipToFit(const QRect &placed)
{
    const QScreen *screen = QGuiApplication::screenAt(placed.topLeft());
    if (!screen)
        screen = m_anchor ? m_anchor->screen() : this->screen();
    if (!screen)
        return false;
    const QRect available = screen->availableGeometry();
    if (available.contains(placed))
        return false;

    // The flags added here stay, so later openings go to the side that fits at once.
    bool flipped = false;
    if (placed.right() > available.right() && !(m_alignment & Qt::AlignLeft)) {
        SetAlignment(m_alignment | Qt::AlignLeft, m_vertical);
        flipped = true;
    }
    if (placed.bottom() > available.bottom() && !(m_alignment & Qt::AlignTop)) {
        SetAlignment(m_alignment | Qt::AlignTop, m_vertical);
        flipped = true;
    }
    return flipped;
}

void CalendarPopup::AdjustPos()
{
    // Checked here too: the first placement happens before the window exists, and a window
    // that is not shown yet gets no move event for it.
    QPoint position = PlacedPosition();
    if (FlipToFit(QRect(position, size())))
        position = PlacedPosition();
    move(position);
}

void CalendarPopup::moveEvent(QMoveEvent *event)
{
    if (FlipToFit(QRect(event->pos(), size()))) {
        move(PlacedPosition());
        return;
    }
    QCalendarWidget::moveEvent(event);
}

void CalendarPopup::resizeEvent(QResizeEvent *event)
{
    QCalendarWidget::resizeEvent(event);
    AdjustPos();
}

void CalendarPopup::showEvent(QShowEvent *event)
{
    AdjustPos();
    QCalendarWidget::showEvent(event);
}

void CalendarPopup::changeEvent(QEvent *event)
{
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void CalendarPopup::retranslateUi()
{
    // The interface language picks the calendar's month and day names.
    setLocale(QLocale(QCoreApplication::translate(kContext, "ru_RU")));
}

void CalendarPopup::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    if (date == selectedDate()) {
        painter->save();
        painter->fillRect(rect, kCellBackground);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kAccent);
        const int diameter = qMin(rect.width(), rect.height());
        QRect disc(0, 0, diameter, diameter);
        disc.moveCenter(rect.center());
        painter->drawEllipse(disc);

        QFont font(QStringLiteral("Roboto"));
        font.setPointSize(10);
        font.setWeight(QFont::Medium);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    } else {
        QCalendarWidget::paintCell(painter, rect, date);
    }

    if (date == QDate::currentDate()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kAccent);
        const int left = rect.center().x() - 2;
        const int top = rect.top() + rect.height() * 4 / 5 - 2;
        painter->drawEllipse(QRect(left, top, kTodayDotSize, kTodayDotSize));
        painter->restore();
    }
}

} // namespace common::gui::ext
