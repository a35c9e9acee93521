/*
 * Registers the inquiry models with QML under three kinds of access: creatable by name, named but
 * not creatable, and anonymous.
 */
#pragma once

#include <QtQml/qqml.h>

#include "models/conversations/kcclistmodel.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"
#include "services/kccmodels.h"

// Solvek.Conversations: the customer inquiries' list and search.
namespace QmlApp {

// QML can refer to this type by name, but declaring one fails with the message below.
struct KCCListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCListModel)
    QML_NAMED_ELEMENT(KCCListModel)
    QML_UNCREATABLE("The inquiries' list makes its own model.")
};

// Anonymous: QML can use the members of an instance it is given, but cannot name or create the
// type.
struct KCCListSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCListSortFilterProxyModel)
    QML_ANONYMOUS
};

struct KCCSearchListSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::KCCSearchListSortFilterProxyModel)
    QML_ANONYMOUS
};

struct KCCListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlKCCListProxyModel)
    QML_NAMED_ELEMENT(KCCListProxyModel)
};

struct KCCSearchListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlKCCSearchListProxyModel)
    QML_NAMED_ELEMENT(KCCSearchListProxyModel)
};

} // namespace QmlApp
