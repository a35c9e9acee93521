#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"

namespace ks::gui::calllog {

/// What the call log needs to know of the main window: whether it is active and shows the
/// call-log tab. The interface glue implements it.
class LIBKS_EXPORT CallLogWindowState : public QObject
{
    Q_OBJECT

public:
    /// The main window's tab that shows the call log.
    static constexpr int kCallLogTab = 4;

    using QObject::QObject;
    ~CallLogWindowState() override;

    virtual bool IsActiveWindow() const = 0;
    virtual bool IsCallLogOpened() const = 0;

signals:
    void activeWindowChanged(bool active);
    void tabChanged(int tab, bool byUser);
};

} // namespace ks::gui::calllog
