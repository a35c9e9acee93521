#pragma once

#include <QtQml/qqml.h>

#include "models/contacts/employeelistmodel.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "models/conversations/forwardlistsortfilterproxymodel.h"
#include "models/conversations/pinnedmessagesmodel.h"
#include "models/conversations/sharedfilesmodel.h"
#include "models/conversations/sharedlinksmodel.h"
#include "models/messages/messagelistmodel.h"
#include "models/messages/messagesearcher.h"

#include "qmlapp/services/audiorecorder.h"
#include "qmlapp/services/faxsender.h"
#include "qmlapp/services/linkpreviewdocument.h"
#include "settings/profilesettings/profilesettings.h"
#include "solvek/ui/emojihandler.h"

// Solvek.Conversations: what the message editors create.
namespace QmlApp {

struct EmojiHandlerType
{
    Q_GADGET
    QML_FOREIGN(EmojiHandler)
    QML_NAMED_ELEMENT(EmojiHandler)
};

struct LinkPreviewDocumentType
{
    Q_GADGET
    QML_FOREIGN(LinkPreviewDocument)
    QML_NAMED_ELEMENT(LinkPreviewDocument)
};

struct FaxSenderType
{
    Q_GADGET
    QML_FOREIGN(FaxSender)
    QML_NAMED_ELEMENT(FaxSender)
};

namespace SendFaxForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SendFax)
QML_NAMED_ELEMENT(SendFax)
} // namespace SendFaxForeign

/// The voice-message recorder of the chat's recorder bar.
struct AudioRecorderType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::AudioRecorder)
    QML_NAMED_ELEMENT(AudioRecorder)
};

// The employees of a chat page's list, and the colleagues it picks from.
struct EmployeeListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::EmployeeListModel)
    QML_NAMED_ELEMENT(EmployeeListModel)
};

struct EmployeeListProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::EmployeeSortFilterProxyModel)
    QML_NAMED_ELEMENT(EmployeeListProxyModel)
};

// The messages of the open conversation, with its composer and drafts.
struct MessageListBaseModelType
{
    Q_GADGET
    QML_FOREIGN(Models::BaseMessageListModel)
    QML_ANONYMOUS
};

// The open conversation's messages; it takes the client from the client context.
struct MessageListModelType
{
    Q_GADGET
    QML_FOREIGN(Models::MessageListModel)
    QML_NAMED_ELEMENT(MessageListModel)
};

// Where the chat page forwards messages: chats, then employees; the employees come from the
// client context once complete.
struct ForwardListSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ForwardListSortFilterProxyModel)
    QML_NAMED_ELEMENT(ForwardListSortFilterProxyModel)
};

// The search in the open conversation; it takes the chat session from the client context.
struct MessageSearcherType
{
    Q_GADGET
    QML_FOREIGN(Models::MessageSearcher)
    QML_NAMED_ELEMENT(MessageSearcher)
};

// The pinned messages of the open chat, over the client context's chat session.
struct PinnedMessagesModelType
{
    Q_GADGET
    QML_FOREIGN(Models::PinnedMessagesModel)
    QML_NAMED_ELEMENT(PinnedMessagesModel)
};

// A chat's shared files and links, for its dialog.
struct SharedDataPlainModelType
{
    Q_GADGET
    QML_FOREIGN(Models::BaseSharedDataModel)
    QML_ANONYMOUS
};

struct SharedFilesModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SharedFilesModel)
    QML_NAMED_ELEMENT(SharedFilesModel)
};

struct SharedLinksModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SharedLinksModel)
    QML_NAMED_ELEMENT(SharedLinksModel)
};

// The kinds of message rows, as MessageListModel's type role gives them.
namespace MessageKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::MessageKind)
QML_NAMED_ELEMENT(MessageKind)
} // namespace MessageKindForeign

} // namespace QmlApp
