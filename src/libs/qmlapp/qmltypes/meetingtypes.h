#pragma once

#include <QtQml/qqml.h>

#include "models/calllog/callmembersmodel.h"
#include "models/calllog/callrecordmodel.h"
#include "qmlapp/clientcontext.h"

// Solvek.CallLog: the members and the recorded materials of the meeting the history's card
// shows.
namespace QmlApp {

class CallServices;

/// The materials of the card's meeting as the card makes them: it takes the client from its
/// engine's call services once complete.
class QmlCallRecordModel : public ks::CallRecordModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(CallRecordModel)

public:
    explicit QmlCallRecordModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    /// What the materials use of the client over its call services (tests, C++ pages).
    static ks::MeetingServicesPtr MakeServices(CallServices *services);
};

/// The members of the card's call as the card makes them (see QmlCallRecordModel).
class QmlCallMembersSortProxyModel : public Models::CallMembersSortProxyModel,
                                     public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(CallMembersSortProxyModel)

public:
    explicit QmlCallMembersSortProxyModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    static Models::CallMembersDirectory MakeDirectory(CallServices *services);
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

struct MeetingRecordModelBaseType
{
    Q_GADGET
    QML_FOREIGN(ks::CallRecordModel)
    QML_ANONYMOUS
};

struct MeetingMembersProxyBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::CallMembersSortProxyModel)
    QML_ANONYMOUS
};

} // namespace QmlApp
