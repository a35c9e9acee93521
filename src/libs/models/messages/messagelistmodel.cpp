/*
 * Keeps a conversation's messages as rows sorted newest first, each day's date item below that
 * day's messages and the unread marker below the first unread one. Conversation signals reach
 * OnMessageAdded, OnMessageUpdated and OnMessageRemoved, which find the row by message ids and
 * then insert, update or drop it; arrivals announced as a batch wait in m_batch and go in
 * together. Two marks, the newest message shown and the newest known, tell whether the rows stop
 * short of the chat's end. Session, login and window are reached through the environment that
 * attachContext fills, so that has to be set before initialize runs.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <optional>

#include "common/tools/datewatcher.h"
#include "common/tools/externallink.h"
#include "kschat/iprofile.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "libks/webpreview/previewrequest.h"
#include "models/glue/uiglue.h"
#include "models/logging.h"
#include "models/messages/chatdownloads.h"
#include "models/messages/textorpicturechooser.h"
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

namespace Models {

using namespace ks::gui::history;

namespace {

constexpr int kMessageListRowsOnOpen = 51;

/// The message's day in the current zone, as GetMessageDateTime(message).date() gives it:
/// sorting and placing rows asks for it on every comparison, and making a zone per call
/// cost more than the rest of an arrival.
QDate MessageListDay(const ks::chat::IMessagePtr &message)
{
    // The raw time is counted in UTC milliseconds, so the zone's offset, given in seconds, is
    // multiplied by 1000 and added before the division into days. A message without a valid time
    // gives an invalid date, which callers test with isValid().
    const QDateTime raw = GetRawMessageDateTime(message);
    if (!raw.isValid())
        return {};
    constexpr qint64 kDayMs = 24 * 3600 * 1000;
    constexpr qint64 kUnixEpochJulianDay = 2440588;
    // One millisecond before local midnight of 1 January 1970 is -1: the division gives 0, the
    // remainder is negative, so the day becomes -1, which is 31 December 1969. Exactly -86400000
    // has no remainder and stays at day -1.
    const qint64 local =
        raw.toMSecsSinceEpoch() + qint64(tools::DateWatcher::CurrentOffsetFromUtc()) * 1000;
    // Days before 1970 round down too.
    const qint64 days = local / kDayMs - (local % kDayMs < 0 ? 1 : 0);
    return QDate::fromJulianDay(days + kUnixEpochJulianDay);
}

/// Server ids compare as numbers ("9" < "10"); empty ids never take part.
bool MessageListSidGreater(const QString &a, const QString &b)
{
    // Strictly greater: equal ids give false, so a newest mark is not replaced by another object
    // with the same id.
    return CompareServerIds(a, b) > 0;
}

// The first draft among the loaded messages, or null when there is no conversation or no draft.
// SetConversation hands the result to ApplyDraft either way.
ks::chat::IMessagePtr MessageListDraft(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return {};
    const auto messages = conversation->GetLoadedMessages();
    for (const auto &message : messages) {
        if (IsDraft(message))
            return message;
    }
    return {};
}

/// The preview's picture as the PNG kept with the message: the picture is the preview's small
/// thumbnail already, bounded again so that nothing large is ever kept.
QByteArray LinkThumbnail(const QPixmap &picture)
{
    constexpr int kSide = 300;
    if (picture.isNull())
        return {};
    QImage image = picture.toImage();
    // Scaled down only, with the proportions kept: 600 by 400 becomes 300 by 200, while 120 by 80
    // stays as it is.
    if (image.width() > kSide || image.height() > kSide)
        image = image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A picture that cannot be encoded, or whose PNG exceeds the limit of a stored preview, gives
    // empty bytes; the preview is then kept without a thumbnail.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        bytes.size() > ks::chat::StoredLinkPreview::kMaxThumbnailBytes)
        return {};
    return bytes;
}

// When the last message is a draft the result is null; the message before the draft is not looked
// for. Callers therefore have to expect null even for a chat that has messages.
ks::chat::IMessagePtr MessageListLastNonDraft(const ks::chat::IConversationPtr &conversation)
{
    const auto last = conversation ? conversation->GetLastMessage() : ks::chat::IMessagePtr();
    return IsDraft(last) ? ks::chat::IMessagePtr() : last;
}

} // namespace

void MessageListModel::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The link preview pictures of the rows are drawn from the model itself.
    context->addPreviewSource(this);
    // The lambdas below stay in the environment for as long as the model keeps it, which may be
    // longer than the context lives. Each one that needs the context tests this guarded pointer
    // and gives an empty answer or does nothing once it is null.
    const QPointer<ModelContext> held(context);
    MessageListEnvironment environment;
    // Asked anew on each call instead of stored, so that a later sign-in with another session is
    // seen without setting the environment again.
    environment.session = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? login->GetChatSession() : ks::chat::ISessionPtr();
    };
    // Signed in, or signing in again: the chat went with its connection, not by a sign-out.
    environment.connectionLost = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        using State = ks::login::Login::State;
        // True makes onUnregistered return early and keep the open chat with its rows. In other
        // login states the model is emptied there.
        return login &&
            (login->GetState() == State::kRegistered || login->GetState() == State::kRegistering);
    };
    environment.showError = [held](const QString &text) {
        if (held)
            held->showError(text);
    };
    environment.track = [held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    };
    // Links go out only as web and mail links; the files the client saved open as files.
    environment.openUrl = [](const QUrl &url) { return tools::url::OpenExternalLink(url); };
    environment.openFile = [](const QString &path) { return tools::url::OpenLocalFile(path); };
    environment.showFile = [held](const QString &path) { return held && held->showFile(path); };
    environment.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false);
    };
    environment.linkPreviews = [held] { return held ? held->linkPreviews() : nullptr; };
    environment.isEmoji = [held](
                              const QString &text) { return held && held->isCatalogueEmoji(text); };
    environment.newContact = [held](const ks::addressbook::IContactPtr &contact) {
        if (auto *cards = held ? held->contactCards() : nullptr)
            cards->NewContact(contact);
    };
    environment.senderContext = [held, this](const ks::chat::IMessagePtr &message)
        -> ks::addressbook::contact::IAddressBookContactContextPtr {
        auto *conversations = held ? held->conversations() : nullptr;
        auto *contexts = conversations ? conversations->GetContextManager() : nullptr;
        if (!contexts)
            return {};
        // m_conversation is read when the call is made, not when the environment is set up, so the
        // message is looked up in the chat open at that moment.
        const auto found = contexts->GetMessageContext(message, m_conversation, Session());
        // Bound now rather than at the next mapping round: the user is waiting for the card.
        contexts->UpdateMappingNow();
        return found;
    };
    environment.showContactCard = [held](const ks::addressbook::IContactPtr &contact,
                                      const ks::addressbook::IContactNumberList &numbers) {
        if (auto *cards = held ? held->contactCards() : nullptr)
            cards->ShowContact(contact, numbers, true);
    };
    environment.download = chatAttachmentDownload(context);
    environment.fetch = chatAutomaticFetch(context);
    environment.sendFax = [held](const QString &number, const QString &account) {
        if (auto *conversations = held ? held->conversations() : nullptr)
            conversations->SendFax(number, account);
    };
    // The meeting site's join address and the web site's meetings page.
    environment.meetingAddresses = [held] {
        QStringList addresses;
        if (!held)
            return addresses;
        const VideoLinks &videoLinks = held->videoLinks();
        const QString joinHost = videoLinks.joinHost();
        if (!joinHost.isEmpty())
            addresses.append(joinHost);
        QString site = videoLinks.webSite();
        // Trailing slashes go first, so that the path added below does not start with a double
        // slash. An address made of slashes alone ends up empty and adds nothing to the list.
        while (site.endsWith(QLatin1Char('/')))
            site.chop(1);
        if (!site.isEmpty())
            addresses.append(site + QStringLiteral("/meetings"));
        return addresses;
    };
    environment.meetingJoinAddress = [held] {
        return held ? held->videoLinks().joinHost() : QString();
    };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    environment.offerTextOrPicture = [this](const QMimeData *content,
                                         const ks::chat::IConversationPtr &conversation) {
        // The chooser is held as a plain QObject and cast back here. False, also when no chooser
        // is set, tells the caller that nothing was offered.
        auto *chooser = qobject_cast<TextOrPictureChooser *>(m_chooser.data());
        return chooser && chooser->offer(content, conversation);
    };
    // A forward to somebody without a chat yet: the controller starts it and the chats tab
    // opens it when it arrives.
    environment.startChat = [held](const QString &account) {
        if (auto *conversations = held ? held->conversations() : nullptr)
            conversations->SendChatMessage(account);
    };
    // A clicked meeting link opens as a meeting.
    connect(this, &MessageListModel::openVideoLink, this, [held](const QString &link) {
        if (held)
            held->videoLinks().openVideoLink(link);
    });
    connect(this, &MessageListModel::openChatVideoLink, this,
        [held](const QString &link, const QString &account) {
            if (held)
                held->videoLinks().openChatVideoLink(link, account, false);
        });
    // A call record from the call history: the chat tab asks where it goes.
    if (auto *conversations = context->conversations())
        connect(conversations, &ks::gui::history::BaseConversationsManager::forwardRecord, this,
            [this](const QString &sid) {
                // The mode is tested when the signal arrives, so changing it later with setMccMode
                // takes effect without connecting again.
                if (!mccMode())
                    emit forwardRecord(sid);
            });
    environment.callRecord = [held](const QString &sid) -> ks::chat::IMessagePtr {
        auto *callLog = held ? held->callLog() : nullptr;
        const auto watcher = callLog ? callLog->GetCallLogWatcher() : nullptr;
        if (!watcher || sid.isEmpty())
            return {};
        // A linear search through the logged calls; null when none has this id. The empty id is
        // turned away before, since it could match a call that has no id yet.
        for (const auto &call : watcher->GetCalls()) {
            if (ks::gui::history::GetSid(call) == sid)
                return call;
        }
        return {};
    };
    // A message counts as seen only in the active window; without one, as soon as shown.
    if (QPointer<Glue::UiGlue> ui = context->ui()) {
        // With a window, its disappearance counts as inactive. Without one the function stays
        // unset, which the rows take as always active.
        environment.windowActive = [ui] { return ui && ui->isActiveWindow(); };
        connect(
            ui, &Glue::UiGlue::activeWindowChanged, this, &MessageListModel::windowStateChanged);
        connect(ui, &Glue::UiGlue::tabChanged, this, &MessageListModel::windowStateChanged);
    }
    // Has to come before initialize: Session() reads the environment, and without its session
    // function the sign-in below would look like having no session.
    setEnvironment(std::move(environment));
    ks::login::Login *login = context->login();
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, this, &MessageListModel::initialize);
    connect(login, &ks::login::Login::chatUnregistered, this, &MessageListModel::onUnregistered);
    // A login that already has its session may have sent chatRegistered before the connection
    // above was made, so the first initialization is started by hand.
    if (login->GetChatSession())
        initialize();
}

void MessageListModel::setImageTextPasteChooser(QObject *chooser)
{
    // An object of another type is treated like null: it clears the chooser instead of being kept,
    // so the cast where the chooser is used finds either the right type or nothing.
    QObject *taken = qobject_cast<TextOrPictureChooser *>(chooser) ? chooser : nullptr;
    if (m_chooser == taken)
        return;
    m_chooser = taken;
    emit imageTextPasteChooserChanged();
}

MessageListModel::MessageListModel(QObject *parent)
    : BaseMessageListModel(parent)
{
    setCanFetchMore(false);
    // One observer for every row instead of a connection per row and signal. Rows are the
    // model's children: none outlives it.
    m_itemObserver = [this](MessageListItem *item, MessageListItem::Change change) {
        // Most changes touch a single role and only redraw it. Changed may also move or replace
        // the row, and DownloadStatus passes -1, which OnItemSignal reads as a whole group of
        // roles and a possible change of kind.
        switch (change) {
        case MessageListItem::Change::Changed:
            OnItemChanged(item);
            break;
        case MessageListItem::Change::Ready:
            OnItemReady();
            break;
        case MessageListItem::Change::DownloadStatus:
            OnItemSignal(item, -1);
            break;
        case MessageListItem::Change::Waveform:
            OnItemSignal(item, VoiceWaveformRole);
            break;
        case MessageListItem::Change::ReactionsDetails:
            OnItemSignal(item, ReactionDetailsRole);
            break;
        case MessageListItem::Change::LinkPreview:
            OnItemSignal(item, LinkPreviewRole);
            break;
        }
    };
    m_cache = new MessageCache(this);
    m_draftTimer = new QTimer(this);
    // Starting a running timer begins its delay again, so a series of quick changes leads to one
    // OnDraftUpdateTimeout, kDraftDelayMs after the last start.
    m_draftTimer->setSingleShot(true);
    m_draftTimer->setInterval(kDraftDelayMs);
    connect(m_draftTimer, &QTimer::timeout, this, &MessageListModel::OnDraftUpdateTimeout);
}

MessageListModel::~MessageListModel()
{
    // The draft is written while m_conversation is still set, since members are destroyed only
    // after this body. The feature subscription goes too, because its callback holds a bare
    // pointer to this model.
    if (m_conversation)
        FlushDraft();
    if (m_profile)
        m_profile->UnsubscribeFeatures(this);
}

void MessageListModel::setEnvironment(MessageListEnvironment environment)
{
    m_environment = std::move(environment);
}

ks::chat::ISessionPtr MessageListModel::Session() const
{
    return m_environment.session ? m_environment.session() : ks::chat::ISessionPtr();
}

QString MessageListModel::CurrentAccount() const
{
    return GetCurrentAccount(Session());
}

bool MessageListModel::ChatAvailable() const
{
    // An environment that does not set the function counts as having chat available; only a set
    // function can say no.
    return !m_environment.chatAvailable || m_environment.chatAvailable();
}

void MessageListModel::Track(const QString &category, const QString &action) const
{
    if (m_environment.track)
        m_environment.track(category, action);
}

// Runs at each chat registration and once from attachContext when a session is there already. It
// first settles whether the open conversation survives, then reads the profile's feature switches
// and subscribes to their changes.
void MessageListModel::initialize()
{
    // A new sign-in brings a new profile: what the previous one subscribed goes.
    if (m_profile)
        m_profile->UnsubscribeFeatures(this);
    const auto session = Session();
    // Kept through a lost connection: gone if the sign-in that came back does not have it.
    if (m_conversation &&
        (!session || session->GetConversation(m_conversation->GetAccount()) != m_conversation))
        SetConversation({});
    WatchChatVcs(session);
    OnChatVcsUpdated();
    m_profile = session ? session->GetProfile() : ks::chat::IProfilePtr();
    // Without a profile the feature flags keep the values they had, and nothing is subscribed.
    if (!m_profile)
        return;
    using Feature = ks::chat::IProfile::Feature;
    const auto feature = [](int number) { return Feature(number); };
    const bool reactions = m_profile->HasFeature(6);
    m_allowAttachmentEdit = m_profile->HasFeature(11);
    m_allowPinning = m_profile->HasFeature(7);
    const bool allMention = m_profile->HasFeature(12);
    // Rows are redrawn only on a real change. The reaction roles all depend on this one flag, so
    // they are announced together for the whole list; an empty list is handled in EmitDataChanged.
    if (reactions != m_allowReactions) {
        m_allowReactions = reactions;
        emit allowReactionsChanged();
        EmitDataChanged(
            0, rowCount() - 1, { AllowReactionRole, ReactionsRole, ReactionDetailsRole });
    }
    if (allMention != m_allowAllMention) {
        m_allowAllMention = allMention;
        emit AllowAllMentionChanged();
    }
    SetAllowTextFormatting(m_profile->HasFeature(13));
    // The values were read once above; from here on the callback keeps them current. The list of
    // subscribed numbers has to match the numbers the callback looks up, because a number absent
    // from the map counts as switched off.
    m_profile->SubscribeFeatures(this,
        { feature(6), feature(7), feature(11), feature(12), feature(13) },
        [this, feature](const ks::chat::IProfile::FeatureMap &map) {
            const bool reactions = map.value(feature(6), false);
            if (reactions != m_allowReactions) {
                m_allowReactions = reactions;
                emit allowReactionsChanged();
                if (rowCount() > 0)
                    EmitDataChanged(0, rowCount() - 1,
                        { AllowReactionRole, ReactionsRole, ReactionDetailsRole });
            }
            m_allowPinning = map.value(feature(7), false);
            m_allowAttachmentEdit = map.value(feature(11), false);
            const bool allMention = map.value(feature(12), false);
            if (allMention != m_allowAllMention) {
                m_allowAllMention = allMention;
                emit AllowAllMentionChanged();
            }
            SetAllowTextFormatting(map.value(feature(13), false));
        });
}

// A lost connection changes nothing here. A real sign-out writes the draft first, since that needs
// the conversation, then empties the rows and the cache and lets go of the profile, so that
// nothing of this account is left for the next one.
void MessageListModel::onUnregistered()
{
    if (m_environment.connectionLost && m_environment.connectionLost())
        return;
    if (m_conversation)
        FlushDraft();
    reset();
    if (m_cache)
        m_cache->clear();
    if (m_profile)
        m_profile->UnsubscribeFeatures(this);
    m_profile.reset();
    WatchChatVcs(nullptr);
    m_chatVcs.clear();
    emit conversationChanged();
}

void MessageListModel::SetAllowTextFormatting(bool allow)
{
    if (allow == m_allowTextFormatting)
        return;
    m_allowTextFormatting = allow;
    // Switching formatting off drops the attributes of the text being composed. The draft timer is
    // started only if there were some, so that the draft gets updated without them.
    if (!allow) {
        const bool had = !m_textAttributes.isEmpty();
        m_textAttributes.clear();
        if (had && m_draftTimer)
            m_draftTimer->start();
    }
    // PrepareText sends no signal, so the rows are rendered again silently and one dataChanged for
    // the whole range follows at the end. Rows already at the wanted setting are left alone.
    for (const auto &item : std::as_const(m_items)) {
        if (item->AllowTextFormatting() != allow) {
            item->SetAllowTextFormatting(allow);
            item->PrepareText();
        }
    }
    emit allowTextFormattingChanged();
    if (rowCount() > 0)
        EmitDataChanged(0, rowCount() - 1, { TextRole, CommentTextRole });
}

void MessageListModel::setMccMode(bool mccMode)
{
    if (mccMode == m_mccMode)
        return;
    m_mccMode = mccMode;
    emit mccModeChanged();
}

QString MessageListModel::conversationAccount() const
{
    return GetConversationAccount(m_conversation);
}

QString MessageListModel::conversationTitle() const
{
    return GetConversationTitle(m_conversation, Session());
}

bool MessageListModel::isMultiUser() const
{
    return IsMultiUser(m_conversation);
}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: under a valid parent there are no rows, as Qt expects of a list model.
    return parent.isValid() ? 0 : int(m_items.size());
}

// Takes the model back to having no conversation. It sends no model signals itself, so the caller
// has to enclose it in a model reset. The draft is flushed while the conversation and its text are
// still there, and the conversation's signals are disconnected before its pointer is released.
void MessageListModel::clear()
{
    if (m_conversation) {
        FlushDraft();
        for (const auto &connection : std::as_const(m_conversationConnections))
            disconnect(connection);
    }
    m_conversationConnections.clear();
    if (m_draftTimer)
        m_draftTimer->stop();
    m_draftText.clear();
    m_draftConversation.reset();
    m_pendingLocalMessages.clear();
    m_items.clear();
    // No list has -1 rows, so the next look-up through the index builds it again. The same value
    // is used wherever rows are exchanged without their number changing.
    m_indexedRows = -1;
    m_pendingMessageId.clear();
    m_pendingDate = QDate();
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    m_resetAfterLoad = false;
    m_lastMessage.reset();
    m_newestShown.reset();
    m_newestKnown.reset();
    m_historyResetting = false;
    m_takingBatch = false;
    m_batch.clear();
    m_conversation.reset();
    m_memberReadPositions.clear();
    // The contexts can outlive this chat. Without the disconnect their changes would go on
    // reaching the model after it has moved to another conversation.
    for (const auto &context : std::as_const(m_senderContexts))
        if (context)
            disconnect(context.data(), nullptr, this, nullptr);
    m_senderContexts.clear();
    m_mentions.clear();
    m_textAttributes.clear();
    m_typing = false;
}

void MessageListModel::EmitDataChanged(int first, int last, const QList<int> &roles)
{
    // An empty list (a chat not loaded yet) has no rows to redraw.
    if (rowCount() == 0)
        return;
    const QModelIndex from = index(first, 0);
    const QModelIndex to = index(last, 0);
    // A range that does not fit the rows is logged and dropped instead of being passed to the
    // views. Callers with computed neighbours clamp them to the list first.
    if (!from.isValid() || !to.isValid()) {
        qCWarning(lcModelsMessages).noquote()
            << "MessageListModel::EmitDataChanged: index not valid" << first << from.isValid()
            << last << to.isValid() << "total count:" << rowCount();
        return;
    }
    emit dataChanged(from, to, roles);
}

MessageListItem *MessageListModel::ItemByIds(const QString &sid, const QString &localId) const
{
    for (const auto &item : m_items) {
        const auto &message = item->Message();
        if (!message || item->IsSeparator())
            continue;
        // Either id is enough, and an empty id matches nothing; otherwise two messages without a
        // server id would be taken for the same. The unread marker is skipped above, because it
        // carries a message too and would be mistaken for that message's row.
        if ((!sid.isEmpty() && message->GetSid() == sid) ||
            (!localId.isEmpty() && message->GetLocalId() == localId))
            return item.data();
    }
    return nullptr;
}

ks::chat::IMessagePtr MessageListModel::FindMessageByIds(
    const QString &sid, const QString &localId) const
{
    const MessageListItem *item = ItemByIds(sid, localId);
    return item ? item->Message() : nullptr;
}

QImage MessageListModel::FindLinkPicture(
    const QString &account, const QString &sid, const QString &localId) const
{
    // Server ids are unique only within their conversation.
    if (account.isEmpty() || account != conversationAccount())
        return {};
    const MessageListItem *item = ItemByIds(sid, localId);
    return item ? item->LinkPicture() : QImage();
}

// Compares addresses only and does not use the item, so it also serves callbacks that have to find
// out whether their item is still a row. The answer is -1 when it is not.
int MessageListModel::IndexOfItem(const QObject *item) const
{
    if (!item)
        return -1;
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item)
            return row;
    }
    return -1;
}

// Finds a message's row through an index instead of comparing with all rows. A message with a
// server id is looked for first among the rows indexed without one, then in the hash by server id.
// Since the index is filled lazily, this const method changes it while reading.
int MessageListModel::IndexOfMessage(const ks::chat::IMessagePtr &message) const
{
    if (!message)
        return -1;
    const QString sid = message->GetSid();
    // A local message is matched by its local id against every row; they come at typing pace.
    if (sid.isEmpty())
        return ScanForMessage(message);
    EnsureRowIndex();
    // Rows that had no server id when indexed: a local message the server has since taken.
    std::optional<QString> localId;
    // There is no step in the loop header, because an entry taken out brings the next one to the
    // same position. Entries go when their item is gone or when its message has received a server
    // id.
    for (qsizetype i = 0; i < m_rowsWithoutSid.size();) {
        const auto item = m_rowsWithoutSid.at(i).toStrongRef();
        const auto own = item ? item->Message() : ks::chat::IMessagePtr();
        if (!own) {
            m_rowsWithoutSid.removeAt(i);
            continue;
        }
        const QString ownSid = own->GetSid();
        // A row indexed while its message was local is found here once the server's id arrives:
        // indexed without an id, it now reports "120" and matches a look-up for "120".
        if (own == message || (!ownSid.isEmpty() && ownSid == sid))
            return RowOfItem(item);
        // It has an id now, but not the one looked for: it moves to the hash, so that later
        // look-ups no longer compare with it here.
        if (!ownSid.isEmpty()) {
            m_rowsBySid.insert(ownSid, item);
            m_rowsWithoutSid.removeAt(i);
            continue;
        }
        if (!localId)
            localId = message->GetLocalId();
        if (own->GetLocalId() == *localId)
            return RowOfItem(item);
        ++i;
    }
    const auto entry = m_rowsBySid.constFind(sid);
    // Neither a row without an id nor the hash knows the message, so it has no row. This is the
    // usual outcome for a new arrival and spares it the scan.
    if (entry == m_rowsBySid.cend())
        return -1;
    const auto found = entry->toStrongRef();
    if (!found || !found->Message() || found->Message()->GetSid() != sid) {
        // The rows changed under the index: it is made again at the next look-up.
        m_indexedRows = -1;
        return ScanForMessage(message);
    }
    return RowOfItem(found);
}

// The index counts as current while the number of rows equals the number it was built for. Code
// that puts another item in a row's place without changing the number has to set m_indexedRows to
// -1, as UpdateRow does.
void MessageListModel::EnsureRowIndex() const
{
    if (m_indexedRows == m_items.size())
        return;
    m_rowsBySid.clear();
    m_rowsWithoutSid.clear();
    for (const auto &item : m_items)
        IndexRow(item);
    m_indexedRows = m_items.size();
}

void MessageListModel::IndexRow(const MessageListItemPtr &item) const
{
    // Date items have no message, and the unread marker shares its message with a real row;
    // indexing either would lead look-ups to the wrong row. When two rows have the same server id
    // the first one keeps the entry.
    if (item->IsSeparator() || !item->Message())
        return;
    const QString sid = item->Message()->GetSid();
    if (sid.isEmpty())
        m_rowsWithoutSid.append(item);
    else if (!m_rowsBySid.contains(sid))
        m_rowsBySid.insert(sid, item);
}

int MessageListModel::RowOfItem(const MessageListItemPtr &item) const
{
    // Rows are sorted: the item sits among the rows of its own place, just before its bound.
    for (int row = UpperBound(item) - 1; row >= 0; --row) {
        const auto &other = m_items.at(row);
        if (other == item)
            return row;
        // A row that sorts strictly before the item ends the walk, since the item cannot stand
        // above it. Only rows of equal rank are passed over, usually very few.
        if (ItemComesBefore(other, item))
            break;
    }
    // The item may stand out of order for a moment, for example when its message's time has
    // changed and UpdateRow has not moved it yet. The search by address finds it all the same.
    return IndexOfItem(item.data());
}

int MessageListModel::ScanForMessage(const ks::chat::IMessagePtr &message) const
{
    if (!message)
        return -1;
    // IsSameMessage with the message's own ids read once, not once per row: every arrival
    // looks through all rows.
    const QString sid = message->GetSid();
    std::optional<QString> localId;
    for (int row = 0; row < m_items.size(); ++row) {
        const auto &own = m_items.at(row)->Message();
        if (!own)
            continue;
        if (own == message)
            return row;
        const QString ownSid = own->GetSid();
        // When both messages have a server id, those ids alone decide and the local ids are not
        // compared. Local ids count only if one of the two is still without a server id.
        if (!sid.isEmpty() && !ownSid.isEmpty()) {
            if (ownSid == sid)
                return row;
            continue;
        }
        if (!localId)
            localId = message->GetLocalId();
        if (own->GetLocalId() == *localId)
            return row;
    }
    return -1;
}

// Shares ownership of the row's item with the caller, so the item stays valid even if the row is
// removed meanwhile. Null when the message has no row.
MessageListItemPtr MessageListModel::ItemForMessage(const ks::chat::IMessagePtr &message) const
{
    const int row = IndexOfMessage(message);
    return row < 0 ? MessageListItemPtr() : m_items.at(row);
}

// Chooses the kind a row is drawn with. Unsupported also means that the message gets no row: the
// builders filter by it and OnMessageAdded turns such messages away. Drafts fall under it because
// they belong to the input field, not to the list.
MessageKind::Value MessageListModel::KindOf(const ks::chat::IMessagePtr &message)
{
    if (!message || IsDraft(message))
        return MessageKind::Unsupported;
    switch (message->GetType()) {
    case MessageCallRecord:
    case MessageVoice:
        return MessageKind::Voice;
    case MessageContact:
        return MessageKind::Contact;
    case MessageFax:
    case MessageFile:
        return MessageKind::File;
    case MessageGeo:
        return MessageKind::Geoposition;
    case MessageImage:
    case MessageVideo:
        // The kind depends on the message's present state: a picture without a preview is a file
        // row and becomes a media row once it has one. OnItemSignal compares the kinds for that
        // reason.
        return message->HasPreview() ? MessageKind::Media : MessageKind::File;
    case MessageSms:
    case MessageText:
        return MessageKind::Text;
    case MessagePoll:
        return MessageKind::Poll;
    case MessageDeleted:
        return MessageKind::Deleted;
    case MessageChatEvent: {
        const auto payload = GetChatEventPayload(message);
        return payload && payload->GetEventKind() == ks::chat::IChatEventPayload::VideoCallEvent
            ? MessageKind::ChatVideoCall
            : MessageKind::Event;
    }
    case MessageVideoCall:
        return MessageKind::VideoCall;
    default:
        return MessageKind::Unsupported;
    }
}

bool MessageListModel::IsSupportedMessage(const ks::chat::IMessagePtr &message)
{
    return KindOf(message) != MessageKind::Unsupported;
}

// The order of all rows, used by the sorts and the binary search, so it has to be a strict one: an
// item does not come before itself. An item without a message is a date item; the unread marker
// has a message and is compared by it.
bool MessageListModel::ItemComesBefore(const MessageListItemPtr &a, const MessageListItemPtr &b)
{
    if (a == b)
        return false;
    const bool aDay = !a->Message();
    const bool bDay = !b->Message();
    if (aDay && bDay)
        return a->Date() > b->Date();
    // The date item of 5 May comes before a message of 4 May but not before one of 5 May, and
    // below a message of 5 May does come before it. So a date item closes its day.
    if (aDay) {
        const QDate day = MessageListDay(b->Message());
        // Messages without a valid day sort below all date items; the opposite comparison further
        // down returns false to agree with this.
        if (!day.isValid())
            return true;
        return a->Date() > day;
    }
    if (bDay) {
        const QDate day = MessageListDay(a->Message());
        if (!day.isValid())
            return false;
        return day >= b->Date();
    }
    if (a->Message() == b->Message()) {
        // A message row comes right before its unread marker.
        return !a->IsSeparator() && b->IsSeparator();
    }
    return CompareMessagesByDate(a->Message(), b->Message());
}

int MessageListModel::UpperBound(const MessageListItemPtr &item) const
{
    // The first row the item comes before (rows are kept sorted). An arrival goes on top: one
    // comparison instead of a search, each costing a parse of two server ids.
    if (m_items.isEmpty() || ItemComesBefore(item, m_items.first()))
        return 0;
    // Row 0 has been ruled out above. With rows 5, 4, 2 and item 3 the search starts between 1 and
    // 3: the item comes before 2, so high becomes 2; it does not come before 4, so low becomes 2.
    // The item belongs at row 2.
    int low = 1;
    int high = int(m_items.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ItemComesBefore(item, m_items.at(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The kind may be passed in when the caller has it already; Unsupported stands for "work it out
// here". The item is only made, not inserted: the caller puts it among the rows.
MessageListItemPtr MessageListModel::CreateMessageItem(
    const ks::chat::IMessagePtr &message, MessageKind::Value kind)
{
    auto item = MessageListItemPtr::create(
        message, QDate(), this, m_environment.fetch, m_allowTextFormatting);
    // The kind has to be set before RequestLinkPreview, which leaves out media rows by asking the
    // item for it.
    item->SetKind(kind == MessageKind::Unsupported ? KindOf(message) : kind);
    item->SetObserver(m_itemObserver);
    RequestLinkPreview(item.data());
    return item;
}

void MessageListModel::RequestLinkPreview(MessageListItem *item)
{
    using ks::webpreview::PreviewRequest;
    auto *service = m_environment.linkPreviews ? m_environment.linkPreviews() : nullptr;
    // The item may already have a preview, in which case nothing is requested. The text is checked
    // for links after that, so messages without one do not create a request.
    const auto &message = item->Message();
    // A picture never shows a link preview, not even for a link in its comment.
    if (!service || !message || !item->LinkPreview().url.isEmpty() ||
        item->Kind() == MessageKind::Media)
        return;
    const QString text = message->GetText();
    if (!PreviewRequest::HasUrls(text))
        return;
    auto *request = new PreviewRequest(service, item);
    connect(request, &PreviewRequest::previewReady, this,
        [this, item, request](const ks::webpreview::PreviewLinkData &data) {
            // Deferred, because the request is still in the middle of sending this signal. The
            // failure path releases it in the same way.
            request->deleteLater();
            if (data.resources.isEmpty())
                return;
            const auto &resource = data.resources.constFirst();
            // Only the first resource is used. The thumbnail stays empty here; the model's
            // SetLinkPreview makes it from the picture when the preview is to be stored.
            const ks::chat::StoredLinkPreview preview { data.url, resource.title,
                resource.description, {} };
            const QPixmap picture = resource.resource.value<QPixmap>();
            // A preview fetched before answers at once, while the item is still being made.
            const int row = IndexOfItem(item);
            // For an item that is already a row the model's method is used, which can also store
            // the preview with the message. An item not yet inserted only gets it for showing.
            if (row >= 0)
                SetLinkPreview(row, preview, picture);
            else
                item->SetLinkPreview(preview, picture);
        });
    connect(request, &PreviewRequest::previewFailed, request, &QObject::deleteLater);
    // Comes after both connections, since the answer can arrive during this very call.
    request->Request(text);
}

// A null message together with a day is how ItemComesBefore recognises a date item. It gets no
// observer and no fetch function, having nothing to report or to load.
MessageListItemPtr MessageListModel::CreateDateItem(const QDate &day)
{
    return MessageListItemPtr::create(ks::chat::IMessagePtr(), day, this);
}

// Adds the items at the end in the set's arbitrary order, so the caller has to sort the rows
// afterwards. Messages without a valid day leave an invalid date in the set, which is passed over.
void MessageListModel::AppendDateItems(const QSet<QDate> &days)
{
    for (const QDate &day : days) {
        if (day.isValid())
            m_items.append(CreateDateItem(day));
    }
}

// Fills the rows for a freshly opened chat from what is loaded. It needs a conversation and sends
// no model signals, so it belongs inside a model reset. Only the newest part is taken, but far
// enough down to contain the first unread message.
void MessageListModel::BuildRowsFromConversation()
{
    m_items.clear();
    m_indexedRows = -1;
    ks::chat::IMessagePtrList messages;
    for (const auto &message : m_conversation->GetLoadedMessages()) {
        if (IsSupportedMessage(message))
            messages.append(message);
    }
    std::sort(messages.begin(), messages.end(), CompareMessagesByDate);
    ks::chat::IMessagePtr firstUnread;
    if (m_conversation->GetUnreadCount() > 0) {
        // The first unread is the oldest incoming message not seen yet. All loaded messages are
        // examined, since unseen ones need not follow each other without a gap.
        for (const auto &message : std::as_const(messages)) {
            if (IsIncoming(message) && !IsSeen(message) &&
                (!firstUnread || CompareMessagesByDateAscending(message, firstUnread)))
                firstUnread = message;
        }
    }
    QSet<QDate> days;
    bool unreadPassed = !firstUnread;
    int taken = 0;
    for (const auto &message : std::as_const(messages)) {
        m_items.append(CreateMessageItem(message));
        days.insert(MessageListDay(message));
        ++taken;
        // Without unread messages this stops at 51 rows. If the first unread one is the 80th, the
        // flag is set only after that row, so the loop ends at the 81st; if it is the 10th, 51
        // remain.
        if (taken >= kMessageListRowsOnOpen && unreadPassed)
            break;
        if (message == firstUnread)
            unreadPassed = true;
    }
    AppendDateItems(days);
    if (firstUnread) {
        // The marker has both the message and a valid day: the day makes it a separator, the
        // message places it directly below its own row.
        auto marker = MessageListItemPtr::create(firstUnread, MessageListDay(firstUnread), this);
        marker->SetAllowTextFormatting(m_allowTextFormatting);
        m_items.append(marker);
    }
    std::stable_sort(m_items.begin(), m_items.end(), ItemComesBefore);
    m_lastMessage = MessageListLastNonDraft(m_conversation);
    RecomputeNewestShown();
    // All supported loaded messages are passed, including those left out of the rows.
    RecomputeNewestKnown(messages);
}

// Rebuilds the rows from a given set of messages, all of them and without an unread marker. The
// list is taken by value because it is filtered and sorted in place. As with the other builder,
// the caller provides the model reset.
void MessageListModel::BuildRowsFromMessages(ks::chat::IMessagePtrList messages)
{
    m_items.clear();
    m_indexedRows = -1;
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                       [](const auto &message) { return !IsSupportedMessage(message); }),
        messages.end());
    std::sort(messages.begin(), messages.end(), CompareMessagesByDate);
    QSet<QDate> days;
    for (const auto &message : std::as_const(messages)) {
        m_items.append(CreateMessageItem(message));
        days.insert(MessageListDay(message));
    }
    AppendDateItems(days);
    std::stable_sort(m_items.begin(), m_items.end(), ItemComesBefore);
    m_lastMessage = m_conversation->GetLastMessage();
    RecomputeNewestShown();
    // Read from the conversation, not from the given messages: if these are an older stretch of
    // the chat, the known mark lies above the shown one and the model counts as having newer
    // messages.
    RefreshNewestKnown();
}

void MessageListModel::RaiseNewestMessages(const ks::chat::IMessagePtr &message)
{
    if (IsSupportedMessage(message))
        RaiseNewestSupported(message);
}

// The caller has already made sure that the message is supported. The marks only rise here; when a
// marked message is removed, RemoveRow works them out again. A message without a server id cannot
// be compared and changes neither.
void MessageListModel::RaiseNewestSupported(const ks::chat::IMessagePtr &message)
{
    const QString sid = message->GetSid();
    if (sid.isEmpty())
        return;
    if (!m_newestShown || MessageListSidGreater(sid, m_newestShown->GetSid()))
        m_newestShown = message;
    if (!m_newestKnown || MessageListSidGreater(sid, m_newestKnown->GetSid()))
        m_newestKnown = message;
}

void MessageListModel::RecomputeNewestShown()
{
    m_newestShown.reset();
    for (const auto &item : std::as_const(m_items)) {
        const auto &message = item->Message();
        // The unread marker repeats the message of another row, and local messages have no place
        // in the server's order yet.
        if (item->IsSeparator() || !message || message->GetSid().isEmpty())
            continue;
        if (!m_newestShown || MessageListSidGreater(message->GetSid(), m_newestShown->GetSid()))
            m_newestShown = message;
    }
}

void MessageListModel::RecomputeNewestKnown(const ks::chat::IMessagePtrList &messages)
{
    m_newestKnown.reset();
    for (const auto &message : messages) {
        if (!IsSupportedMessage(message) || message->GetSid().isEmpty())
            continue;
        if (!m_newestKnown || MessageListSidGreater(message->GetSid(), m_newestKnown->GetSid()))
            m_newestKnown = message;
    }
}

void MessageListModel::RefreshNewestKnown()
{
    if (!m_conversation)
        return;
    RecomputeNewestKnown(m_conversation->GetLoadedMessages());
    // The conversation's last message may lie beyond the messages loaded, so it is compared
    // separately. Without this a chat opened in the middle of its history would appear to end
    // where the loaded part ends.
    const auto last = MessageListLastNonDraft(m_conversation);
    if (IsSupportedMessage(last) && !last->GetSid().isEmpty() &&
        (!m_newestKnown || MessageListSidGreater(last->GetSid(), m_newestKnown->GetSid())))
        m_newestKnown = last;
}

// With the newest shown at "40" and the newest known at "55" the answer is true. Without rows, or
// with either mark unset, it is false, since there is nothing to compare.
bool MessageListModel::HasNewerMessages() const
{
    if (!m_conversation || !m_newestKnown || !m_newestShown || m_items.isEmpty())
        return false;
    return !IsSameMessage(m_newestKnown, m_newestShown);
}

bool MessageListModel::IsDetached() const
{
    // While a load around a requested message is pending the rows are about to be filled from that
    // load, so its messages must not be turned away as lying outside the window.
    return HasNewerMessages() && m_pendingMessageId.isEmpty();
}

// The row must exist. Used by InsertBlock to see whether the row below a new block belongs to the
// same day, in which case that day's item is already there.
QDate MessageListModel::RowDay(int row) const
{
    const auto &item = m_items.at(row);
    return item->IsSeparator() ? item->Date() : MessageListDay(item->Message());
}

void MessageListModel::setConversation(const QString &account, const QString &msgId)
{
    const auto session = Session();
    // Without a session, or with an empty account, a null conversation is passed on, which closes
    // the open chat.
    SetConversation(session && !account.isEmpty() ? session->GetConversation(account)
                                                  : ks::chat::IConversationPtr(),
        msgId);
}

// Leaves the old chat and opens the new one, null meaning none. The order matters: typing and
// draft are finished for the old conversation, the model is reset, and only then is the new
// pointer set and connected, so that no signal of one chat is handled with the state of the other.
void MessageListModel::SetConversation(
    const ks::chat::IConversationPtr &conversation, const QString &msgId)
{
    if (conversation == m_conversation)
        return;
    // Cleared again on the paths that already have their rows. Where a page is requested it stays
    // set, and the end of the load has to clear it.
    setBusy(true);
    if (m_conversation && !IsSmsConversation(m_conversation) && !IsChannel(m_conversation) &&
        !IsSystemConversation(m_conversation))
        stopTyping();
    // The draft goes out before the reset: writing it makes the conversation signal.
    if (m_conversation)
        FlushDraft();
    reset();
    m_conversation = conversation;
    OnChatVcsUpdated();
    emit conversationChanged();
    if (!m_conversation) {
        setBusy(false);
        return;
    }
    auto *raw = m_conversation.data();
    if (m_allowPinning && !m_conversation->IsPublic())
        m_conversation->GetPinnedMessages();
    // Applied before the conversation's signals are connected, so the stored draft is in place
    // when the first of them can arrive.
    ApplyDraft(MessageListDraft(m_conversation), false);
    if (IsMultiUser(m_conversation)) {
        const QString me = CurrentAccount();
        // Collects how far each of the other members has read. The own account is left out here
        // and in OnMarkRemoteReadAccountChanged, so the two have to agree on it.
        for (const auto &member : m_conversation->GetMembers()) {
            if (member.account != me)
                m_memberReadPositions.insert(member.account, member.lastReadSid);
        }
    }
    using C = ks::chat::IConversation;
    // The connections are kept so that clear() can cut exactly these. Handlers that depend on
    // complete rows insert the waiting batch first: before a history reset, and before a load is
    // finished.
    m_conversationConnections = {
        connect(raw, &C::messagesArriving, this, [this] { m_takingBatch = true; }),
        connect(raw, &C::messagesArrived, this,
            [this] {
                m_takingBatch = false;
                InsertBatch();
            }),
        connect(raw, &C::afterInsertMessageWithSource, this, &MessageListModel::OnMessageAdded),
        connect(raw, &C::afterRemoveMessage, this,
            [this](int row, const ks::chat::IMessagePtr &message) {
                InsertBatchWith(message);
                OnMessageRemoved(row, message);
            }),
        connect(raw, &C::messageUpdatedWithSource, this, &MessageListModel::OnMessageUpdated),
        connect(raw, &C::beforeResetHistory, this,
            [this] {
                InsertBatch();
                m_historyResetting = true;
            }),
        connect(raw, &C::afterResetHistory, this, &MessageListModel::OnResetHistory),
        connect(raw, &C::loadFinished, this,
            [this] {
                InsertBatch();
                OnLoadFinished();
            }),
        connect(raw, &C::lastMessageUpdated, this, &MessageListModel::OnLastMessageUpdated),
        connect(raw, &C::markRemoteReadAccountChanged, this,
            &MessageListModel::OnMarkRemoteReadAccountChanged),
        connect(raw, &C::changed, this, &MessageListModel::conversationChanged),
        connect(raw, &C::webchatTakeoverSuccess, this,
            [this] { emit showConversation(conversationAccount(), true); }),
        connect(raw, &C::messageNotStored, this, [this] { OnNotStored(false); }),
        connect(raw, &C::draftNotStored, this, [this] { OnNotStored(true); }),
    };
    if (msgId.isEmpty()) {
        resetConversation();
        if (m_items.isEmpty() && !m_conversation->IsLoaded()) {
            // Nothing here yet: the first page comes from the service, or is on its way
            // already (the library refuses a second load while one runs).
            m_conversation->LoadLatestMessages();
            return;
        }
        setBusy(false);
        return;
    }
    const auto cached =
        m_cache ? m_cache->GetMessages(m_conversation) : ks::chat::IMessagePtrList();
    if (!cached.isEmpty()) {
        // The cached messages replace all rows at once, and no load is started, so the busy state
        // ends here.
        beginResetModel();
        BuildRowsFromMessages(cached);
        endResetModel();
        emit countChanged(rowCount());
        setBusy(false);
        return;
    }
    // Direction 0 without an anchor marks a load around a message, as opposed to paging up or
    // down. OnMessageAdded checks both before it accepts messages as part of a page.
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    m_pendingMessageId = msgId;
    RefreshNewestKnown();
    // A refused request ends the load at once, as every other one does.
    if (!m_conversation->LoadMessagesAround(msgId, kPageSize))
        FinishLoading();
}

// Decides what becomes of an arrival: a draft goes to the input, a known message updates its row,
// and a new one is inserted, kept for the batch or only announced. The last happens when the shown
// window ends before the newest messages, where a row would hide the gap between them.
void MessageListModel::OnMessageAdded(
    int, const ks::chat::IMessagePtr &message, bool fromHistoryLoad)
{
    if (IsDraft(message)) {
        ApplyDraft(message, true);
        return;
    }
    // Worked out once: an arrival's kind is read again by its row and by the newest marks.
    InsertBatchWith(message);
    const MessageKind::Value kind = KindOf(message);
    if (kind == MessageKind::Unsupported)
        return;
    const int existing = IndexOfMessage(message);
    if (existing >= 0) {
        RaiseNewestSupported(message);
        UpdateRow(existing, message);
        return;
    }
    // Taken before anything is inserted or any mark raised, since both could change the answer for
    // this very message.
    const bool detached = IsDetached();
    const QString sid = message->GetSid();
    if (sid.isEmpty()) {
        InsertBatch();
        m_pendingLocalMessages.append(message);
        // The user has just sent something while looking at older messages: the list goes back to
        // the newest ones, where the message will appear. During a paging load this is postponed
        // through m_resetAfterLoad.
        if (IsOutgoing(message) && detached) {
            if (!busy() || m_loadDirection == 0) {
                ReturnToNewest();
            } else {
                m_resetAfterLoad = true;
                emit fetchPreviousCheckRequested();
            }
            return;
        }
        InsertMessage(message, kind);
        return;
    }
    // Tells whether the message belongs to the page being loaded. With the anchor "500", direction
    // 1 accepts "499" but not "500", and direction 2 accepts "500" and above.
    const bool inPage = fromHistoryLoad && m_loadDirection != 0 && !m_loadAnchorSid.isEmpty() &&
        ((m_loadDirection == 1 && CompareServerIds(sid, m_loadAnchorSid) < 0) ||
            (m_loadDirection == 2 && CompareServerIds(sid, m_loadAnchorSid) >= 0));
    // Outside the page and the shown window the message gets no row. The view is told to check
    // whether more should be loaded; a message sent from here also leads back to the newest ones.
    if (detached && !inPage) {
        InsertBatch();
        if (IsOutgoing(message) && !fromHistoryLoad) {
            if (!busy() || m_loadDirection == 0)
                ReturnToNewest();
            else
                m_resetAfterLoad = true;
        }
        emit fetchPreviousCheckRequested();
        return;
    }
    if (m_takingBatch) {
        // Shown as if inserted now: the next arrival of the batch finds the window at them.
        RaiseNewestSupported(message);
        m_batch.append({ message, kind });
        return;
    }
    InsertMessage(message, kind);
}

void MessageListModel::InsertMessage(const ks::chat::IMessagePtr &message, MessageKind::Value kind)
{
    InsertItems({ CreateMessageItem(message, kind) });
    // After the insertion, so that the shown mark does not name a message that has no row yet.
    RaiseNewestSupported(message);
}

void MessageListModel::InsertBatch()
{
    if (m_batch.isEmpty())
        return;
    // The member is emptied before any row goes in. Inserting sends signals, and a handler that
    // leads back here finds nothing waiting, so no message is inserted twice.
    const auto batch = std::exchange(m_batch, {});
    QList<MessageListItemPtr> items;
    for (const auto &[message, kind] : batch) {
        // Asked again, because a message may have received its row between joining the batch and
        // now.
        if (IndexOfMessage(message) < 0)
            items.append(CreateMessageItem(message, kind));
    }
    std::stable_sort(items.begin(), items.end(), ItemComesBefore);
    InsertItems(items);
}

void MessageListModel::InsertBatchWith(const ks::chat::IMessagePtr &message)
{
    // Rows that exist need not wait for the batch; a message of the batch needs its row.
    if (std::any_of(m_batch.cbegin(), m_batch.cend(),
            [&](const auto &waiting) { return IsSameMessage(waiting.first, message); }))
        InsertBatch();
}

// The items must be sorted in row order. All positions are worked out before the first insertion,
// and they remain valid because the blocks go in from the bottom up. With bounds 0, 0 and 3 the
// third item goes to 3 first; inserting the other two earlier would have pushed that place down.
void MessageListModel::InsertItems(const QList<MessageListItemPtr> &items)
{
    QList<int> bounds;
    bounds.reserve(items.size());
    for (const auto &item : items)
        bounds.append(UpperBound(item));
    // The items that go between the same two rows go in together, the oldest first: the
    // rows above them, where the newer ones go, stay where they were.
    for (qsizetype end = items.size(); end > 0;) {
        qsizetype start = end - 1;
        while (start > 0 && bounds.at(start - 1) == bounds.at(end - 1))
            --start;
        InsertBlock(bounds.at(start), items.mid(start, end - start));
        end = start;
    }
}

// Puts neighbouring items in at row p under a single insert signal, together with the date items
// they need. The list of items must not be empty, or the announced range would be invalid.
void MessageListModel::InsertBlock(int p, const QList<MessageListItemPtr> &items)
{
    // Each day's date item follows its day's last (oldest) message.
    QList<MessageListItemPtr> block;
    for (qsizetype i = 0; i < items.size(); ++i) {
        block.append(items.at(i));
        const QDate day = MessageListDay(items.at(i)->Message());
        // The day of what follows: the next item of the block, else the row now at p, else none. A
        // message of 5 May above a row of 4 May gets a date item; above a row of 5 May it gets
        // none, since that day already has one further down.
        const QDate next = i + 1 < items.size() ? MessageListDay(items.at(i + 1)->Message())
            : p < m_items.size()                ? RowDay(p)
                                                : QDate();
        if (day.isValid() && next != day)
            block.append(CreateDateItem(day));
    }
    // Asked before the insertion, while the numbers can still be compared. Only an index that was
    // current is extended with the new rows; date items are not needed in it.
    const bool indexed = m_indexedRows == m_items.size();
    const int count = int(block.size());
    beginInsertRows(QModelIndex(), p, p + count - 1);
    // Opens the whole gap with empty pointers and then fills it, so the rows below are shifted
    // once and not for each item.
    m_items.insert(p, count, MessageListItemPtr());
    std::copy(block.cbegin(), block.cend(), m_items.begin() + p);
    if (indexed) {
        for (const auto &item : items)
            IndexRow(item);
        m_indexedRows = m_items.size();
    }
    endInsertRows();
    emit countChanged(rowCount());
    const int n = rowCount();
    // Of the rows beside them only the grouping with their neighbours can change: their
    // delegates need not read every role again for each arrival.
    EmitDataChanged(
        qMax(0, qMin(n - 1, p - 1)), qMax(0, qMin(n - 1, p + count)), { FirstRole, LastRole });
}

// Brings a row up to date after its message changed. A null message means that the row's own
// message changed in place; another object for the same message replaces the item. Afterwards the
// row is removed, moved or exchanged according to the message's present kind and time.
void MessageListModel::UpdateRow(int row, const ks::chat::IMessagePtr &message)
{
    if (row < 0 || row >= m_items.size())
        return;
    auto item = m_items.at(row);
    // Read before the item may be replaced: a new item has its current kind from the start, and
    // the change that needs a new delegate would go unnoticed.
    const MessageKind::Value oldKind = item->Kind();
    if (message && !item->IsSeparator() && item->Message() != message &&
        IsSameMessage(item->Message(), message)) {
        item = CreateMessageItem(message);
        m_items[row] = item;
        // The number of rows stays the same, so the index would still count as current although it
        // refers to the old item.
        m_indexedRows = -1;
    }
    if (item->IsSeparator())
        return;
    const MessageKind::Value kind = KindOf(item->Message());
    // The message no longer gets a row, so it goes the way of a removed one.
    if (kind == MessageKind::Unsupported) {
        OnMessageRemoved(-1, item->Message());
        return;
    }
    if (kind == oldKind) {
        // The binary search needs sorted rows, and the changed item may be the one out of place.
        // It is taken out for the search and put back at once, before any signal, so the views do
        // not notice.
        m_items.removeAt(row);
        int p = UpperBound(item);
        m_items.insert(row, item);
        if (p > row)
            ++p; // the upper bound among the rows as they are, the item itself included
        // If the first of A, B, C, D now belongs after C, the search among B, C, D gives 2, raised
        // to 3. The move then leads to B, C, A, D. A target of row or row + 1 means no move, and
        // Qt refuses such a request.
        if (p != row && p != row + 1 && p >= 0 && p <= m_items.size()) {
            if (beginMoveRows(QModelIndex(), row, row, QModelIndex(), p)) {
                // Qt counts the target among the rows before the move, the list after the row has
                // been taken out; hence one less when moving down.
                m_items.move(row, p > row ? p - 1 : p);
                endMoveRows();
            }
        }
        const int at = IndexOfItem(item.data());
        const int n = rowCount();
        // The position is looked up again, as the row may have moved. The neighbours are included
        // because their grouping depends on it; without a list of roles views read them all.
        EmitDataChanged(qMax(0, qMin(n - 1, at - 1)), qMax(0, qMin(n - 1, at + 1)));
        return;
    }
    // A new kind needs a new delegate: the row goes and comes back.
    item->SetKind(kind);
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
}

// An update for a message that has no row is handled as an arrival, which covers a message that
// has only now become supported. The checks there still decide whether it gets a row.
void MessageListModel::OnMessageUpdated(
    int, const ks::chat::IMessagePtr &message, bool fromHistoryLoad)
{
    const int row = IndexOfMessage(message);
    if (row >= 0) {
        RaiseNewestMessages(message);
        UpdateRow(row, message);
    } else {
        OnMessageAdded(-1, message, fromHistoryLoad);
    }
}

void MessageListModel::OnMessageRemoved(int, const ks::chat::IMessagePtr &message)
{
    if (IsDraft(message)) {
        if (message->GetConversationAccount().isEmpty() ||
            message->GetConversationAccount() == conversationAccount())
            emit draftTextChanged();
        return;
    }
    const int row = IndexOfMessage(message);
    if (row < 0)
        return;
    // A local message that has received its server id only leaves the pending list when it is
    // removed, and its row stays. When it is added again under that id, OnMessageAdded finds this
    // row and updates it, so the row does not vanish and return.
    const int pending = int(m_pendingLocalMessages.indexOf(message));
    if (pending >= 0 && !message->GetSid().isEmpty()) {
        m_pendingLocalMessages.removeAt(pending);
        return;
    }
    if (pending >= 0)
        m_pendingLocalMessages.removeAt(pending);
    RemoveRow(row);
}

// Removes a message's row, and the separator below it if nothing else is left above that
// separator. Returns how many rows went.
int MessageListModel::RemoveRow(int row)
{
    const bool olderIsSeparator = row + 1 < m_items.size() && m_items.at(row + 1)->IsSeparator();
    const bool newerIsSeparator = row == 0 || m_items.at(row - 1)->IsSeparator();
    // With rows M1 and its date item, removing M1 takes both. With M2, M1 and the date item,
    // removing M1 takes one row, because M2 still needs the date.
    const int count = olderIsSeparator && newerIsSeparator ? 2 : 1;
    // A copy of the pointer, not a reference into the list, whose element is gone after the
    // removal. The marks are compared before it as well and recomputed after it, from the rows
    // that remain.
    const auto message = m_items.at(row)->Message();
    const bool wasShown = m_newestShown && IsSameMessage(message, m_newestShown);
    const bool wasKnown = m_newestKnown && IsSameMessage(message, m_newestKnown);
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_items.remove(row, count);
    endRemoveRows();
    emit countChanged(rowCount());
    if (wasShown)
        RecomputeNewestShown();
    if (wasKnown)
        RefreshNewestKnown();
    return count;
}

void MessageListModel::OnLastMessageUpdated(int, const ks::chat::IMessagePtr &message)
{
    // During a history reset the messages are in flux, and this value would be taken from an
    // intermediate state.
    if (m_historyResetting || IsDraft(message) || !IsSupportedMessage(message))
        return;
    m_lastMessage = message;
    if (!message->GetSid().isEmpty() &&
        (!m_newestKnown || MessageListSidGreater(message->GetSid(), m_newestKnown->GetSid()))) {
        m_newestKnown = message;
        // The library announces no row for an arrival beyond its detached window: only this.
        if (IsDetached() && IndexOfMessage(message) < 0)
            emit fetchPreviousCheckRequested();
    }
}

void MessageListModel::OnMarkRemoteReadAccountChanged(const QString &account, const QString &sid)
{
    if (!IsMultiUser(m_conversation) || account == CurrentAccount())
        return;
    const auto refresh = [this](const QString &id) {
        const int row = getIndexById(id);
        if (row >= 0)
            EmitDataChanged(row, row, { MarkReadMembersRole });
    };
    // The member's mark moves from one message to another, so both rows are redrawn. The former
    // position has to be read before the new one overwrites it.
    if (m_memberReadPositions.contains(account))
        refresh(m_memberReadPositions.value(account));
    m_memberReadPositions.insert(account, sid);
    refresh(sid);
}

void MessageListModel::OnItemSignal(const QObject *item, int role)
{
    const int row = IndexOfItem(item);
    if (row < 0)
        return;
    if (role < 0) {
        const auto &item = m_items.at(row);
        // A change of download state can also change the kind, as when a picture gains its
        // preview. Then the row needs another delegate, which UpdateRow takes care of, and
        // refreshing single roles would not be enough.
        if (KindOf(item->Message()) != item->Kind()) {
            UpdateRow(row, {});
            return;
        }
        EmitDataChanged(row, row,
            { IsFailedRole, IsSendingRole, ExtendedTextRole, FileTypeRole, IsDownloadedRole,
                IsDownloadingRole, DownloadProgressRole, MediaSourceRole, MediaWidthRole,
                MediaHeightRole, MenuShowInFolderRole, StatusRole });
        return;
    }
    EmitDataChanged(row, row, { role });
}

void MessageListModel::OnItemChanged(const QObject *item)
{
    const int row = IndexOfItem(item);
    if (row >= 0)
        UpdateRow(row, {});
}

void MessageListModel::OnItemReady()
{
    // Waits until all items are ready before the requested message is shown. If it has no row yet
    // the id stays pending, and the next item that becomes ready tries again.
    if (m_pendingMessageId.isEmpty() || !areAllItemsLoaded())
        return;
    const int row = getIndexById(m_pendingMessageId);
    if (row < 0)
        return;
    // Cleared before the signal, so a handler that leads back here does not show the message
    // twice, and IsDetached judges by the marks again.
    m_pendingMessageId.clear();
    emit showMessage(row);
}

// Gives the row its preview and, for the user's own messages, stores it with the message.
// Separators and rows out of range are ignored.
void MessageListModel::SetLinkPreview(
    int row, const ks::chat::StoredLinkPreview &preview, const QPixmap &picture)
{
    if (row < 0 || row >= m_items.size() || m_items.at(row)->IsSeparator())
        return;
    const auto &item = m_items.at(row);
    item->SetLinkPreview(preview, picture);
    const auto &message = item->Message();
    // Previews of incoming messages are shown but not stored, nor is one without an address or
    // with neither title nor description.
    if (!m_conversation || !IsOutgoing(message) || preview.url.isEmpty() ||
        (preview.title.isEmpty() && preview.description.isEmpty()))
        return;
    ks::chat::StoredLinkPreview kept = preview;
    if (kept.thumbnail.isEmpty())
        kept.thumbnail = LinkThumbnail(picture);
    // An equal preview is not written again, which avoids needless writes when the same answer
    // comes back. The thumbnail is filled in before the comparison, because it takes part in it.
    if (ks::chat::GetStoredLinkPreview(message) != kept)
        ks::chat::StoreLinkPreview(m_conversation, message, kept);
}

} // namespace Models
