/*
 * Lists a chat's messages that carry links and opens the link of a clicked row. Title, description
 * and address come from what the message stores, then from the preview held by the row item, and
 * the address can also be taken from the message text. The conversation delivers pages of links
 * through signals, while a preview that arrives later refreshes just its own row. A click sends
 * "sip:" links to the call action and web or mail links to the open action of the attached
 * environment.
 */
#include "models/conversations/sharedlinksmodel.h"

#include <QtCore/QUrl>

#include "common/tools/url.h"
#include "kschat/messageextras.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// Later links in the same text are ignored, so a message gives one row and one address. Text with
// no link gives an empty string.
QString FirstLinkIn(const ks::chat::IMessagePtr &message)
{
    const QString text = GetDisplayText(message);
    const auto ranges = tools::url::FindUrlRanges(text);
    return ranges.isEmpty() ? QString() : text.mid(ranges.first().start, ranges.first().length);
}

// The site's first letter, as the row's picture shows it while there is no preview.
QString SiteInitial(const QUrl &url)
{
    QString host = url.host(QUrl::FullyDecoded);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    // The host can be empty, as for "mailto:" links, and at(0) must not be called on an empty
    // string.
    return host.isEmpty() ? QString() : QString(host.at(0).toUpper());
}

} // namespace

void SharedLinksModel::attachContext(ModelContext *context)
{
    if (context)
        setEnvironment(EnvironmentOf(context));
}

SharedLinksModel::SharedLinksModel(QObject *parent)
    : BaseSharedDataModel(parent)
{
}

QHash<int, QByteArray> SharedLinksModel::roleNames() const
{
    return {
        { IdentifierRole, "identifier" },
        { NameRole, "name" },
        { DateRole, "date" },
        { PreviewIdRole, "previewId" },
        { InitialsRole, "initials" },
        { DescriptionRole, "description" },
        { UriRole, "uri" },
        { SectionRole, "section" },
    };
}

// The stored title wins over the one found by the row's preview. The item may be null, and then
// the stored title is returned even when it is empty.
QString SharedLinksModel::GetLinkName(
    const ks::chat::IMessagePtr &message, const MessageListItem *item)
{
    const QString stored = ks::chat::GetStoredLinkPreview(message).title;
    return !stored.isEmpty() || !item ? stored : item->LinkPreview().title;
}

QString SharedLinksModel::GetLinkDescription(
    const ks::chat::IMessagePtr &message, const MessageListItem *item)
{
    const QString stored = ks::chat::GetStoredLinkPreview(message).description;
    return !stored.isEmpty() || !item ? stored : item->LinkPreview().description;
}

// Tries the stored address, then the item's preview, then the first link in the text. A null item
// only skips the middle step, and if all of them fail the result is an empty QUrl.
QUrl SharedLinksModel::GetLinkUrl(const ks::chat::IMessagePtr &message, const MessageListItem *item)
{
    QString text = ks::chat::GetStoredLinkPreview(message).url;
    if (text.isEmpty() && item)
        text = item->LinkPreview().url;
    if (text.isEmpty())
        text = FirstLinkIn(message);
    return QUrl(text, QUrl::TolerantMode);
}

QVariant SharedLinksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !conversation())
        return {};
    const MessageListItem &item = ReadItem(index.row());
    const auto &message = item.Message();
    // Links are checked again on reading, because an edit can take the link out of a message that
    // still has its row.
    if (!message || !HasLinks(message))
        return {};
    switch (role) {
    case IdentifierRole:
        return GetMessageId(message);
    case NameRole:
        return GetLinkName(message, &item);
    case DateRole:
        return FormatDate(GetMessageDateTime(message).date(), Language());
    case PreviewIdRole:
        // The id is handed out only once the item has a picture; until then the page gets an empty
        // id and can show the initial instead.
        if (item.GetPreview().isNull())
            return QString();
        // The account is encoded so that a slash in it does not add a part to the id. All three
        // values go into one arg() call, so a "%2F" in the encoded account is not mistaken for a
        // place to fill.
        return QStringLiteral("%1/%2/%3")
            .arg(QString::fromLatin1(
                     QUrl::toPercentEncoding(GetConversationAccount(conversation()))),
                GetSid(message), GetLocalId(message));
    case InitialsRole:
        return SiteInitial(GetLinkUrl(message, &item));
    case DescriptionRole:
        return GetLinkDescription(message, &item);
    case UriRole:
        return GetLinkUrl(message, &item);
    case SectionRole:
        return FormatSection(GetMessageDateTime(message).date(), Language());
    default:
        return {};
    }
}

void SharedLinksModel::HandleItem(const MessageListItemPtr &item)
{
    const QString text = GetLinkUrl(item->Message(), item.data()).toString();
    // QUrl turns the scheme to lower case, so a link written as "SIP:100" arrives here as
    // "sip:100" and matches. The call action receives the whole text, scheme included.
    if (text.startsWith(QLatin1String("sip:"))) {
        if (Environment().call)
            Environment().call(text);
        // Ends here even without a call action, so a "sip:" link never reaches the openUrl step.
        return;
    }
    // Only web and mail links leave the client; anything else could start a program.
    const QUrl url = QUrl::fromUserInput(text);
    // fromUserInput() completes a bare address: "site.org/a" becomes an "http" link and passes,
    // whereas an absolute local path becomes a "file" link and is dropped by the check below.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto"))
        return;
    if (Environment().openUrl)
        Environment().openUrl(url);
}

// Differs from the files model in the first two signals, which report pages of links. The update
// signal goes to the override below, which also looks at whether the link is still there.
QList<QMetaObject::Connection> SharedLinksModel::ConnectConversation(
    ks::chat::IConversation *conversation)
{
    using C = ks::chat::IConversation;
    return {
        connect(conversation, &C::linksReceived, this, &SharedLinksModel::onMessagesReceived),
        connect(conversation, &C::linksReceiveFailed, this,
            &SharedLinksModel::onMessagesReceivedFailed),
        connect(conversation, &C::afterInsertMessage, this, &SharedLinksModel::onMessageAdded),
        connect(conversation, &C::messageUpdated, this, &SharedLinksModel::onMessageUpdated),
        connect(conversation, &C::afterRemoveMessage, this, &SharedLinksModel::onMessageRemoved),
    };
}

// A preview can be found after the row is already shown, so the item has to be followed for as
// long as it is listed.
void SharedLinksModel::FollowItem(MessageListItem *item)
{
    connect(item, &MessageListItem::linkPreviewChanged, this,
        &SharedLinksModel::OnItemLinkPreviewChanged);
}

ks::chat::IMessagePtrList SharedLinksModel::ReceivedMessages() const
{
    return conversation() ? conversation()->GetSharedLinks() : ks::chat::IMessagePtrList();
}

// The true flag selects the conversation's links; the reset and the page request below must use
// the same value, or they would act on the shared files.
void SharedLinksModel::ApplyFoundMessages(const ks::chat::IMessagePtrList &messages)
{
    if (conversation())
        conversation()->AddFoundShared(messages, true);
}

void SharedLinksModel::ResetReceived()
{
    if (conversation())
        conversation()->ResetShared(true);
}

void SharedLinksModel::RequestPage(const QString &fromSid)
{
    if (conversation())
        conversation()->RequestSharedPage(true, fromSid, kPageSize);
}

bool SharedLinksModel::AcceptsMessage(const ks::chat::IMessagePtr &message) const
{
    // A message without a sid is not accepted, even if it has a link.
    return HasLinks(message) && !GetSid(message).isEmpty();
}

bool SharedLinksModel::MatchesFilter(const ks::chat::IMessagePtr &message) const
{
    // The filter has only the message, so null is passed for the item. A title or description that
    // only the row's preview found is therefore not searched, but the address still falls back to
    // the first link in the text.
    return MatchesText(filter(), GetLinkName(message, nullptr)) ||
        MatchesText(filter(), GetLinkDescription(message, nullptr)) ||
        MatchesText(filter(), GetLinkUrl(message, nullptr).toString());
}

void SharedLinksModel::onMessageUpdated(int row, const ks::chat::IMessagePtr &message)
{
    // Besides deleted messages, one that was edited and lost its last link leaves the list too.
    if (message && (message->IsDeleted() || !IsSelectable(message) || !HasLinks(message)))
        onMessageRemoved(row, message);
}

void SharedLinksModel::OnItemLinkPreviewChanged()
{
    const int row = IndexOfItem(sender());
    // No roles are named, since a new preview can change the name, description, address, initial
    // and preview id together.
    if (row >= 0)
        EmitRowChanged(row);
}

} // namespace Models
