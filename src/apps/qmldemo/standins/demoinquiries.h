#pragma once

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include "kschat/types.h"

namespace Models {
class KCCListSortFilterProxyModel;
}

namespace standins {

class DemoChatProfile;

/// Olga's customer inquiries on the simulated chat service, for the inquiries tab's scenes:
/// two incoming ones written today and one of hers from yesterday. Olga is a person of her
/// own, so alice's chats stay as they are.
class DemoInquiries : public QObject
{
    Q_OBJECT

public:
    explicit DemoInquiries(DemoChatProfile *profile, QObject *parent = nullptr);
    ~DemoInquiries() override;

    /// Signs Olga in once and binds the list (a tab's own) to her inquiries; false when either
    /// failed.
    Q_INVOKABLE bool bind(Models::KCCListSortFilterProxyModel *list);

private:
    bool signIn();

    DemoChatProfile *m_profile;
    QTemporaryDir m_cache;
    ks::chat::ISessionPtr m_session;
};

} // namespace standins
