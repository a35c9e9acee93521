#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QSizeGrip>

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// A resize grip for frameless windows: a corner grip, or a bar along one edge that
/// changes only the height or only the width.
class KSGUI_EXPORT SizeGrip : public QSizeGrip
{
    Q_OBJECT
public:
    enum SizeGripType {
        HeightOnly = 0, ///< a horizontal bar; property "type" "horizontal"
        WidthOnly = 1, ///< a vertical bar; property "type" "vertical"
        Corner = 2,
    };

    explicit SizeGrip(QWidget *parent);

    void SetType(SizeGripType type);
    SizeGripType GetType() const { return m_type; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    enum GripCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    GripCorner CurrentCorner() const;
    bool AtTop() const;
    bool AtBottom() const;
    bool AtLeft() const;
    bool AtRight() const;
    void UpdateCursor();

    SizeGripType m_type = Corner;
    QPoint m_pressPos;
    bool m_pressed = false;
    QWidget *m_window = nullptr;
};

} // namespace common::gui::ext
