#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QCompleter>

#include "ksgui/ksgui_export.h"

class QComboBox;
class QTimer;

namespace common::gui::ext {

/// Popup completer of an editable combo box that completes inline once a single item matches.
/// The part of a text from the first "@" on (the domain of an address) compares case-insensitively.
class KSGUI_EXPORT InlinePopupCompleter : public QCompleter
{
    Q_OBJECT

public:
    InlinePopupCompleter(QComboBox *comboBox, QAbstractItemModel *model);

    QString pathFromIndex(const QModelIndex &index) const override;
    QStringList splitPath(const QString &path) const override;

    /// `text` with the part from its first "@" on in lower case.
    static QString NormalizeAddress(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void HidePopup();

private:
    void CompleteInline(const QString &path, const QString &candidate) const;

    QPointer<QComboBox> m_comboBox;
    bool m_deleting = false;
    QTimer *m_hideTimer = nullptr;
};

} // namespace common::gui::ext
