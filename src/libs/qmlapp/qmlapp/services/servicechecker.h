#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include "webapi/apiclient/client.h"

namespace QmlApp {

/// Whether the account has the paid services a page needs: one web request per service
/// code, combined by the condition; `busy` while the newest batch of answers is out.
class ServiceChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(QStringList services READ services WRITE setServices NOTIFY servicesChanged)
    Q_PROPERTY(Condition condition READ condition WRITE setCondition NOTIFY conditionChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Condition { AnyOf = 0, AllOf = 1 };
    Q_ENUM(Condition)

    explicit ServiceChecker(QObject *parent = nullptr);
    ~ServiceChecker() override;

    ChatApi::Client *client() const { return m_client.data(); }
    QStringList services() const { return m_services; }
    Condition condition() const { return m_condition; }
    bool enabled() const { return m_enabled; }
    bool busy() const { return m_busy; }

public slots:
    void setServices(const QStringList &services);
    void setClient(ChatApi::Client *client);
    void setCondition(Condition condition);

signals:
    void servicesChanged(const QStringList &services);
    void enabledChanged(bool enabled);
    void clientChanged(ChatApi::Client *client);
    void conditionChanged(Condition condition);
    void busyChanged(bool busy);

protected:
    void setEnabled(bool enabled);
    void setBusy(bool busy);

private:
    void update();

    QStringList m_services;
    Condition m_condition = AllOf;
    QPointer<ChatApi::Client> m_client;
    bool m_enabled = false;
    bool m_busy = false;
    // Only the newest batch of answers decides: an older one may end after it.
    quint64 m_generation = 0;
};

} // namespace QmlApp
