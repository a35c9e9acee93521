/*
 * Answers the view's questions about a row, one role at a time. data() rejects foreign or outdated
 * indexes, answers for separators itself and hands message rows to MessageData, whose switch
 * computes the value from the message and the list item at each call. Reactions, poll options and
 * read members are built as variant lists and maps by their own methods. Sender contexts are the
 * exception to computing afresh: they are kept per account, and a change in one makes the rows
 * announce their contact role again.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImageReader>

#include <algorithm>

#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/chatevents.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"

namespace Models {

using namespace ks::gui::history;

namespace {

/// Names in the address book's order, ties by account: (name, account) pairs.
bool MessageRolesNameBefore(const QPair<QString, QString> &a, const QPair<QString, QString> &b)
{
    if (a.first != b.first) {
        // Both directions are tried because two different strings may rank as equal in the address
        // book's order. Such a pair falls through to the accounts, as equal names do: two people
        // called "Anna" with accounts "a1" and "b2" come out in that order every time.
        if (ks::addressbook::CompareContactNames(a.first, b.first))
            return true;
        if (ks::addressbook::CompareContactNames(b.first, a.first))
            return false;
    }
    return a.second < b.second;
}

// Takes the first letter of at most two words: "anna maria berg" gives "AM". Skipping empty parts
// guarantees that each word has a first character, and an empty name gives an empty string.
QString MessageRolesInitials(const QString &name)
{
    QString initials;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (initials.size() >= 2)
            break;
        initials += word.at(0).toUpper();
    }
    return initials;
}

} // namespace

// Delegates bind to these strings, so changing one breaks each delegate that uses it, with no
// error at compile time.
QHash<int, QByteArray> MessageListModel::roleNames() const
{
    return {
        { TextRole, "text" },
        { IdentifierRole, "identifier" },
        { TypeRole, "type" },
        { TimeRole, "time" },
        { DateTimeRole, "datetime" },
        { DateTextRole, "dateText" },
        { OutgoingRole, "outgoing" },
        { IsSmsRole, "isSms" },
        { NumberRole, "number" },
        { StatusRole, "status" },
        { ShowAvatarRole, "showAvatar" },
        { FirstRole, "first" },
        { LastRole, "last" },
        { SenderRole, "sender" },
        { AvatarIdRole, "avatarId" },
        { AccountRole, "account" },
        { InitialsRole, "initials" },
        { ExtendedTextRole, "extendedText" },
        { CommentTextRole, "commentText" },
        { IsFailedRole, "isFailed" },
        { IsSendingRole, "isSending" },
        { FileTypeRole, "fileType" },
        { IsDownloadedRole, "isDownloaded" },
        { IsDownloadingRole, "isDownloading" },
        { DownloadProgressRole, "downloadProgress" },
        { DurationRole, "duration" },
        { PreviewIdRole, "previewId" },
        { MediaSourceRole, "mediaSource" },
        { MediaWidthRole, "mediaWidth" },
        { MediaHeightRole, "mediaHeight" },
        { LinkPreviewRole, "linkPreview" },
        { IsEditedRole, "isEdited" },
        { ReplyNameRole, "replyName" },
        { ReplyTextRole, "replyText" },
        { ReplyPreviewRole, "replyPreview" },
        { ReplyPreviewIconRole, "replyPreviewIcon" },
        { ReplyIdRole, "replyId" },
        { ForwardedFromRole, "forwardedFrom" },
        { MenuDeleteRole, "menuDelete" },
        { MenuEditRole, "menuEdit" },
        { MenuReplyForwardRole, "menuReplyForward" },
        { MenuShowInFolderRole, "menuShowInFolder" },
        { MenuSelectRole, "menuSelect" },
        { MenuPinRole, "menuPin" },
        { ContactIdRole, "contactId" },
        { MarkReadMembersRole, "markReadMembers" },
        { PollVotedRole, "pollVoted" },
        { PollHasMyVoteRole, "pollHasMyVote" },
        { PollOptionsRole, "pollOptions" },
        { VoiceWaveformRole, "voiceWaveform" },
        { ReactionsRole, "reactions" },
        { AllowReactionRole, "allowReaction" },
        { ReactionDetailsRole, "reactionDetails" },
        { IsPinnedRole, "isPinned" },
        { VideoCallActiveRole, "videoCallActive" },
        { VideoCallTimeRole, "videoCallTime" },
        { SelectedRole, "selected" },
        { SectionRole, "section" },
    };
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    // An index from another model, or one kept after rows were removed, gets an empty value and
    // never reaches m_items.
    if (!index.isValid() || index.model() != this || index.row() >= m_items.size())
        return {};
    const auto &item = *m_items.at(index.row());
    if (item.IsSeparator()) {
        switch (role) {
        case TextRole:
            // There are two kinds of separator: one that carries a message is the "new" heading,
            // one without a message is a date heading. The identifier below tells them apart
            // without depending on the translated text.
            return item.Message() ? tr("Новые") : GetDateSectionText(item.Date());
        case IdentifierRole:
            return item.Message() ? QStringLiteral("new") : QStringLiteral("date");
        case TypeRole:
            return int(MessageKind::Section);
        default:
            return {};
        }
    }
    if (!item.Message() || !m_conversation)
        return {};
    // TextRole is tested apart from the range. A new role must lie between IdentifierRole and
    // SectionRole to reach MessageData.
    if (role != TextRole && (role < IdentifierRole || role > SectionRole))
        return {};
    return MessageData(item, index.row(), role);
}

// Tells whether a neighbouring row continues the same sender's block. The list's ends, separators,
// events and deleted messages all answer false, so each of them breaks a block.
bool MessageListModel::SameSideAsRow(const ks::chat::IMessagePtr &message, int row) const
{
    if (row < 0 || row >= m_items.size())
        return false;
    const auto &other = m_items.at(row);
    if (other->IsSeparator() || !other->Message())
        return false;
    const MessageKind::Value kind = other->Kind();
    if (kind == MessageKind::Event || kind == MessageKind::Deleted)
        return false;
    return other->Message()->GetSenderAccount() == message->GetSenderAccount() &&
        IsOutgoing(other->Message()) == IsOutgoing(message);
}

// Relies on data() having checked that the item has a message and that m_conversation is set;
// neither is tested again here.
QVariant MessageListModel::MessageData(const MessageListItem &item, int row, int role) const
{
    const auto &message = item.Message();
    const MessageKind::Value kind = item.Kind();
    switch (role) {
    case TextRole:
        if (kind == MessageKind::Event)
            return GetChatEventText(message, [this](const QString &account) {
                return EventPerson { account, GetAccountName(Session(), account), QString() };
            });
        if (kind == MessageKind::Deleted)
            return GetDeletedMessageText(message, CurrentAccount()).toHtmlEscaped();
        // For a file the main text is its name. What was written along with it goes out through
        // CommentTextRole.
        if (kind == MessageKind::File)
            return GetFileName(message);
        if (kind == MessageKind::Poll)
            return GetPollTitle(message);
        if (kind == MessageKind::VideoCall)
            return GetVideoCallLink(message);
        if (kind == MessageKind::Geoposition)
            return GetGeoName(message).isEmpty() ? GetGeoCoordinatesText(message)
                                                 : GetGeoName(message);
        return item.Html();
    case IdentifierRole:
        return GetMessageId(message);
    case TypeRole:
        return int(kind);
    case TimeRole:
        return GetMessageDateTime(message).toString(QStringLiteral("HH:mm"));
    case DateTimeRole:
        return GetMessageDateTime(message);
    case DateTextRole:
        return GetDateSectionText(GetMessageDateTime(message).date());
    case OutgoingRole:
        // In a channel the user's own posts are not reported as outgoing. Other roles, such as the
        // status and the sender name, ask IsOutgoing directly and still treat them as the user's.
        return !IsChannel(m_conversation) && IsOutgoing(message);
    case IsSmsRole:
        return IsSms(message);
    case NumberRole:
        return GetSmsOrFaxNumber(message);
    case StatusRole:
        // The first match wins, so the order is part of the result: a message that was seen is
        // Read whatever else holds, and one being sent again shows Sending even if an earlier try
        // failed. Incoming messages have no status.
        if (!IsOutgoing(message))
            return Unknown;
        if (IsSeen(message))
            return Read;
        if (IsFaxSent(message))
            return Delivered;
        if (IsDelivered(message))
            return Sent;
        if (IsSending(message))
            return Sending;
        if (IsFailed(message) || IsSmsFailed(message) || IsDownloadFailed(message))
            return Failed;
        return Unknown;
    case ShowAvatarRole:
        return IsMultiUser(m_conversation) && !IsOutgoing(message);
    case FirstRole:
        // Rows run newest first, so the older neighbour is at row + 1. If rows 4, 3 and 2 come
        // from one sender and rows 5 and 1 from others, row 4 is the first of the block and row 2
        // the last.
        return !SameSideAsRow(message, row + 1);
    case LastRole:
        return !SameSideAsRow(message, row - 1);
    case SenderRole:
        if (IsOutgoing(message))
            return tr("Вы");
        return GetAccountName(Session(), message->GetSenderAccount());
    case AvatarIdRole:
    case AccountRole:
        return message->GetSenderAccount();
    case InitialsRole:
        return MessageRolesInitials(GetAccountName(Session(), message->GetSenderAccount()));
    case ExtendedTextRole:
        if (kind == MessageKind::File)
            return GetTransferStatusText(message);
        // For a voice message this role carries the path of the local file, with forward slashes,
        // and stays empty until that file exists on disk.
        if (kind == MessageKind::Voice) {
            const QString path = GetFilePath(message);
            return !path.isEmpty() && QFileInfo::exists(path)
                ? QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))
                : QString();
        }
        if (kind == MessageKind::Geoposition)
            return GetGeoAddress(message);
        return QString();
    case CommentTextRole:
        return HasAttachment(message) || IsFax(message) ? item.Html() : QString();
    case IsFailedRole:
        return !IsSending(message) &&
            (IsFailed(message) || IsSmsFailed(message) || IsDownloadFailed(message));
    case IsSendingRole:
        // A sid means the server already knows the message, so it no longer counts as sending
        // here, even if IsSending still holds.
        return IsSending(message) && message->GetSid().isEmpty();
    case FileTypeRole:
        // Delegates receive these bare numbers, so they must stay as they are. The first matching
        // test decides, and 1 covers whatever none of them recognises.
        if (IsFax(message))
            return 0;
        if (IsVideo(message))
            return 3;
        if (IsAudio(message))
            return 2;
        if (IsImage(message))
            return 4;
        if (IsVoiceMessage(message))
            return 5;
        return 1;
    case IsDownloadedRole:
        // Also true while the transfer is not complete. False therefore has a single meaning: the
        // transfer is complete and the file has not been downloaded.
        return !IsTransferComplete(message) || IsDownloaded(message);
    case IsDownloadingRole:
        return IsDownloading(message);
    case DownloadProgressRole: {
        qint64 done = 0;
        qint64 total = 0;
        if (IsSending(message)) {
            done = GetUploadedBytes(message);
            total = GetUploadTotal(message);
        } else if (IsDownloading(message)) {
            done = GetDownloadProgress(message);
            total = GetDownloadTotal(message);
        }
        // 512 of 2048 bytes gives 0.25. When nothing is being transferred both counters are still
        // 0, and the test on total avoids a division by zero.
        return total > 0 ? double(done) / double(total) : 0.0;
    }
    case DurationRole:
        if (IsVideo(message))
            return GetVideoDuration(message);
        if (IsVoiceMessage(message))
            return GetMediaDuration(message);
        // A call record reports -1, which keeps it apart from the 0 given to messages that have no
        // duration.
        if (IsCallRecord(message))
            return -1;
        return 0;
    case PreviewIdRole:
        if (!IsMedia(message))
            return {};
        return QStringLiteral("%1/%2/%3")
            .arg(conversationAccount(), message->GetSid(), message->GetLocalId());
    case MediaSourceRole: {
        const QString path = GetFilePath(message);
        // Only an image whose file is present gets an address, so a delegate is not given a path
        // that cannot be opened.
        if (!IsImage(message) || path.isEmpty() || !QFileInfo::exists(path))
            return {};
        return QUrl::fromLocalFile(path);
    }
    case MediaWidthRole:
    case MediaHeightRole: {
        QSize size;
        const QString path = GetFilePath(message);
        if (IsImage(message) && !path.isEmpty() && QFileInfo::exists(path)) {
            // The reader takes the size from the file without decoding the whole picture. The
            // quarter-turn transformations of Qt share the Rotate90 bit, so one test covers them
            // all: a 4000 by 3000 photo stored with a 90 degree turn is reported as 3000 by 4000,
            // the way it is shown.
            QImageReader reader(path);
            size = reader.size();
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                size.transpose();
        }
        // Without a readable local file the dimensions come from the message itself. If it has
        // neither an image nor a video payload, the size stays invalid and both roles return -1.
        if (!size.isValid()) {
            if (const auto image = GetImagePayload(message))
                size = image->GetDimensions();
            else if (const auto video = GetVideoPayload(message))
                size = video->GetDimensions();
        }
        return role == MediaWidthRole ? size.width() : size.height();
    }
    case LinkPreviewRole: {
        const auto &preview = item.LinkPreview();
        if (preview.url.isEmpty())
            return QVariantMap();
        // In the picture's address the account is percent-encoded, because a slash in it would
        // otherwise add a path segment: "a/b" becomes "a%2Fb". The key is written in hexadecimal,
        // so 255 appears as "ff".
        QVariantMap map { { QStringLiteral("url"), preview.url },
            { QStringLiteral("title"), preview.title },
            { QStringLiteral("description"), preview.description } };
        // The picture comes from the "linkPreview" image provider, which asks this model;
        // the key makes a changed picture a new address.
        if (item.HasLinkPicture())
            map.insert(QStringLiteral("picture"),
                QStringLiteral("image://linkPreview/%1/%2/%3/%4")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(conversationAccount())),
                        message->GetSid(), message->GetLocalId(),
                        QString::number(item.LinkPictureKey(), 16)));
        return map;
    }
    case IsEditedRole:
        return message->IsEdited();
    case ReplyNameRole: {
        const auto reply = message->GetReply();
        if (!reply)
            return {};
        return IsOutgoing(reply) ? tr("Вы") : GetAccountName(Session(), reply->GetSenderAccount());
    }
    case ReplyTextRole: {
        const auto reply = message->GetReply();
        if (!reply)
            return {};
        // Flattens the quoted text to one line. Carriage returns go first, so that a "\r\n" pair
        // leaves one space and not two.
        return GetMessageCaption(reply)
            .remove(QLatin1Char('\r'))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    case ReplyPreviewRole:
    case ReplyPreviewIconRole:
        return QString();
    case ReplyIdRole: {
        const auto reply = message->GetReply();
        return reply ? QVariant(GetMessageId(reply)) : QVariant();
    }
    case ForwardedFromRole:
        return message->IsForwarded()
            ? QVariant(GetAccountName(Session(), message->GetForwardAccount()))
            : QVariant();
    case MenuDeleteRole:
        return kind != MessageKind::Deleted && kind != MessageKind::Event;
    case MenuEditRole:
        return CanEditMessage(message);
    case MenuReplyForwardRole:
        return CanForward(message) && !IsSending(message);
    case MenuShowInFolderRole:
        return HasAttachment(message) && IsDownloaded(message);
    case MenuSelectRole:
        return IsSelectable(message);
    case MenuPinRole:
        // In a group or channel only its owners and admins pin; the service refuses the rest.
        return m_allowPinning && !message->GetSid().isEmpty() && kind != MessageKind::Event &&
            kind != MessageKind::Deleted && CanWrite() && IsSelectable(message) &&
            (!IsMultiUser(m_conversation) || HasCurrentUserRole(m_conversation, CurrentAccount()));
    case ContactIdRole:
        // The value is the contact's id once the sender is bound to a contact, and the account
        // until then, so it should not be used as an account.
        return SenderColourKey(message);
    case MarkReadMembersRole:
        return ReadMembersData(message);
    case PollVotedRole:
        return GetPollVotedCount(message);
    case PollHasMyVoteRole:
        return HasMyPollVote(message);
    case PollOptionsRole:
        return PollOptionsData(message);
    case VoiceWaveformRole: {
        // The bars are copied into a variant list because QML can read that as an array.
        QVariantList bars;
        for (double bar : item.Waveform())
            bars.append(bar);
        return bars;
    }
    case ReactionsRole:
        return ReactionsData(message);
    case AllowReactionRole:
        // A message without a sid is not yet known to the server, so there is nothing a reaction
        // could refer to.
        return m_allowReactions && !message->GetSid().isEmpty() && kind != MessageKind::Event &&
            kind != MessageKind::Deleted;
    case ReactionDetailsRole:
        return ReactionDetailsData(message);
    case IsPinnedRole:
        return IsPinnedHere(message);
    case VideoCallActiveRole:
        return ChatVcsOf(message) != nullptr;
    case VideoCallTimeRole: {
        const auto *running = ChatVcsOf(message);
        // startTime counts milliseconds since the epoch and is shown in the user's local time.
        // With no running call the text is empty.
        return running ? QDateTime::fromMSecsSinceEpoch(running->startTime)
                             .toLocalTime()
                             .toString(QStringLiteral("HH:mm"))
                       : QString();
    }
    case SelectedRole:
        // The selection is looked up by the item's address, so the item passed in must be the very
        // object held in m_items. A copy would never be found as selected.
        return m_selection.contains(&item);
    case SectionRole: {
        const QDate day = GetMessageDateTime(message).date();
        const QDate today = QDate::currentDate();
        if (day == today)
            return 0;
        // Tested before the year, so that 31 December seen on 1 January still counts as yesterday.
        if (day.daysTo(today) == 1)
            return 1;
        // Week and month numbers repeat each year, so the comparisons below mean something only
        // within the same year.
        if (day.year() != today.year())
            return 7;
        // Weeks are tested before months. On Wednesday 15 May 2024, in week 20, 13 May gives 2, 8
        // May gives 3, 30 April in week 18 gives 4 although it is in another month, and 20 April
        // gives 6. The value 5 needs a longer month behind it: on 29 May, 6 May gives 5.
        if (day.weekNumber() == today.weekNumber())
            return 2;
        if (day.weekNumber() + 1 == today.weekNumber())
            return 3;
        if (day.weekNumber() + 2 == today.weekNumber())
            return 4;
        if (day.month() == today.month())
            return 5;
        if (day.month() + 1 == today.month())
            return 6;
        return 7;
    }
    default:
        return {};
    }
}

// With no isEmoji function in the environment the answer is false, so no reaction is shown at all.
bool MessageListModel::IsShownReaction(const QString &emoji) const
{
    // A peer can send any short text as a reaction; only the catalogue's emoji are drawn.
    return m_environment.isEmoji && m_environment.isEmoji(emoji);
}

QString MessageListModel::SenderColourKey(const ks::chat::IMessagePtr &message) const
{
    const QString account = message->GetSenderAccount();
    // Events and calls are told by the chat or the number, not by their author.
    if (account.isEmpty() || !m_environment.senderContext || IsChatEvent(message) ||
        IsCall(message))
        return account;
    auto found = m_senderContexts.find(account);
    // The result is stored even when it is null, so the environment is asked once per account and
    // the signal is connected once, not at each repaint.
    if (found == m_senderContexts.end()) {
        const auto context = m_environment.senderContext(message);
        found = m_senderContexts.insert(account, context);
        // A context binds to its contact later: the avatars are drawn again then.
        auto *self = const_cast<MessageListModel *>(this);
        // The model is the receiver, so Qt drops the connection when the model is destroyed. The
        // handler announces all rows, because it does not look up which of them belong to this
        // sender, and the row count check prevents a range ending at -1.
        if (context)
            connect(context.data(), &common::contact::IContactContext::changed, self, [self] {
                if (self->rowCount() > 0)
                    self->EmitDataChanged(0, self->rowCount() - 1, { ContactIdRole });
            });
    }
    // The contact is read from the context at each call and not stored, so a later binding shows
    // up as soon as the rows are drawn again.
    const auto contact = found.value() ? found.value()->GetContact() : nullptr;
    const QString id = contact ? contact->GetId() : QString();
    return id.isEmpty() ? account : id;
}

QVariant MessageListModel::ReactionsData(const ks::chat::IMessagePtr &message) const
{
    QVariantList list;
    if (!m_allowReactions)
        return list;
    // The most used first; equal counts by the emoji's text, descending, so the order is strict.
    auto reactions = message->GetReactions();
    std::sort(reactions.begin(), reactions.end(), [](const auto &a, const auto &b) {
        return a.count != b.count ? a.count > b.count : a.emoji > b.emoji;
    });
    for (const auto &reaction : std::as_const(reactions)) {
        // Entries with no votes left are dropped here, after sorting, along with those that are
        // not drawn.
        if (reaction.count <= 0 || !IsShownReaction(reaction.emoji))
            continue;
        list.append(QVariantMap { { QStringLiteral("emoji"), reaction.emoji },
            { QStringLiteral("count"), reaction.count },
            { QStringLiteral("mine"), reaction.mine } });
    }
    return list;
}

QVariant MessageListModel::ReactionDetailsData(const ks::chat::IMessagePtr &message) const
{
    // Who reacted with what: the user first, then by name (ties by account, so that the order
    // is strict).
    QVariantMap details;
    if (!m_allowReactions)
        return details;
    const QString me = CurrentAccount();
    for (const auto &reaction : message->GetReactions()) {
        if (!IsShownReaction(reaction.emoji))
            continue;
        QList<QPair<QString, QString>> people;
        // Names are looked up once per person before sorting, not in each comparison.
        for (const QString &account : reaction.accounts)
            people.append({ GetAccountName(Session(), account), account });
        std::sort(people.begin(), people.end(), [&me](const auto &a, const auto &b) {
            // If the current account is not known, nobody counts as the user; otherwise an entry
            // with an empty account could be moved to the front.
            const bool aMine = !me.isEmpty() && a.second == me;
            const bool bMine = !me.isEmpty() && b.second == me;
            if (aMine != bMine)
                return aMine;
            return MessageRolesNameBefore(a, b);
        });
        QStringList names;
        for (const auto &person : std::as_const(people))
            names.append(person.first);
        // The map is ordered by its keys, so it does not keep the order of use. A delegate takes
        // that order from ReactionsRole and looks the names up here by emoji.
        details.insert(reaction.emoji, names);
    }
    return details;
}

QVariant MessageListModel::PollOptionsData(const ks::chat::IMessagePtr &message) const
{
    QVariantList list;
    const auto options = GetPollOptions(message);
    const int voted = GetPollVotedCount(message);
    // Options keep the poll's own order, and the index sent out is the position in that list.
    for (int i = 0; i < options.size(); ++i) {
        const auto &option = options.at(i);
        // Each share is rounded by itself, so the shares need not add up to 100: three options
        // with one vote each out of 3 give 33, 33 and 33. With nobody having voted the share is 0,
        // which avoids dividing by zero.
        list.append(QVariantMap { { QStringLiteral("index"), i },
            { QStringLiteral("text"), option.text }, { QStringLiteral("votes"), option.votes },
            { QStringLiteral("mine"), option.myVote },
            { QStringLiteral("percent"),
                voted > 0 ? qRound(double(option.votes) * 100.0 / double(voted)) : 0 } });
    }
    return list;
}

// Lists the members whose read position is exactly this message. Someone who has read up to the
// newest message appears there and not on the earlier ones.
QVariant MessageListModel::ReadMembersData(const ks::chat::IMessagePtr &message) const
{
    const QString sid = message->GetSid();
    // Message sids are what the positions are compared with, so a message without one is left out
    // before the search.
    if (sid.isEmpty() || !IsMultiUser(m_conversation))
        return {};
    QVariantList members;
    for (auto it = m_memberReadPositions.cbegin(); it != m_memberReadPositions.cend(); ++it) {
        if (it.value() != sid)
            continue;
        const QString name = GetAccountName(Session(), it.key());
        members.append(
            QVariantMap { { QStringLiteral("account"), it.key() }, { QStringLiteral("name"), name },
                { QStringLiteral("initials"), MessageRolesInitials(name) } });
    }
    // No readers gives an empty value and not an empty list, the same answer as for a chat with a
    // single partner.
    if (members.isEmpty())
        return {};
    // Entries are already variants by now, so the names and accounts are read back from the maps.
    // Sharing MessageRolesNameBefore with the reaction details keeps people in the same order in
    // both places, apart from the user being put first there.
    std::sort(members.begin(), members.end(), [](const QVariant &a, const QVariant &b) {
        const auto left = a.toMap();
        const auto right = b.toMap();
        return MessageRolesNameBefore({ left.value(QStringLiteral("name")).toString(),
                                          left.value(QStringLiteral("account")).toString() },
            { right.value(QStringLiteral("name")).toString(),
                right.value(QStringLiteral("account")).toString() });
    });
    return members;
}

} // namespace Models
