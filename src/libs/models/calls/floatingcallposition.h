#pragma once

#include <QtCore/QPointer>

#include "libks/call/floatingwindow.h"

namespace Models {

/// The floating call window's geometry and flags as the core side sees them, and the
/// commands it sends back (move, show, hide). The window makes one for itself and binds its
/// properties; the placement managers read and move it.
class FloatingCallPosition : public ks::gui::callcard::FloatingWindow
{
    Q_OBJECT
    Q_PROPERTY(int x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(int y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool isCti READ isCti WRITE setIsCti NOTIFY isCtiChanged)
    Q_PROPERTY(bool isOutbound READ isOutbound WRITE setIsOutbound NOTIFY isOutboundChanged)
    Q_PROPERTY(bool isClosed READ isClosed WRITE setIsClosed NOTIFY isClosedChanged)
    Q_PROPERTY(QObject *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using FloatingWindow::FloatingWindow;

    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool visible() const { return m_visible; }
    bool isClosed() const { return m_closed; }
    QObject *window() const { return m_window; }

    void setX(int x);
    void setY(int y);
    void setWidth(int width);
    void setHeight(int height);
    void setVisible(bool visible);
    void setIsCti(bool on);
    void setIsOutbound(bool on);
    void setIsClosed(bool on);
    void setWindow(QObject *window);

    /// Asks the window to move there.
    void moveTo(int x, int y);

    // What the placement managers read.
    QPoint position() const override { return { m_x, m_y }; }
    QSize size() const override { return { m_width, m_height }; }
    bool isVisible() const override { return m_visible; }
    bool isHidden() const override { return !m_visible; }
    bool isCti() const override { return m_cti; }
    bool isOutbound() const override { return m_outbound; }
    bool wasMoved() const override { return m_moved; }
    void move(QPoint position) override;

signals:
    void widthChanged();
    void heightChanged();
    void isCtiChanged();
    void isOutboundChanged();
    void isClosedChanged();
    void windowChanged();
    /// Declared for the window's own use; the core side never emits it.
    void isDraggingChanged();
    void move(int x, int y);
    /// Declared for the window's own use; the core side never emits it.
    void activate();
    void hide();
    void show();

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = false;
    bool m_cti = false;
    bool m_outbound = false;
    bool m_closed = false;
    bool m_moved = false;
    QPointer<QObject> m_window;
};

} // namespace Models
