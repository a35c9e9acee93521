#pragma once

#include "models/calllog/calllogenvironment.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The call history's view of the running client, read afresh from the call services at
/// each use.
Models::CallLogEnvironmentPtr MakeCallLogEnvironment(CallServices *services);

/// The history's main list as the page makes it: it takes the client from its engine's call
/// services when the page is complete, and follows the chat sign-in.
class QmlCallLogListModel : public Models::CallLogListModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlCallLogListModel(QObject *parent = nullptr);
    /// A list over the given services (tests, pages made in C++).
    explicit QmlCallLogListModel(CallServices *services, QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

private:
    CallServices *m_services = nullptr;
};

/// The history's search results as the page makes them (see QmlCallLogListModel).
class QmlCallLogSearchListModel : public Models::CallLogSearchListModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlCallLogSearchListModel(QObject *parent = nullptr);
    explicit QmlCallLogSearchListModel(CallServices *services, QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

private:
    CallServices *m_services = nullptr;
};

} // namespace QmlApp
