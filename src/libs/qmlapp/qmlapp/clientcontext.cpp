#include "qmlapp/clientcontext.h"

#include <QtQml/QQmlEngine>

#include "models/glue/facade.h"
#include "models/glue/uiglue.h"
#include "qmlapp/singletoninstance.h"
#include "services/callservices.h"

namespace QmlApp {

ClientContext::ClientContext(Parts parts, QObject *parent)
    : QObject(parent)
    , m_calls(parts.calls)
    , m_settings(std::move(parts.settings))
    , m_ui(parts.ui)
    , m_facade(parts.facade)
{
}

ClientContext::~ClientContext() = default;

CallServices *ClientContext::calls() const
{
    return m_calls;
}

Glue::UiGlue *ClientContext::ui() const
{
    return m_ui;
}

Glue::Facade *ClientContext::facade() const
{
    return m_facade;
}

ClientContext *ClientContext::create(QQmlEngine *, QJSEngine *js)
{
    return SingletonInstance<ClientContext>::create(js, "ClientContext");
}

void ClientContext::provideToQml(ClientContext *context)
{
    SingletonInstance<ClientContext>::set(context);
}

ClientContext *ClientContext::of(const QObject *object)
{
    QQmlEngine *engine = object ? qmlEngine(object) : nullptr;
    if (!engine)
        return nullptr;
    const int type = qmlTypeId("Solvek.Core", 1, 0, "ClientContext");
    return type >= 0 ? engine->singletonInstance<ClientContext *>(type) : nullptr;
}

void ContextAttached::classBegin()
{
    m_context = ClientContext::of(dynamic_cast<const QObject *>(this));
    beginWithContext(m_context);
}

void ContextAttached::componentComplete()
{
    attachContext(m_context);
}

CallServices *ContextAttached::callsOf(const ClientContext *context)
{
    return context ? context->calls() : nullptr;
}

SettingsContext ContextAttached::settingsOf(const ClientContext *context)
{
    return context ? context->settings() : SettingsContext();
}

} // namespace QmlApp
