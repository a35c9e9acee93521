#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>

#include "settings/settingscontext.h"

class QJSEngine;
class QQmlEngine;

namespace Glue {
class Facade;
class UiGlue;
} // namespace Glue

namespace QmlApp {

class CallServices;

/// The running client as the objects that pages make see it, built once over the service
/// hub: the call services, the settings pages' context, the main window's glue and the glue
/// facade. QML hands it out as the singleton "ClientContext" of "Solvek.Core"; the objects
/// take it through ContextAttached, never by looking it up themselves.
class ClientContext : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        CallServices *calls = nullptr;
        SettingsContext settings;
        /// The main window's state; none outside the client's window.
        Glue::UiGlue *ui = nullptr;
        Glue::Facade *facade = nullptr;
    };

    explicit ClientContext(Parts parts, QObject *parent = nullptr);
    ~ClientContext() override;

    CallServices *calls() const;
    const SettingsContext &settings() const { return m_settings; }
    Glue::UiGlue *ui() const;
    Glue::Facade *facade() const;

    /// QML's factory: the context the client handed to the bootstrap.
    static ClientContext *create(QQmlEngine *, QJSEngine *js);
    static void provideToQml(ClientContext *context);

private:
    friend class ContextAttached;
    /// The context of the engine `object` lives in; null outside QML or without one.
    static ClientContext *of(const QObject *object);

    QPointer<CallServices> m_calls;
    SettingsContext m_settings;
    QPointer<Glue::UiGlue> m_ui;
    QPointer<Glue::Facade> m_facade;
};

/// A type that pages make and that works on the client context. The one place such objects
/// reach their engine's context: it is looked up when QML begins the object and handed to
/// beginWithContext (before QML sets the object's properties) and to attachContext (once QML
/// has set the object up). Null outside a client's engine.
class ContextAttached : public QQmlParserStatus
{
public:
    void classBegin() final;
    void componentComplete() final;

    /// The call services of a context; null with no context.
    static CallServices *callsOf(const ClientContext *context);
    /// The settings pages' context of a context; an empty one with no context.
    static SettingsContext settingsOf(const ClientContext *context);

protected:
    virtual void beginWithContext(const ClientContext *) { }
    virtual void attachContext(const ClientContext *) { }

private:
    QPointer<ClientContext> m_context;
};

} // namespace QmlApp
