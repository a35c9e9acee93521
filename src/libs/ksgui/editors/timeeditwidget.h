#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTime>
#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"

class QLineEdit;

namespace common::gui::ext {

/// A masked time field (hh:mm unless other fields are chosen).
class KSGUI_EXPORT TimeEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimeEditWidget(QWidget *parent = nullptr);

    /// The text read with the time format; invalid while incomplete or not a time.
    QTime GetTime() const;
    QLineEdit *GetLineEdit() const;

    /// Writes the time (an invalid one empties the field). Emits nothing.
    void SetTime(const QTime &time);
    /// The mask's blank character.
    void SetPlaceholderChar(QChar character);
    /// Whether an incomplete or invalid text may stay when editing ends.
    void SetInvalidTimePossibility(bool possible);
    /// Bits 1, 2, 4 keep the hours, minutes and seconds.
    void SetTimeFieldsToDisplay(unsigned fields);

signals:
    void timeChanged(const QTime &time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnTimeEditingFinished();
    void UpdateInputMask();

private:
    QPointer<QLineEdit> m_lineEdit;
    QString m_timeFormat;
    QChar m_placeholderChar = QLatin1Char('_');
    bool m_invalidTimeAllowed = false;
};

} // namespace common::gui::ext
