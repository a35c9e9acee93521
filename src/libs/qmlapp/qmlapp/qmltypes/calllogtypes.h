#pragma once

#include <QtQml/qqml.h>

#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogobjectmapper.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"
#include "qmlapp/services/calllogactionsobjectwrapper.h"
#include "qmlapp/services/downloaderitemwrapper.h"
#include "qmlapp/services/playeritemwrapper.h"

// Solvek.CallLog: the call history's list, its search results and the proxy the page shows.
namespace QmlApp {

// The bases the page's models are known by, so that tools see their members.
struct CallLogQAbstractListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

struct CallLogQAbstractItemModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct CallLogQAbstractProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractProxyModel)
    QML_ANONYMOUS
};

struct CallLogQSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

struct CallLogAbstractDataModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractDataModel)
    QML_ANONYMOUS
};

struct CallLogPlayableProxyType
{
    Q_GADGET
    QML_FOREIGN(Models::PlayableOrDownloadableModel)
    QML_ANONYMOUS
};

// The list and the search results take the client from the client context once complete.
struct CallLogListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CallLogListModel)
    QML_NAMED_ELEMENT(CallLogListModel)
};

struct CallLogSearchListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CallLogSearchListModel)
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

// The card's record player, its download and its buttons.
struct PlayerItemWrapperType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::PlayerItemWrapper)
    QML_NAMED_ELEMENT(PlayerItemWrapper)
};

struct DownloaderItemWrapperType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::DownloaderItemWrapper)
    QML_NAMED_ELEMENT(DownloaderItemWrapper)
};

struct CallLogActionsObjectWrapperType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallLogActionsObjectWrapper)
    QML_NAMED_ELEMENT(CallLogActionsObjectWrapper)
};

} // namespace QmlApp
