#pragma once

// Helpers shared by the simulated service's conversation, message and file handlers.

#include "service/servicehandlers.h"

namespace ks::chat::messaging {

ServiceConversation *FindConversation(ServiceState &state, const QString &chat);
bool IsMember(const ServiceState &state, const QString &chat, const QString &account);
QString RoleOf(const ServiceState &state, const QString &chat, const QString &account);

/// The conversation as the viewer sees it (own settings, unread count, last message).
QJsonObject ConversationJson(
    const ServiceState &state, const ServiceConversation &conversation, const QString &viewer);
/// The message as the viewer sees it (direction, delivery status, own reactions).
QJsonObject MessageJson(
    const ServiceConversation &conversation, const ServiceMessage &message, const QString &viewer);
int UnreadCount(const ServiceConversation &conversation, const QString &viewer);
QList<const ServiceMessage *> Visible(
    const ServiceConversation &conversation, const QString &viewer);

/// Sends each active member (but skip) the update made for that member.
void PushToMembers(const ServiceState &state, const ServiceConversation &conversation,
    QList<ServicePush> &pushes, const std::function<QJsonObject(const QString &)> &make,
    const QString &skip = QString());
/// A message.changed update of one message to every member.
void PushMessageChanged(const ServiceState &state, const ServiceConversation &conversation,
    const ServiceMessage &message, QList<ServicePush> &pushes);
/// The read and delivery marks of one member, to every member.
void PushReadMarks(const ServiceState &state, const ServiceConversation &conversation,
    const QString &account, QList<ServicePush> &pushes);

/// Adds a message made by the service or the controller and pushes it; returns its sid.
qint64 AddMessage(ServiceState &state, ServiceConversation &conversation, QJsonObject json,
    QList<ServicePush> &pushes);
/// Creates a conversation with members and roles (first owner) and announces it.
ServiceConversation &CreateConversation(ServiceState &state, const QString &id, int kind,
    const QMap<QString, QString> &roles, QList<ServicePush> &pushes);

bool HandleConversationRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
bool HandleMessageRequest(const QString &method, ServiceCall &call, ServiceReply &reply);
bool HandleFileRequest(const QString &method, ServiceCall &call, ServiceReply &reply);

} // namespace ks::chat::messaging
