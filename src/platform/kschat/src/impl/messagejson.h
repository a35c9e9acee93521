#pragma once

// Conversions between the service's message JSON and the library's records.

#include "kschat/imessage.h"
#include "kschat/records.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <kschat/kschat_export.h>

namespace ks::chat::impl::json {

/// Message types as the service numbers them.
enum MessageType : int {
    TypeCall = 0,
    TypeCallRecord = 1,
    TypeContact = 2,
    TypeFax = 3,
    TypeFile = 4,
    TypeGeo = 5,
    TypeImage = 6,
    TypeSms = 7,
    TypeText = 8,
    TypeVideo = 9,
    TypeVoice = 10,
    TypePoll = 11,
    TypeDeleted = 13,
    TypeChatEvent = 14,
    TypeVideoCall = 17,
};

/// Delivery states of a message.
enum MessageStatus : int {
    StatusDraft = 0,
    StatusSending = 1,
    StatusFailed = 2,
    StatusSent = 3,
    StatusDelivered = 4,
    StatusSeen = 5,
};

/// The most characters of a message's text: what the service takes from a client (its
/// composer's limit). A longer text from a peer is cut there, before anything reads it.
constexpr qsizetype kMaxTextLength = 64000;

/// The message JSON with its "text" cut to kMaxTextLength, never inside a surrogate pair, and
/// its mentions and text attributes within what is kept.
QJsonObject WithTextCut(QJsonObject json);

/// The message JSON with its "reactions" within kMaxMessageReactions, kMaxReactionLength and
/// kMaxReactionAccounts: an empty, over-long or repeated emoji and a count below 1 are
/// dropped.
QJsonObject WithReactionsCapped(QJsonObject json);

bool IsKnownType(int type);
KSCHAT_EXPORT bool IsFileType(int type);

QJsonArray MentionsToJson(const QList<MentionPayload> &mentions);
KSCHAT_EXPORT QList<MentionPayload> MentionsFromJson(const QJsonArray &array);
QJsonArray AttributesToJson(const QList<TextAttribute> &attributes);
KSCHAT_EXPORT QList<TextAttribute> AttributesFromJson(const QJsonArray &array);
QJsonArray ReactionsToJson(const QList<Reaction> &reactions);
KSCHAT_EXPORT QList<Reaction> ReactionsFromJson(const QJsonArray &array);
QJsonArray PollOptionsToJson(const QList<PollOption> &options);
KSCHAT_EXPORT QList<PollOption> PollOptionsFromJson(const QJsonArray &array);

/// Milliseconds since 1970 as the service sends them; invalid for 0 or a missing value.
QDateTime TimeFrom(const QJsonValue &value);
KSCHAT_EXPORT QJsonValue TimeTo(const QDateTime &time);

KSCHAT_EXPORT qint64 Int64(const QJsonValue &value);
QStringList Strings(const QJsonArray &array);

} // namespace ks::chat::impl::json
