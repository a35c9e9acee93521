#include "ksgui/editors/timeeditwidget.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include "ksgui/editors/maskedformat.h"

namespace common::gui::ext {

namespace {

constexpr unsigned kHoursAndMinutes = 3;

const QList<maskedformat::Field> &TimeFields()
{
    static const QList<maskedformat::Field> fields {
        { QStringLiteral("hh"), 1 },
        { QStringLiteral("mm"), 2 },
        { QStringLiteral("ss"), 4 },
    };
    return fields;
}

} // namespace

TimeEditWidget::TimeEditWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *outerLayout = new QHBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("timeEditFrame"));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_lineEdit = new QLineEdit(frame);
    m_lineEdit->setObjectName(QStringLiteral("timeLineEdit"));
    frameLayout->addWidget(m_lineEdit);

    outerLayout->addWidget(frame);
    outerLayout->addStretch(1);

    connect(m_lineEdit, &QLineEdit::editingFinished, this, &TimeEditWidget::OnTimeEditingFinished);
    // Qt reports no editingFinished when a masked field is left incomplete; see eventFilter.
    m_lineEdit->installEventFilter(this);

    SetTimeFieldsToDisplay(kHoursAndMinutes);
    SetPlaceholderChar(QLatin1Char('_'));
}

QTime TimeEditWidget::GetTime() const
{
    if (!m_lineEdit || !m_lineEdit->hasAcceptableInput())
        return {};
    return QTime::fromString(m_lineEdit->text(), m_timeFormat);
}

QLineEdit *TimeEditWidget::GetLineEdit() const
{
    return m_lineEdit;
}

void TimeEditWidget::SetTime(const QTime &time)
{
    if (!m_lineEdit)
        return;
    m_lineEdit->setText(time.toString(m_timeFormat));
    m_lineEdit->update();
}

void TimeEditWidget::SetPlaceholderChar(QChar character)
{
    m_placeholderChar = character;
    UpdateInputMask();
}

void TimeEditWidget::SetInvalidTimePossibility(bool possible)
{
    m_invalidTimeAllowed = possible;
}

void TimeEditWidget::SetTimeFieldsToDisplay(unsigned fields)
{
    m_timeFormat = maskedformat::Build(TimeFields(), fields, QLatin1Char(':'));
    UpdateInputMask();
}

void TimeEditWidget::UpdateInputMask()
{
    if (m_lineEdit)
        m_lineEdit->setInputMask(maskedformat::InputMask(m_timeFormat, m_placeholderChar));
}

bool TimeEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        !m_lineEdit->hasAcceptableInput() && m_lineEdit->isModified()) {
        OnTimeEditingFinished();
    }
    return QWidget::eventFilter(watched, event);
}

void TimeEditWidget::OnTimeEditingFinished()
{
    if (!m_lineEdit)
        return;
    if (!GetTime().isValid() && !m_invalidTimeAllowed)
        m_lineEdit->setText(maskedformat::BlankText(m_timeFormat));
    m_lineEdit->setModified(false);
    emit timeChanged(GetTime());
}

} // namespace common::gui::ext
