#pragma once

#include <QtQml/qqml.h>

#include "models/calllog/calllogobjectmapper.h"
#include "models/calllog/calllogsortproxymodel.h"
#include "services/calllogmodels.h"

// Solvek.CallLog: the call history's list, its search results and the proxy the page shows.
namespace QmlApp {

struct CallLogListModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlCallLogListModel)
    QML_NAMED_ELEMENT(CallLogListModel)
};

struct CallLogSearchListModelType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::QmlCallLogSearchListModel)
    QML_NAMED_ELEMENT(CallLogSearchListModel)
};

struct CallLogSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CallLogSortProxyModel)
    QML_NAMED_ELEMENT(CallLogSortProxyModel)
};

struct CallLogObjectMapperType
{
    Q_GADGET
    QML_FOREIGN(Models::CallLogObjectMapper)
    QML_NAMED_ELEMENT(CallLogObjectMapper)
};

// The entry the card's mapper shows: known by its members only.
struct CallLogItemType
{
    Q_GADGET
    QML_FOREIGN(Models::CallLogItem)
    QML_ANONYMOUS
};

} // namespace QmlApp
