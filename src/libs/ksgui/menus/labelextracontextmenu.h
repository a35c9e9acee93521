#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

#include "ksgui/ksgui_export.h"

class QLabel;

namespace common::gui::ext {

/// Context menu of a label: copy the selection, copy everything, select everything.
class KSGUI_EXPORT LabelExtraContextMenu : public QMenu
{
    Q_OBJECT

public:
    /// The label is also the menu's parent.
    explicit LabelExtraContextMenu(QLabel *label);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void CopyAll();
    void Copy();
    void SelectAll();

private:
    QString PlainText() const;

    QPointer<QLabel> m_label;
    QAction *m_copyAction = nullptr;
};

} // namespace common::gui::ext
