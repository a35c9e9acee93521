#pragma once

#include <QtWidgets/QFrame>

#include "ksgui/ksgui_export.h"

class QLabel;
class QVBoxLayout;

namespace common::gui::ext {

/// A small frameless tool window with one word-wrapped message that reports clicks on it.
class KSGUI_EXPORT CommonPopupMessageWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CommonPopupMessageWidget(QWidget *parent = nullptr);

    /// The message is shown as plain text.
    void SetMessageText(const QString &text);
    QString GetMessageText() const;
    void SetMessageFont(const QFont &font);
    QFont GetMessageFont() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void messageClick();

private:
    QVBoxLayout *m_mainVerticalLayout = nullptr;
    QLabel *m_messageTextLabel = nullptr;
};

} // namespace common::gui::ext
