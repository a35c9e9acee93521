#pragma once

#include <QtWidgets/QComboBox>

#include "ksgui/ksgui_export.h"

class QCompleter;

namespace common::gui::ext {

class PlaceholderDesignableLineEdit;

/// Editable combo box whose completer offers matching items in a popup and completes inline
/// once exactly one item matches.
class KSGUI_EXPORT AutoCompleteComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit AutoCompleteComboBox(QWidget *parent = nullptr);
    /// Takes over the parent and the settings of a combo box built by a form (not its items and
    /// not its place in the layout).
    explicit AutoCompleteComboBox(const QComboBox &other);

    void showPopup() override;
    void hidePopup() override;

signals:
    void popupShow();
    void popupHide();

protected:
    QCompleter *CreateCompleter();

private:
    void Initialize(const QComboBox *other);

    PlaceholderDesignableLineEdit *m_lineEdit = nullptr;
};

} // namespace common::gui::ext
