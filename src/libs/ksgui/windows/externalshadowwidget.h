#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "ksgui/ksgui_export.h"

class QGraphicsDropShadowEffect;
class QLabel;

namespace common::gui::ext {

/// A separate translucent window that lies behind a frameless window and draws its drop
/// shadow outside it. The owner keeps and deletes it; it takes the effect over.
class KSGUI_EXPORT ExternalShadowWidget : public QWidget
{
public:
    ExternalShadowWidget(QGraphicsDropShadowEffect *effect, QWidget *target);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateGeometry();
    void UpdateSnapshot();

    QPointer<QGraphicsDropShadowEffect> m_effect;
    QPointer<QWidget> m_target;
    QPointer<QLabel> m_label;
};

} // namespace common::gui::ext
