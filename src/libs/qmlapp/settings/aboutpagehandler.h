#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "settings/settingscontext.h"

namespace QmlApp {

/// The About page: whether updates are allowed here, and the maker's page about the client.
/// The update check itself is the window's update state's.
class AboutPageHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool updaterAvailable READ updaterAvailable NOTIFY updaterAvailableChanged)

public:
    explicit AboutPageHandler(QObject *parent = nullptr);
    explicit AboutPageHandler(SettingsContext context, QObject *parent = nullptr);

    /// The global setting AllowUpdate of the Launch group.
    bool updaterAvailable() const;

    Q_INVOKABLE void infoAbout() const;

signals:
    void updaterAvailableChanged();

private:
    SettingsContext m_context;
};

} // namespace QmlApp
