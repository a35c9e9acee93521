#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

#include "ksgui/ksgui_export.h"

class QTextEdit;

namespace common::gui::ext {

/// The standard context menu of a text edit with a "copy all" entry after its first entry.
class KSGUI_EXPORT TextEditExtraContextMenu : public QMenu
{
    Q_OBJECT

public:
    /// The editor is also the menu's parent; `position` is passed to its standard menu.
    TextEditExtraContextMenu(QTextEdit *textEdit, const QPoint &position);

private slots:
    void CopyAll();

private:
    QPointer<QTextEdit> m_textEdit;
};

} // namespace common::gui::ext
