#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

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
    explicit AboutPageHandler(const ClientContext *context, QObject *parent = nullptr);

    /// The global setting AllowUpdate of the Launch group.
    bool updaterAvailable() const;

    Q_INVOKABLE void infoAbout() const;

signals:
    void updaterAvailableChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    HeldContext m_context;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
