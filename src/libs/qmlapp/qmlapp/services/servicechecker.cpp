#include "qmlapp/services/servicechecker.h"

#include <QtPromise/QtPromise>

#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"

namespace QmlApp {

ServiceChecker::ServiceChecker(QObject *parent)
    : QObject(parent)
{
}

ServiceChecker::~ServiceChecker() = default;

void ServiceChecker::setServices(const QStringList &services)
{
    if (services == m_services)
        return;
    m_services = services;
    emit servicesChanged(m_services);
    update();
}

void ServiceChecker::setClient(ChatApi::Client *client)
{
    if (client == m_client)
        return;
    if (m_client)
        disconnect(m_client.data(), &ChatApi::Client::readyChanged, this, nullptr);
    m_client = client;
    if (m_client)
        connect(m_client.data(), &ChatApi::Client::readyChanged, this, [this] { update(); });
    emit clientChanged(m_client.data());
    update();
}

void ServiceChecker::setCondition(Condition condition)
{
    if (condition == m_condition)
        return;
    m_condition = condition;
    emit conditionChanged(condition);
    update();
}

void ServiceChecker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void ServiceChecker::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void ServiceChecker::update()
{
    const quint64 generation = ++m_generation;
    if (!m_client || !m_client->isReady() || !m_client->api() || m_services.isEmpty()) {
        setEnabled(false);
        setBusy(false);
        return;
    }
    setBusy(true);
    QVector<QtPromise::QPromise<bool>> answers;
    for (const QString &code : std::as_const(m_services))
        answers.append(m_client->api()->isServiceEnabled(code).then(
            [](const ChatApi::Payload<ChatApi::CheckServiceResult> &reply) {
                return reply.data.status;
            }));
    QPointer<ServiceChecker> self(this);
    QtPromise::all(answers)
        .then([self, generation](const QVector<bool> &enabled) {
            if (!self || generation != self->m_generation)
                return;
            const bool result = self->m_condition == AllOf
                ? std::all_of(enabled.cbegin(), enabled.cend(), [](bool on) { return on; })
                : std::any_of(enabled.cbegin(), enabled.cend(), [](bool on) { return on; });
            self->setEnabled(result);
        })
        .fail([self, generation] {
            if (self && generation == self->m_generation)
                self->setEnabled(false);
        })
        .finally([self, generation] {
            if (self && generation == self->m_generation)
                self->setBusy(false);
        });
}

} // namespace QmlApp
