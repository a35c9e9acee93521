#pragma once

#include <memory>

#include "models/conversations/forwardlistsortfilterproxymodel.h"
#include "qmlapp/clientcontext.h"
#include "services/qmlchatmodels.h"

namespace QmlApp {

/// The forwarding dialog's targets ("ForwardListSortFilterProxyModel {}"): the chat list the
/// page hands in and the employees of its engine's address book.
class QmlForwardListProxyModel : public Models::ForwardListSortFilterProxyModel,
                                 public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlForwardListProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QmlForwardListProxyModel(const std::shared_ptr<ChatModelsLink> &link, QObject *parent);

    std::shared_ptr<ChatModelsLink> m_link;
};

} // namespace QmlApp
