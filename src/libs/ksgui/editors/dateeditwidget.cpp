#include "ksgui/editors/dateeditwidget.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "ksgui/editors/calendarpopup.h"
#include "ksgui/editors/maskedformat.h"

namespace common::gui::ext {

namespace {

constexpr unsigned kAllDateFields = 7;

const QList<maskedformat::Field> &DateFields()
{
    static const QList<maskedformat::Field> fields {
        { QStringLiteral("dd"), 4 },
        { QStringLiteral("MM"), 2 },
        { QStringLiteral("yyyy"), 1 },
    };
    return fields;
}

} // namespace

DateEditWidget::DateEditWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outerLayout = new QHBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("dateEditFrame"));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    m_calendarButton = new QPushButton(frame);
    m_calendarButton->setObjectName(QStringLiteral("calendarDateEditButton"));
    m_calendarButton->setCursor(Qt::PointingHandCursor);
    m_lineEdit = new QLineEdit(frame);
    m_lineEdit->setObjectName(QStringLiteral("dateLineEdit"));
    frameLayout->addWidget(m_calendarButton);
    frameLayout->addWidget(m_lineEdit);
    outerLayout->addWidget(frame);

    connect(m_lineEdit, &QLineEdit::editingFinished, this, &DateEditWidget::OnDateEditingFinished);
    // Qt reports no editingFinished when a masked field is left incomplete; see eventFilter.
    m_lineEdit->installEventFilter(this);

    m_calendar = new CalendarPopup(m_calendarButton);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendarButton, &QPushButton::clicked, m_calendar, &QWidget::show);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEditWidget::OnDateSelected);
    connect(this, &DateEditWidget::dateSelected, this, &DateEditWidget::dateChanged);

    SetDateFieldsToDisplay(kAllDateFields, true);
    SetPlaceholderChar(QLatin1Char('_'));
}

QDate DateEditWidget::GetDate() const
{
    if (!m_lineEdit || !m_lineEdit->hasAcceptableInput())
        return {};
    return QDate::fromString(m_lineEdit->text(), m_dateFormat);
}

QLineEdit *DateEditWidget::GetLineEdit() const
{
    return m_lineEdit;
}

void DateEditWidget::SetDate(const QDate &date)
{
    if (!m_lineEdit)
        return;
    m_lineEdit->setText(date.toString(m_dateFormat));
    SetDefaultDate(date.isValid() ? date : QDate::currentDate());
    m_lineEdit->update();
}

void DateEditWidget::SetDefaultDate(const QDate &date)
{
    if (!m_calendar)
        return;
    m_calendar->setCurrentPage(date.year(), date.month());
    m_calendar->setSelectedDate(date);
}

void DateEditWidget::SetMinimumDate(const QDate &date)
{
    m_minimumDate = date;
    if (m_calendar)
        m_calendar->setMinimumDate(date);
}

void DateEditWidget::SetMaximumDate(const QDate &date)
{
    m_maximumDate = date;
    if (m_calendar)
        m_calendar->setMaximumDate(date);
}

void DateEditWidget::SetPlaceholderChar(QChar character)
{
    m_placeholderChar = character;
    UpdateInputMask();
}

void DateEditWidget::SetInvalidDatePossibility(bool possible)
{
    m_invalidDateAllowed = possible;
}

void DateEditWidget::SetDateFieldsToDisplay(unsigned fields, bool showButton)
{
    m_dateFormat = maskedformat::Build(DateFields(), fields, QLatin1Char('.'));
    if (m_calendarButton)
        m_calendarButton->setVisible(showButton);
    UpdateInputMask();
}

void DateEditWidget::UpdateInputMask()
{
    if (m_lineEdit)
        m_lineEdit->setInputMask(maskedformat::InputMask(m_dateFormat, m_placeholderChar));
}

bool DateEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        !m_lineEdit->hasAcceptableInput() && m_lineEdit->isModified()) {
        OnDateEditingFinished();
    }
    return QWidget::eventFilter(watched, event);
}

void DateEditWidget::OnDateEditingFinished()
{
    if (!m_lineEdit)
        return;
    const QDate date = GetDate();
    if (date.isValid()) {
        if (m_minimumDate.isValid() && date < m_minimumDate)
            SetDate(m_minimumDate);
        else if (m_maximumDate.isValid() && date > m_maximumDate)
            SetDate(m_maximumDate);
    } else if (!m_invalidDateAllowed) {
        m_lineEdit->setText(maskedformat::BlankText(m_dateFormat));
    }
    m_lineEdit->setModified(false);
    emit dateChanged(GetDate());
}

void DateEditWidget::OnDateSelected(const QDate &date)
{
    SetDate(date);
    if (m_calendar)
        m_calendar->hide();
    emit dateSelected(GetDate());
}

} // namespace common::gui::ext
