#pragma once

#include <memory>

#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"
#include "qmlapp/clientcontext.h"
#include "services/qmlchatmodels.h"

namespace QmlApp {

class CallServices;

/// The inquiries tab's list ("KCCListProxyModel {}"): it takes the client from its engine's
/// call services when complete and follows the chat sign-in.
class QmlKCCListProxyModel : public Models::KCCListSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlKCCListProxyModel(QObject *parent = nullptr);
    explicit QmlKCCListProxyModel(CallServices *services, QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

private:
    void Attach();

    CallServices *m_services = nullptr;
};

/// The inquiries tab's search ("KCCSearchListProxyModel {}").
class QmlKCCSearchListProxyModel : public Models::KCCSearchListSortFilterProxyModel,
                                   public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlKCCSearchListProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    void setServices(CallServices *services);

private:
    QmlKCCSearchListProxyModel(const std::shared_ptr<ChatModelsLink> &link, QObject *parent);

    std::shared_ptr<ChatModelsLink> m_link;
};

} // namespace QmlApp
