#pragma once

#include <QtCore/QItemSelection>
#include <QtWidgets/QSpinBox>

#include "ksgui/ksgui_export.h"

class QListWidget;

namespace common::gui::ext {

/// A spin box for fields such as hours or minutes: values carry leading zeros, the minimum
/// stands for "no value" (an empty field), and clicking the field drops down a list of all
/// values that follows what is typed.
class KSGUI_EXPORT ExtraSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit ExtraSpinBox(QWidget *parent = nullptr);
    ~ExtraSpinBox() override;

    /// The value whose entry is scrolled into view when typed text matches no entry.
    void SetDefaultValue(int value);
    void SetMaxLength(int length);
    QListWidget *GetListWidget() const { return m_listWidget; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    StepEnabled stepEnabled() const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private slots:
    void OnValueChanged(const QString &text);
    void OnListWidgetSelectionChanged(
        const QItemSelection &selected, const QItemSelection &deselected);

private:
    QString ExtendValueWithZeros(int value) const;
    void FillListWidget();
    void Select(const QString &text);
    bool HasFocus() const;
    void ConnectSelection(bool connected);
    QPoint ListPosition() const;
    void HandleLineEditEvent(QEvent *event);

    QListWidget *m_listWidget = nullptr;
    int m_defaultValue = 0;
};

} // namespace common::gui::ext
