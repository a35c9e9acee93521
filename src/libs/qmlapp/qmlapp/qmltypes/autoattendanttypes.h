/*
 * Declares existing C++ classes and enum namespaces to QML without touching their own headers.
 * Each struct or namespace is only a carrier for macros that Qt's build tools read to generate the
 * registration code; nothing creates or calls it. Carriers with QML_NAMED_ELEMENT give pages a
 * name to use, while those with QML_ANONYMOUS make a type's members known without one.
 */
#pragma once

#include <QtQml/qqml.h>

#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantruleslistsortproxymodel.h"
#include "models/autoattendant/autoattendantschedulelistmodel.h"
#include "models/autoattendant/melodylistsortproxymodel.h"
#include "models/autoattendant/privateaudiomodel.h"
#include "models/autoattendant/resendgroupsortproxymodel.h"
#include "qmlapp/services/loadaudiofilehandler.h"
#include "qmlapp/services/recordaudiofilehandler.h"
#include "webapi/apiclient/client.h"

// Solvek.AutoAttendant: the rules with their schedules, melodies, personal greetings and
// forwarding groups, and the greeting dialogs' upload and recording, with their states.
namespace QmlApp {

// Neither a singleton nor marked uncreatable, so pages can make their own instances; the foreign
// class must therefore stay default constructible.
struct LoadAudioFileHandlerType
{
    // Gives the struct the meta-object in which the QML macros record their data, without making
    // it a QObject.
    Q_GADGET
    QML_FOREIGN(QmlApp::LoadAudioFileHandler)
    QML_NAMED_ELEMENT(LoadAudioFileHandler)
};

struct RecordAudioFileHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::RecordAudioFileHandler)
    QML_NAMED_ELEMENT(RecordAudioFileHandler)
};

namespace LoadingStateForeign {
// Each enum namespace needs its own wrapper, because a namespace has a single meta-object and that
// carries one element name.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::LoadingState)
QML_NAMED_ELEMENT(LoadingState)
} // namespace LoadingStateForeign

namespace FileStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::FileState)
QML_NAMED_ELEMENT(FileState)
} // namespace FileStateForeign

namespace AutoAttendantActionTypeForeign {
// The QML name drops the Models namespace, so pages write AutoAttendantActionType followed by the
// value.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::AutoAttendantActionType)
QML_NAMED_ELEMENT(AutoAttendantActionType)
} // namespace AutoAttendantActionTypeForeign

namespace EmailErrorTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::EmailErrorType)
QML_NAMED_ELEMENT(EmailErrorType)
} // namespace EmailErrorTypeForeign

namespace NumberErrorTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::NumberErrorType)
QML_NAMED_ELEMENT(NumberErrorType)
} // namespace NumberErrorTypeForeign

namespace ScheduleRuleTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::ScheduleRuleType)
QML_NAMED_ELEMENT(ScheduleRuleType)
} // namespace ScheduleRuleTypeForeign

// The bases the models are known by, so that tools see their members.
struct AutoAttendantClientType
{
    Q_GADGET
    QML_FOREIGN(ChatApi::Client)
    QML_ANONYMOUS
};

// The AutoAttendant prefix keeps this struct apart from carriers for the same Qt class in the same
// namespace, such as CallLogQAbstractItemModelType; equal names would clash.
struct AutoAttendantQAbstractItemModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct AutoAttendantQAbstractListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

struct AutoAttendantQAbstractProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractProxyModel)
    QML_ANONYMOUS
};

// QSortFilterProxyModel derives from QAbstractProxyModel, and that from QAbstractItemModel. Each
// link has a carrier here, so tools can follow the chain to its root.
struct AutoAttendantQSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};

struct AutoAttendantAbstractDataModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractDataModel)
    QML_ANONYMOUS
};

struct AutoAttendantAbstractChatApiModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractChatApiModel)
    QML_ANONYMOUS
};

struct AutoAttendantAbstractSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractSortProxyModel)
    QML_ANONYMOUS
};

// The rules: once complete, a melody plays on the client's shared player.
struct AutoAttendantRulesListSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AutoAttendantRulesListSortProxyModel)
    QML_NAMED_ELEMENT(AutoAttendantRulesListSortProxyModel)
};

struct AutoAttendantScheduleListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AutoAttendantScheduleListModel)
    QML_NAMED_ELEMENT(AutoAttendantScheduleListModel)
};

// Pages depend on the element name, not the C++ one: renaming the class changes only the
// QML_FOREIGN line, while a new element name breaks pages that use the old one.
struct MelodyListSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::MelodyListSortProxyModel)
    QML_NAMED_ELEMENT(MelodyListSortProxyModel)
};

struct ResendGroupSortProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ResendGroupSortProxyModel)
    QML_NAMED_ELEMENT(ResendGroupSortProxyModel)
};

// QML_FOREIGN needs the complete class, so its header has to be included; a forward declaration
// isn't enough.
struct PrivateAudioModelType
{
    Q_GADGET
    QML_FOREIGN(Models::PrivateAudioModel)
    QML_NAMED_ELEMENT(PrivateAudioModel)
};

} // namespace QmlApp
