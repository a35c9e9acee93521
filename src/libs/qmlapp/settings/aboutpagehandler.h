#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>

#include "settings/settingscontext.h"

namespace QmlApp {

/// The About page: whether updates are allowed here, and the maker's page about the client.
/// The update check itself is the window's update state's.
class AboutPageHandler : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool updaterAvailable READ updaterAvailable NOTIFY updaterAvailableChanged)

public:
    explicit AboutPageHandler(QObject *parent = nullptr);
    explicit AboutPageHandler(SettingsContext context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    void classBegin() override;
    void componentComplete() override { }

    /// The global setting AllowUpdate of the Launch group.
    bool updaterAvailable() const;

    Q_INVOKABLE void infoAbout() const;

signals:
    void updaterAvailableChanged();

private:
    SettingsContext m_context;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
