#pragma once

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"

class QLineEdit;
class QPushButton;

namespace common::gui::ext {

class CalendarPopup;

/// A masked date field (dd.MM.yyyy unless fewer fields are chosen) with a calendar button in
/// front of it, optional bounds and a popup calendar.
class KSGUI_EXPORT DateEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DateEditWidget(QWidget *parent = nullptr);

    /// The text read with the date format; invalid while incomplete or not a date.
    QDate GetDate() const;
    QLineEdit *GetLineEdit() const;

    /// Writes the date (an invalid one empties the field) and moves the calendar to it, or to
    /// today. Emits nothing.
    void SetDate(const QDate &date);
    /// Shows the date's month in the calendar and selects the date there.
    void SetDefaultDate(const QDate &date);
    void SetMinimumDate(const QDate &date);
    void SetMaximumDate(const QDate &date);
    /// The mask's blank character.
    void SetPlaceholderChar(QChar character);
    /// Whether an incomplete or invalid text may stay when editing ends.
    void SetInvalidDatePossibility(bool possible);
    /// Bits 4, 2, 1 keep the day, month and year; `showButton` shows the calendar button.
    void SetDateFieldsToDisplay(unsigned fields, bool showButton);

signals:
    void dateSelected(const QDate &date);
    void dateChanged(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnDateSelected(const QDate &date);
    void OnDateEditingFinished();
    void UpdateInputMask();

private:
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QPushButton> m_calendarButton;
    QPointer<CalendarPopup> m_calendar;
    QDate m_minimumDate;
    QDate m_maximumDate;
    QString m_dateFormat;
    QChar m_placeholderChar = QLatin1Char('_');
    bool m_invalidDateAllowed = false;
};

} // namespace common::gui::ext
