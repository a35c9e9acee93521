#pragma once

#include <QtCore/QObject>

#include "settings/enums/settingsenums.h"

namespace Glue {

/// The main window as the services drive it through the glue: the page it shows and whether it
/// is the active window. The window's handler of the interface library implements it.
class IMainWindow : public QObject
{
    Q_OBJECT
    // Here rather than in the window's class: moc takes only inherited notify signals without
    // arguments.
    Q_PROPERTY(bool active READ active WRITE resetActive NOTIFY activeChanged)

public:
    using QObject::QObject;

    virtual settings::MainWindowTab pageType() const = 0;
    /// Shows a page as the program's choice (not the user's).
    virtual void setPageType(settings::MainWindowTab pageType) = 0;
    virtual bool active() const = 0;
    /// The window became the active one, or stopped being it.
    virtual void resetActive(bool active) = 0;
    /// Leaves the page shown for the one before it.
    virtual void closeTab() = 0;

signals:
    void pageTypeChanged();
    void activeChanged(bool active);
};

} // namespace Glue
