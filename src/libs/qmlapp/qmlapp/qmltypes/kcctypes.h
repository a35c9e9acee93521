#pragma once

#include <QtQml/qqml.h>

#include "models/conversations/kcclistmodel.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"

// Solvek.Conversations: the customer inquiries' list and search.
namespace QmlApp {

struct KCCListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCListModel)
    QML_NAMED_ELEMENT(KCCListModel)
    QML_UNCREATABLE("The inquiries' list makes its own model.")
};

// The inquiries' list and search take the client from their context when complete.
struct KCCListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCListSortFilterProxyModel)
    QML_NAMED_ELEMENT(KCCListProxyModel)
};

struct KCCSearchListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCSearchListSortFilterProxyModel)
    QML_NAMED_ELEMENT(KCCSearchListProxyModel)
};

} // namespace QmlApp
