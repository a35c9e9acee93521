#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSize>

#include "libks/libks_export.h"

namespace ks::gui::callcard {

/// The position of one floating call window as its placement sees it; the window's QML
/// position object implements it.
class LIBKS_EXPORT FloatingWindow : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~FloatingWindow() override;

    virtual QPoint position() const = 0;
    virtual QSize size() const = 0;
    virtual bool isVisible() const = 0;
    /// Shown but hidden away (not counted as a visible window).
    virtual bool isHidden() const = 0;
    /// The window shows a call steered through the PBX.
    virtual bool isCti() const = 0;
    virtual bool isOutbound() const = 0;
    /// Set once the window was moved through move().
    virtual bool wasMoved() const = 0;
    virtual void move(QPoint position) = 0;

signals:
    void xChanged();
    void yChanged();
    void visibleChanged();
};

} // namespace ks::gui::callcard
