#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "qmlapp/clientcontext.h"
#include "qmlapp/settings/settingscontext.h"

namespace QmlApp {

/// The About page: whether updates are allowed here, and the maker's page about the client.
/// The update check itself is the window's update state's.
class AboutPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool updaterAvailable READ updaterAvailable NOTIFY updaterAvailableChanged)

public:
    explicit AboutPageHandler(QObject *parent = nullptr);
    explicit AboutPageHandler(SettingsContext context, QObject *parent = nullptr);

    /// The global setting AllowUpdate of the Launch group.
    bool updaterAvailable() const;

    Q_INVOKABLE void infoAbout() const;

signals:
    void updaterAvailableChanged();

protected:
    /// Made by a page: the settings context comes from the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    SettingsContext m_context;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
