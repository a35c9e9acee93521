#pragma once

#include <memory>

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>

#include "ksgui/ksgui_export.h"

class QCheckBox;
class QPushButton;

namespace common::gui::dialogs {

/// The message box of every program, styled by the application style sheet: a round
/// coloured image, a header, a body that may hold links, an optional check box and a row
/// of buttons. exec() returns the QDialogButtonBox::StandardButton that closed it.
/// Texts are shown as plain text unless the caller explicitly asks for rich text.
class KSGUI_EXPORT MessageDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString linkStyle READ GetLinkStyle WRITE SetLinkStyle)
public:
    enum Type { NoType = 0, Information = 1, Warning = 2, Critical = 3 };
    enum Icon {
        NoIcon = 0,
        InformationIcon = 1,
        WarningIcon = 2,
        CriticalIcon = 3,
        QuestionIcon = 4,
        DeleteIcon = 5
    };
    enum ButtonType { DefaultButtonType = 0, PrimaryButton = 1, WarningButton = 2 };

    explicit MessageDialog(QWidget *parent = nullptr);
    ~MessageDialog() override;

    /// The header, shown as plain text.
    void setText(const QString &text);
    QString text() const;
    /// The body. Plain text unless format is Qt::RichText (links) or Qt::MarkdownText;
    /// text from outside the program must stay plain.
    void setDetailedText(const QString &text, Qt::TextFormat format = Qt::PlainText);
    QString detailedText() const;

    void setType(int type);
    int type() const { return m_type; }
    void setIcon(int icon);
    int icon() const { return m_icon; }

    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    QDialogButtonBox::StandardButtons standardButtons() const;
    QPushButton *addButton(const QString &text, QDialogButtonBox::ButtonRole role);
    QPushButton *addButton(QDialogButtonBox::StandardButton button);
    void addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role);
    void removeButton(QAbstractButton *button);
    QList<QAbstractButton *> buttons() const;
    QPushButton *button(QDialogButtonBox::StandardButton which) const;
    QDialogButtonBox::ButtonRole buttonRole(QAbstractButton *button) const;
    QDialogButtonBox::StandardButton standardButton(QAbstractButton *button) const;
    void setButtonText(int button, const QString &text);
    void setButtonType(int button, int type);

    void setDefaultButton(QPushButton *button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    QPushButton *defaultButton() const { return m_defaultButton; }
    QAbstractButton *clickedButton() const { return m_clickedButton; }

    /// Hidden until the caller shows it.
    QCheckBox *checkBox() const;
    /// Takes ownership; the new check box takes the old one's place and tab order.
    void setCheckBox(QCheckBox *checkBox);
    /// Moves the check box into the content column (in place of the body) as a
    /// word-wrapping check box.
    void setCheckBoxPositionCenter();

    void SetTextSelectable(bool selectable);
    QString GetLinkStyle() const { return m_linkStyle; }
    void SetLinkStyle(const QString &style) { m_linkStyle = style; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    int exec() override;

signals:
    void linkActivated(const QString &link);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void OnButtonClicked(QAbstractButton *button);
    void OnDocumentSizeChanged(const QSizeF &size);

private:
    struct Form;

    void ChooseDefaultButton();
    bool ParentShowsAnotherDialog() const;
    QString CheckBoxText() const;

    std::unique_ptr<Form> m_form;
    int m_icon = NoIcon;
    int m_type = NoType;
    QPointer<QAbstractButton> m_clickedButton;
    QPointer<QPushButton> m_defaultButton;
    QString m_linkStyle;
};

} // namespace common::gui::dialogs
