#pragma once

#include <QtQml/qqml.h>

#include "models/calllog/callmembersmodel.h"
#include "models/calllog/callrecordmodel.h"

// Solvek.CallLog: the members and the recorded materials of the meeting the history's card
// shows.
namespace QmlApp {

// The materials and the members of the card's meeting: they take the client from the client
// context once complete.
struct CallRecordModelType
{
    Q_GADGET
    QML_FOREIGN(ks::CallRecordModel)
    QML_NAMED_ELEMENT(CallRecordModel)
};

struct CallMembersSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CallMembersSortProxyModel)
    QML_NAMED_ELEMENT(CallMembersSortProxyModel)
};

struct MeetingRecordType
{
    Q_GADGET
    QML_FOREIGN(ks::Record)
    QML_ANONYMOUS
};

struct MeetingRecordItemType
{
    Q_GADGET
    QML_FOREIGN(ks::CallRecordItem)
    QML_ANONYMOUS
};

struct MeetingReactiveListType
{
    Q_GADGET
    QML_FOREIGN(ks::ReactiveListViewModel)
    QML_ANONYMOUS
};

struct MeetingAbstractListViewType
{
    Q_GADGET
    QML_FOREIGN(ks::AbstractListViewModel)
    QML_ANONYMOUS
};

} // namespace QmlApp
