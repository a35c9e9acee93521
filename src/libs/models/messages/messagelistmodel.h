#pragma once

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschat/previewmessagemodel.h"
#include "libks/gui/history/composerdraft.h"
#include "models/base/modelcontext.h"
#include "models/messages/basemessagelistmodel.h"
#include "models/messages/messagecache.h"
#include "models/messages/messagelistitem.h"

class QClipboard;

namespace ks::gui::history {
class MessageEditorExecutor;
class TemporaryImageFile;
} // namespace ks::gui::history

class QMimeData;

namespace ks::addressbook {
class IContact;
using IContactPtr = QSharedPointer<IContact>;
class IContactNumber;
using IContactNumberPtr = QSharedPointer<IContactNumber>;
using IContactNumberList = QList<IContactNumberPtr>;
namespace contact {
class IAddressBookContactContext;
using IAddressBookContactContextPtr = QSharedPointer<IAddressBookContactContext>;
} // namespace contact
} // namespace ks::addressbook

namespace ks::webpreview {
class WebPagePreviewManager;
struct PreviewLinkData;
} // namespace ks::webpreview

namespace Models {

/// What the message list reaches outside the chat library. Every member may be empty: no
/// session (nothing binds), the chat counts as available, nothing is shown or tracked.
struct MessageListEnvironment
{
    std::function<ks::chat::ISessionPtr()> session;
    /// The chat service can take a message now; when not, it has told the user itself.
    std::function<bool()> chatAvailable;
    std::function<void(const QString &text)> showError;
    /// An analytics event (category, action).
    std::function<void(const QString &category, const QString &action)> track;
    /// Opens a web or mail link outside the client.
    std::function<bool(const QUrl &url)> openUrl;
    /// Opens a file the client saved with the desktop's handler for its type.
    std::function<bool(const QString &path)> openFile;
    /// Shows a file in the system's file manager.
    std::function<bool(const QString &path)> showFile;
    /// The main window is active: messages count as seen only then. Empty: always.
    std::function<bool()> windowActive;
    /// Calls a number or SIP address through the call cards ("sip:" and "tel:" links).
    std::function<void(const QString &number)> call;
    /// Asks the chat tab's controller for the fax page of the number in the conversation.
    std::function<void(const QString &number, const QString &account)> sendFax;
    /// The meeting service's join address and the web site's meetings page: links under
    /// them open as meetings.
    std::function<QStringList()> meetingAddresses;
    /// The system clipboard; none: nothing is copied or pasted.
    std::function<QClipboard *()> clipboard;
    /// Prepares the question whether a pasted text with a picture goes as the picture or as
    /// the text, for that conversation; false when nobody can ask it (the text is pasted).
    std::function<bool(const QMimeData *content, const ks::chat::IConversationPtr &)>
        offerTextOrPicture;
    /// Asks the chat tab's controller to start (and show) a chat with the account.
    std::function<void(const QString &account)> startChat;
    /// Saves the message's attachment where the user's download settings say, asking where
    /// when they want to be asked; false when nothing started. Empty: the chat's own folder.
    std::function<bool(const ks::chat::IMessagePtr &message)> download;
    /// Fetches an attachment that comes by itself (voice messages, pictures when the
    /// settings allow), never asking. Empty: the chat's own folder.
    std::function<bool(const ks::chat::IMessagePtr &message)> fetch;
    /// The meeting service's join address, on which a chat's running meeting opens.
    std::function<QString()> meetingJoinAddress;
    /// The chat went with its connection, not by a sign-out: the open chat stays (messages
    /// written meanwhile wait in it) and catches up at the next sign-in. Empty: never.
    std::function<bool()> connectionLost;
    /// Offers a contact for saving as a new one (its kind left to the user). Empty: nothing.
    std::function<void(const ks::addressbook::IContactPtr &contact)> newContact;
    /// The author of a message as the address book knows them (a context bound to a contact
    /// when one holds the author's address); null when unknown. Empty: nobody is known.
    std::function<ks::addressbook::contact::IAddressBookContactContextPtr(
        const ks::chat::IMessagePtr &message)>
        senderContext;
    /// Opens the card of an address-book contact with those of its numbers selected.
    /// Empty: nothing.
    std::function<void(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberList &numbers)>
        showContactCard;
    /// The client's link preview service; none (or null): no previews are fetched.
    std::function<ks::webpreview::WebPagePreviewManager *()> linkPreviews;
    /// The text is one emoji of the catalogue: only those are shown as reactions, whatever
    /// a peer sent. Empty: no reaction is shown.
    std::function<bool(const QString &text)> isEmoji;
    /// The call history's record of a call by its id (the server's, else the local one);
    /// null when it holds none.
    std::function<ks::chat::IMessagePtr(const QString &sid)> callRecord;
};

/// The messages of one conversation as the message view shows them: a window of its
/// history, newest row first, with a date item per day and the unread marker, paged both
/// ways; the composer's text, mentions and formatting with the stored draft; and the
/// sending of every message kind. GUI thread only. Made by a page, it takes the client from
/// its context and follows the chat sign-in; the picture previews find its messages.
// Qualified base: the QML type registrar resolves only qualified names of a foreign type's base.
class MessageListModel : public Models::BaseMessageListModel,
                         public ks::gui::history::ComposerDraft,
                         public ContextAttached,
                         public ks::chat::IPreviewMessageModel
{
    Q_OBJECT
    Q_INTERFACES(ks::gui::history::ComposerDraft QQmlParserStatus)
    Q_PROPERTY(bool allowAllMention READ allowAllMention NOTIFY AllowAllMentionChanged)
    Q_PROPERTY(bool allowTextFormatting READ allowTextFormatting NOTIFY allowTextFormattingChanged)
    Q_PROPERTY(bool allowReactions READ allowReactions NOTIFY allowReactionsChanged)
    Q_PROPERTY(bool mccMode READ mccMode WRITE setMccMode NOTIFY mccModeChanged)
    Q_PROPERTY(QString conversationAccount READ conversationAccount NOTIFY conversationChanged)
    Q_PROPERTY(QString conversationTitle READ conversationTitle NOTIFY conversationChanged)
    Q_PROPERTY(bool isMultiUser READ isMultiUser NOTIFY conversationChanged)
    Q_PROPERTY(bool isSmsConversation READ isSmsConversation NOTIFY conversationChanged)
    /// The conversation's phone number (SMS conversations); empty for a chat.
    Q_PROPERTY(QString conversationNumber READ conversationNumber NOTIFY conversationChanged)
    /// Asks whether a pasted text with a picture goes as the picture or as the text; the chat
    /// page sets it (a TextOrPictureChooser) before its composer can paste. Typed as an object:
    /// the chooser's QML module is not one this module depends on.
    Q_PROPERTY(QObject *imageTextPasteChooser READ imageTextPasteChooser WRITE
            setImageTextPasteChooser NOTIFY imageTextPasteChooserChanged)

public:
    enum Roles {
        TextRole = 0,
        IdentifierRole = 256,
        TypeRole,
        TimeRole,
        DateTimeRole,
        DateTextRole,
        OutgoingRole,
        IsSmsRole,
        NumberRole,
        StatusRole,
        ShowAvatarRole,
        FirstRole,
        LastRole,
        SenderRole,
        AvatarIdRole,
        AccountRole,
        InitialsRole,
        ExtendedTextRole,
        CommentTextRole,
        IsFailedRole,
        IsSendingRole,
        FileTypeRole,
        IsDownloadedRole,
        IsDownloadingRole,
        DownloadProgressRole,
        DurationRole,
        PreviewIdRole,
        MediaSourceRole,
        MediaWidthRole,
        MediaHeightRole,
        LinkPreviewRole,
        IsEditedRole,
        ReplyNameRole,
        ReplyTextRole,
        ReplyPreviewRole,
        ReplyPreviewIconRole,
        ReplyIdRole,
        ForwardedFromRole,
        MenuDeleteRole,
        MenuEditRole,
        MenuReplyForwardRole,
        MenuShowInFolderRole,
        MenuSelectRole,
        MenuPinRole,
        ContactIdRole,
        MarkReadMembersRole,
        PollVotedRole,
        PollHasMyVoteRole,
        PollOptionsRole,
        VoiceWaveformRole,
        ReactionsRole,
        AllowReactionRole,
        ReactionDetailsRole,
        IsPinnedRole,
        VideoCallActiveRole,
        VideoCallTimeRole,
        SelectedRole,
        SectionRole,
    };
    Q_ENUM(Roles)

    /// Delivery states of the status role.
    enum DeliveryStatus { Sending = 0, Sent, Delivered, Read, Failed, Unknown };
    Q_ENUM(DeliveryStatus)

    static constexpr int kPageSize = 50;
    static constexpr int kDraftDelayMs = 3000;
    static constexpr qint64 kMaxFileSize = qint64(2147483648LL);
    static constexpr int kMaxFiles = 10;

    explicit MessageListModel(QObject *parent = nullptr);
    ~MessageListModel() override;

    void setEnvironment(MessageListEnvironment environment);
    /// Wires the model to the signed-in session's profile; runs again at each sign-in,
    /// dropping what the previous one subscribed.
    void initialize();
    /// Signed out: the model is emptied and every saved window forgotten.
    void onUnregistered();

    bool allowAllMention() const { return m_allowAllMention; }
    bool allowTextFormatting() const { return m_allowTextFormatting; }
    bool allowReactions() const { return m_allowReactions; }
    bool mccMode() const { return m_mccMode; }
    void setMccMode(bool mccMode);
    QString conversationAccount() const;
    QString conversationTitle() const;
    bool isMultiUser() const;
    bool isSmsConversation() const;
    QString conversationNumber() const;
    ks::chat::IConversationPtr conversation() const { return m_conversation; }

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // BaseMessageListModel
    ks::chat::IMessagePtr FindMessageByIds(
        const QString &sid, const QString &localId) const override;
    int IndexOfItem(const QObject *item) const override;
    int IndexOfMessage(const ks::chat::IMessagePtr &message) const override;
    // IPreviewMessageModel
    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }
    QImage FindLinkPicture(
        const QString &account, const QString &sid, const QString &localId) const override;
    QObject *imageTextPasteChooser() const { return m_chooser.data(); }
    void setImageTextPasteChooser(QObject *chooser);
    /// The row item that shows the message (its link preview among the rest); null when none.
    MessageListItemPtr ItemForMessage(const ks::chat::IMessagePtr &message) const;

    /// Binds the conversation; msgId names a message to open at (a saved window), or is
    /// empty to open at the newest message.
    virtual void SetConversation(
        const ks::chat::IConversationPtr &conversation, const QString &msgId = QString());
    Q_INVOKABLE void setConversation(const QString &account, const QString &msgId = QString());

    /// Newest first: a date item after the messages of its day, the unread marker right
    /// after its message's row. False for the same item.
    static bool ItemComesBefore(const MessageListItemPtr &a, const MessageListItemPtr &b);
    /// The kind of row a message gets; Unsupported for what gets no row.
    static MessageKind::Value KindOf(const ks::chat::IMessagePtr &message);
    static bool IsSupportedMessage(const ks::chat::IMessagePtr &message);

    // Paging and positions
    Q_INVOKABLE bool canFetchPrevious() const;
    Q_INVOKABLE void fetchPrevious();
    Q_INVOKABLE void loadSearchResult(const QString &sid);
    Q_INVOKABLE void loadMessagesTillReply(const QString &sid);
    Q_INVOKABLE void loadMessagesTillDate(const QDateTime &dateTime);
    Q_INVOKABLE void resetConversation();
    Q_INVOKABLE void saveCache(const QString &messageId);
    Q_INVOKABLE bool areAllItemsLoaded() const;
    Q_INVOKABLE int getIndexById(const QString &id) const;
    Q_INVOKABLE int getFirstUnread() const;
    Q_INVOKABLE QString getMaxSid() const;

    // Composing and sending (false: nothing was handed on, the composer keeps its text)
    Q_INVOKABLE bool sendMessage(const QString &text, const QVariantList &textAttributes = {});
    Q_INVOKABLE bool sendFiles(const QList<QUrl> &files, const QString &commentText = QString(),
        const QVariantList &commentMentions = {}, const QVariantList &commentAttributes = {});
    Q_INVOKABLE bool sendVoice(const QString &fileName, int durationMs);
    Q_INVOKABLE bool sendPoll(const QString &title, const QStringList &options);
    Q_INVOKABLE void votePoll(const QString &messageId, int rowHint, int option);
    Q_INVOKABLE void sendReaction(const QString &messageId, int rowHint, const QString &emoji);
    Q_INVOKABLE void requestReactionDetails(const QString &messageId, int rowHint);
    Q_INVOKABLE void resend(const QString &messageId, int rowHint);
    /// Sends the text as an SMS to the number in this conversation.
    Q_INVOKABLE bool sendSms(const QString &text, const QString &number);
    /// Asks for the fax page of the number; the controller checks that it takes a fax.
    Q_INVOKABLE void sendFax(const QString &number);
    /// Forwards the call history's record `sid` into the chat of the account (a person's
    /// account: the chat with them, started when there is none), which becomes the one shown.
    Q_INVOKABLE void sendRecord(const QString &account, const QString &sid);
    /// The composer's paste: a picture becomes a file offered for sending, local files are
    /// offered as they are. False when the composer should paste the text itself.
    Q_INVOKABLE bool paste();
    Q_INVOKABLE bool validateDrop(const QList<QUrl> &urls) const;
    Q_INVOKABLE void drop(const QList<QUrl> &urls);
    Q_INVOKABLE void startTyping();
    Q_INVOKABLE void stopTyping();
    /// The row is (or stops being) on screen; an incoming unseen message that stays on screen
    /// in the active window is then marked seen.
    Q_INVOKABLE void updateMessageVisibility(const QString &messageId, int rowHint, bool visible);
    /// The window was activated or left, or the page changed: the messages on screen are
    /// checked again for being seen.
    void windowStateChanged();

    // Message actions
    /// Opens a link of a message: the chat's join links join, "mention://" asks for the
    /// mention, "sip:" and "tel:" call, meeting links open as meetings, web and mail links
    /// open outside; anything else is refused. True when the link was acted on.
    Q_INVOKABLE bool openLink(const QString &link);
    /// Opens a place message's spot on a web map through the link opener.
    Q_INVOKABLE void showGeo(const QString &messageId, int rowHint);
    /// Offers a shared contact card for saving as a new personal contact.
    Q_INVOKABLE void showContact(const QString &messageId, int rowHint);
    /// Opens the card of the message's author when the address book holds them; nothing for
    /// the user's own message or an author it does not know.
    Q_INVOKABLE void showSender(const QString &messageId, int rowHint);
    /// Puts the message on the clipboard: a downloaded picture as a picture, anything else as
    /// its plain text. False when there was nothing to copy.
    Q_INVOKABLE bool copyMessage(const QString &messageId, int rowHint);
    Q_INVOKABLE void copyLink(const QString &link);
    /// Copies the downloaded attachment to the chosen local file, replacing it whole or not
    /// at all. False when the file is not on disk or could not be written.
    Q_INVOKABLE bool saveFileAs(const QString &messageId, int rowHint, const QString &fileUrl);
    Q_INVOKABLE bool saveVoiceMessage(const QString &messageId, int rowHint, const QString &fileUrl)
    {
        return saveFileAs(messageId, rowHint, fileUrl);
    }
    Q_INVOKABLE void showInFolder(const QString &messageId, int rowHint);
    /// Where a save dialog first offers to put a file of this name: the download folder.
    Q_INVOKABLE QUrl saveTarget(const QString &fileName) const;
    /// Opens the attachment (downloading it first when needed); an executable is only shown
    /// in the file manager.
    Q_INVOKABLE void openFile(const QString &messageId, int rowHint);
    /// The attachment's action button: cancels a download or a sending still without a
    /// server id, sends a failed message again, downloads a failed download again, else opens.
    Q_INVOKABLE void fileAction(const QString &messageId, int rowHint);
    Q_INVOKABLE void downloadFile(const QString &messageId, int rowHint);
    /// A chat meeting's message: a running meeting opens, one that is over opens at its
    /// record in the call history.
    Q_INVOKABLE void openChatVcs(const QString &messageId, int rowHint);
    /// Opens the chat's most recently started meeting; nothing when none runs.
    Q_INVOKABLE void openChatVcs();
    /// The meetings running in the bound chat, oldest first.
    QList<ks::chat::VcsConferenceInfo> ChatVideoConferences() const { return m_chatVcs; }

    // Drafts
    Q_INVOKABLE void updateDraft(const QString &text);
    Q_INVOKABLE QString getDraft() const;
    Q_INVOKABLE QList<ks::chat::MentionPayload> Mentions() const override { return m_mentions; }
    Q_INVOKABLE QList<ks::chat::TextAttribute> TextAttributes() const override;
    void followDraft(QObject *context, std::function<void()> changed) override;
    QList<ks::chat::MentionPayload> GetComposerMentions() const { return m_mentions; }
    QList<ks::chat::TextAttribute> GetComposerTextAttributes() const { return TextAttributes(); }
    /// Writes the pending draft now (also at the end of the draft delay).
    void FlushDraft();

    /// Applied when a link's preview arrives for a row; outgoing messages keep it, with the
    /// picture as a thumbnail.
    void SetLinkPreview(
        int row, const ks::chat::StoredLinkPreview &preview, const QPixmap &picture = QPixmap());

public slots:
    void setMentions(const QList<ks::chat::MentionPayload> &mentions) override;
    void SetTextAttributes(const QList<ks::chat::TextAttribute> &textAttributes) override;

signals:
    void AllowAllMentionChanged();
    void allowTextFormattingChanged();
    void allowReactionsChanged();
    void mccModeChanged();
    void conversationChanged();
    void showMessage(int index);
    void fetchPreviousCheckRequested();
    void allItemsLoaded();
    void showConversation(const QString &account, bool isMyAppeal);
    void showMessageDialog(const QString &text);
    void showSendFilesDialog(const QList<QUrl> &urls, bool needCleanup);
    void draftTextChanged();
    void editingStarted();
    /// A "mention://" link was clicked.
    void mentionActivated(const QString &account);
    /// A pasted picture, saved as a file, to be offered for sending.
    void showSendImageDialog(const QUrl &url);
    void showImageTextPasteChooser();
    /// A meeting link was clicked; the chat tab hands it to the video-call manager.
    void openVideoLink(const QString &link);
    /// The join asked by a clicked join link ended.
    void joinToChatByLinkFinished(bool hadErrors);
    /// A group chat's meeting, to open with the chat's parameters.
    void openChatVideoLink(const QString &link, const QString &chatAccount);
    /// A chat meeting that is over: its call-history record and the day of its message.
    void openCallLog(const QString &sid, const QDate &day);
    /// A call record is to be forwarded: the chat tab asks where to (then `sendRecord`).
    void forwardRecord(const QString &sid);
    void imageTextPasteChooserChanged();

protected:
    void attachContext(ModelContext *context) override;
    void clear() override;
    void EmitDataChanged(int first, int last, const QList<int> &roles = {});

private:
    /// The person an author's avatar colour is keyed by, as everywhere else: their contact's
    /// id once the address book knows them, else their account.
    QString SenderColourKey(const ks::chat::IMessagePtr &message) const;
    // Rows
    /// `kind` when the caller has worked it out already (KindOf).
    /// Asks once for the preview of the first link of the item's text; a preview that
    /// fails leaves the item as it is.
    void RequestLinkPreview(MessageListItem *item);
    MessageListItemPtr CreateMessageItem(
        const ks::chat::IMessagePtr &message, MessageKind::Value kind = MessageKind::Unsupported);
    MessageListItemPtr CreateDateItem(const QDate &day);
    int UpperBound(const MessageListItemPtr &item) const;
    // Arrivals find their row through an index by server id instead of reading every row.
    void EnsureRowIndex() const;
    void IndexRow(const MessageListItemPtr &item) const;
    int RowOfItem(const MessageListItemPtr &item) const;
    int ScanForMessage(const ks::chat::IMessagePtr &message) const;
    void BuildRowsFromConversation();
    void BuildRowsFromMessages(ks::chat::IMessagePtrList messages);
    void AppendDateItems(const QSet<QDate> &days);
    /// A supported message (its `kind` is not Unsupported) that has no row yet.
    void InsertMessage(const ks::chat::IMessagePtr &message, MessageKind::Value kind);
    /// New rows, sorted: one insertion (with their date items) for those that go between the
    /// same two rows.
    void InsertItems(const QList<MessageListItemPtr> &items);
    /// Sorted items that all go in at row p, with the date items they need.
    void InsertBlock(int p, const QList<MessageListItemPtr> &items);
    /// Inserts the arrivals of a batch the conversation announced; before anything else changes
    /// rows, so that each change applies to the rows as the conversation had them.
    void InsertBatch();
    /// Inserts the batch when the message is in it.
    void InsertBatchWith(const ks::chat::IMessagePtr &message);
    void UpdateRow(int row, const ks::chat::IMessagePtr &message);
    int RemoveRow(int row);
    void RaiseNewestMessages(const ks::chat::IMessagePtr &message);
    void RaiseNewestSupported(const ks::chat::IMessagePtr &message);
    void RecomputeNewestShown();
    void RecomputeNewestKnown(const ks::chat::IMessagePtrList &messages);
    void RefreshNewestKnown();
    bool HasNewerMessages() const;
    bool IsDetached() const;
    QDate RowDay(int row) const;
    MessageListItemPtr FindItem(const QString &id, int rowHint) const;
    ks::chat::IMessagePtr FindMessageById(const QString &id, int rowHint) const;
    ks::chat::ISessionPtr Session() const;
    bool ChatAvailable() const;
    void Track(const QString &category, const QString &action) const;
    bool ValidateAttachments(const QList<QUrl> &urls);
    bool IsJoinLink(const QUrl &url) const;
    bool IsMeetingLink(const QUrl &url) const;
    void JoinByLink(const QString &link);
    /// The pasted picture among the files goes on living until its upload ends.
    void KeepPastedPictureWhileUploading(const QList<QUrl> &files);
    QVariant MessageData(const MessageListItem &item, int row, int role) const;
    bool IsShownReaction(const QString &emoji) const;
    QVariant ReactionsData(const ks::chat::IMessagePtr &message) const;
    QVariant ReactionDetailsData(const ks::chat::IMessagePtr &message) const;
    QVariant PollOptionsData(const ks::chat::IMessagePtr &message) const;
    QVariant ReadMembersData(const ks::chat::IMessagePtr &message) const;
    bool SameSideAsRow(const ks::chat::IMessagePtr &message, int row) const;

    // Paging
    void FinishLoading();
    /// Rebuilds at the newest end, loading the newest page when the window is detached.
    void ReturnToNewest();
    bool ShowPendingTarget(bool force);
    void RequestAround(const QString &sid);

    // Conversation signals
    void OnMessageAdded(int row, const ks::chat::IMessagePtr &message, bool fromHistoryLoad);
    void OnMessageUpdated(int row, const ks::chat::IMessagePtr &message, bool fromHistoryLoad);
    void OnMessageRemoved(int row, const ks::chat::IMessagePtr &message);
    void OnLastMessageUpdated(int row, const ks::chat::IMessagePtr &message);
    void OnMarkRemoteReadAccountChanged(const QString &account, const QString &sid);
    /// The local store could not keep what the person wrote (a full disk): said, not lost
    /// in silence.
    void OnNotStored(bool draft);
    void OnLoadFinished();
    void OnResetHistory();
    void OnItemSignal(const QObject *item, int role);
    void OnItemChanged(const QObject *item);
    void OnItemReady();

    // Drafts
    void ApplyDraft(const ks::chat::IMessagePtr &draft, bool notify);
    /// The reply or edit the stored draft keeps, shown in the composer.
    void ApplyDraftTarget(const ks::chat::IMessagePtr &draft, bool notify);
    /// The server id of the message answered (Reply mode only); empty when none.
    QString DraftReplySid() const;
    /// The server id of the message edited in the conversation; empty when none.
    QString DraftEditedSid(const ks::chat::IConversationPtr &conversation) const;
    void OnDraftUpdateTimeout();
    void SaveDraft();
    void ClearDraft();
    void SetAllowTextFormatting(bool allow);
    /// The row item of the message with this server or local id; null when none.
    MessageListItem *ItemByIds(const QString &sid, const QString &localId) const;

    MessageListEnvironment m_environment;
    ks::chat::IConversationPtr m_conversation;
    QList<MessageListItemPtr> m_items;
    // The index is made again whenever the row count differs from what it saw; a rebuild of
    // the rows and an item replaced in place reset it.
    mutable QHash<QString, QWeakPointer<MessageListItem>> m_rowsBySid;
    mutable QList<QWeakPointer<MessageListItem>> m_rowsWithoutSid;
    mutable qsizetype m_indexedRows = -1;
    QPointer<MessageCache> m_cache;
    QPointer<QTimer> m_draftTimer;
    QList<QMetaObject::Connection> m_conversationConnections;
    ks::chat::IProfilePtr m_profile;

    ks::chat::IMessagePtr m_lastMessage;
    ks::chat::IMessagePtr m_newestShown;
    ks::chat::IMessagePtr m_newestKnown;
    ks::chat::IMessagePtrList m_pendingLocalMessages;
    QHash<QString, QString> m_memberReadPositions;
    /// The authors' contexts by account, asked once each for their avatars' colour key.
    mutable QHash<QString, ks::addressbook::contact::IAddressBookContactContextPtr>
        m_senderContexts;

    int m_loadDirection = 0; // 0 none, 1 older, 2 newer
    QString m_loadAnchorSid;
    QString m_pendingMessageId;
    QDate m_pendingDate;
    bool m_resetAfterLoad = false;
    bool m_historyResetting = false;
    /// Between the conversation's announcements of a batch of arrivals: they wait in
    /// m_batch to go in as one insertion.
    bool m_takingBatch = false;
    QList<QPair<ks::chat::IMessagePtr, MessageKind::Value>> m_batch;

    QPointer<QObject> m_chooser;
    bool m_mccMode = false;
    bool m_allowReactions = false;
    bool m_allowAttachmentEdit = false;
    bool m_allowAllMention = false;
    bool m_allowTextFormatting = false;
    MessageListItem::Observer m_itemObserver;
    bool m_allowPinning = false;
    bool m_typing = false;

    QString m_draftText;
    ks::chat::IConversationPtr m_draftConversation;
    QList<ks::chat::MentionPayload> m_mentions;
    QList<ks::chat::TextAttribute> m_textAttributes;

    /// The last pasted picture, until it is sent or replaced.
    QPointer<ks::gui::history::TemporaryImageFile> m_pastedImage;
    QMetaObject::Connection m_joinConnection;

    // Meetings of the bound chat, replaced whole whenever the session's list changes.
    void WatchChatVcs(const ks::chat::ISessionPtr &session);
    void OnChatVcsUpdated();
    const ks::chat::VcsConferenceInfo *ChatVcsOf(const ks::chat::IMessagePtr &message) const;
    QString ChatVcsLink(const QString &accessKey, const QString &sessionId) const;
    void EmitChatVcsLink(const QString &link);
    QList<ks::chat::VcsConferenceInfo> m_chatVcs;
    QList<QMetaObject::Connection> m_chatVcsConnections;

    // Edit, reply and forward modes; selection, deletion, pinning and copying.
    Q_PROPERTY(int sendMode READ sendMode WRITE setSendMode NOTIFY sendModeChanged)
    Q_PROPERTY(QString displayingTitle READ displayingTitle NOTIFY displayingTitleChanged)
    Q_PROPERTY(QString displayingText READ displayingText NOTIFY displayingTextChanged)
    Q_PROPERTY(
        QString displayingInputText READ displayingInputText NOTIFY displayingInputTextChanged)
    Q_PROPERTY(QString displayingPreviewSource READ displayingPreviewSource NOTIFY
            displayingPreviewSourceChanged)
    Q_PROPERTY(QString displayingPreviewIconSource READ displayingPreviewIconSource NOTIFY
            displayingPreviewIconSourceChanged)
    Q_PROPERTY(
        QString displayingPreviewId READ displayingPreviewId NOTIFY displayingPreviewIdChanged)
    Q_PROPERTY(int displayingFileType READ displayingFileType NOTIFY displayingFileTypeChanged)
    Q_PROPERTY(
        int selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(int countOfSelectedMessages READ countOfSelectedMessages NOTIFY
            countOfSelectedMessagesChanged)

public:
    /// Values of sendMode and selectionMode, as the QML utilities name them.
    static constexpr int kSendNone = 0;
    static constexpr int kSendEdit = 1;
    static constexpr int kSendReply = 2;
    static constexpr int kSendForward = 3;
    static constexpr int kSelectionInactive = 0;
    static constexpr int kSelectionActive = 1;
    /// Own messages may be edited this long after they were written.
    static constexpr qint64 kEditPeriodSecs = 3600;
    /// Own messages may be deleted for everybody this many days after they were written.
    static constexpr int kDeleteForAllDays = 2;

    int sendMode() const { return m_sendMode; }
    void setSendMode(int mode);
    QString displayingTitle() const { return m_displayingTitle; }
    QString displayingText() const { return m_displayingText; }
    QString displayingInputText() const { return m_displayingInputText; }
    QString displayingPreviewSource() const { return m_displayingPreviewSource; }
    QString displayingPreviewIconSource() const { return m_displayingPreviewIconSource; }
    QString displayingPreviewId() const { return m_displayingPreviewId; }
    int displayingFileType() const { return m_displayingFileType; }
    int selectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    int countOfSelectedMessages() const { return int(m_selection.size()); }

    Q_INVOKABLE void startEditingMessage(const QString &messageId, int rowHint);
    Q_INVOKABLE void editFirstMessageIfPossible();
    Q_INVOKABLE void finishEditingMessage(
        const QString &text, const QVariantList &textAttributes = {});
    Q_INVOKABLE int getEditableMessageIndex() const;
    Q_INVOKABLE void startReplyingMessage(const QString &messageId, int rowHint);
    Q_INVOKABLE void prepareForwardMessage(const QString &messageId, int rowHint);
    Q_INVOKABLE void prepareForwardMessages();
    Q_INVOKABLE void prepareForwardMessageFromAnotherModel(
        Models::MessageListModel *other, const QString &messageId, int rowHint);
    Q_INVOKABLE void prepareForwardMessagesFromAnotherSelection(Models::MessageListModel *other);
    /// Shows the target conversation in forward mode: an existing one is bound first, a
    /// missing one is asked for and forward mode starts once it is bound.
    Q_INVOKABLE void startForwarding(const QString &account);
    Q_INVOKABLE void cancelForwarding();
    Q_INVOKABLE void cancelDisplayingMessage();

    Q_INVOKABLE void storeSelection(const QString &messageId, int rowHint, bool selected);
    Q_INVOKABLE void activateSelection(const QString &messageId, int rowHint);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool hasSelection() const { return !m_selection.isEmpty(); }
    Q_INVOKABLE QList<int> getSelectedIndexes() const;
    Q_INVOKABLE bool isSelected(const QString &messageId, int rowHint) const;
    Q_INVOKABLE void copySelection();
    Q_INVOKABLE bool checkSelectionAllowReply() const;
    Q_INVOKABLE bool checkSelectionAllowEdit() const;
    Q_INVOKABLE bool checkSelectionAllowForward() const;
    Q_INVOKABLE bool checkSelectionAllowDelete() const;
    Q_INVOKABLE bool checkAllowDeleteForAll() const;
    Q_INVOKABLE bool checkAllowDeleteForAll(const QString &messageId, int rowHint) const;
    Q_INVOKABLE void prepareMessageToDelete(const QString &messageId, int rowHint);
    Q_INVOKABLE void deleteMessage(bool forAll);
    Q_INVOKABLE void deleteSelectedMessages(bool forAll);
    /// Pins the message, or unpins it when it is pinned.
    Q_INVOKABLE void pinMessage(const QString &messageId, int rowHint, bool notify);
    Q_INVOKABLE void unpinSelectedMessages();
    Q_INVOKABLE void unpinAllMessages();
    Q_INVOKABLE void updateContextMenuAvailability();
    /// The user may write here: answer, forward into it (a channel only as its admin).
    Q_INVOKABLE bool canWrite() const { return CanWrite() && PassesChannelRule(); }
    /// The chat profile lets messages be pinned.
    Q_INVOKABLE bool pinningAllowed() const { return m_allowPinning; }

    /// The message being answered; null outside reply mode.
    ks::chat::IMessagePtr ReplyTarget() const { return m_replyTarget; }
    ks::chat::IMessagePtrList ForwardList() const { return m_forwardList; }
    /// The selected messages, newest first.
    ks::chat::IMessagePtrList SelectedMessages() const;
    bool IsItemSelected(const MessageListItem *item) const { return m_selection.contains(item); }
    /// The edit rule: the conversation allows writing and the message is an own, recent,
    /// not forwarded text (or commented attachment).
    bool CanEditMessage(const ks::chat::IMessagePtr &message) const;
    /// What copying puts on the clipboard for one message of this kind.
    static QString MessageKindText(const ks::chat::IMessagePtr &message);
    /// Not SMS, fax or a chat event, and still available.
    static bool IsSelectableMessage(const ks::chat::IMessagePtr &message);
    static bool IsDeletableMessage(const ks::chat::IMessagePtr &message);
    static bool IsDeletableForAll(const ks::chat::IMessagePtr &message);
    /// Pinned in the bound conversation (its pinned list is what the service last said).
    bool IsPinnedHere(const ks::chat::IMessagePtr &message) const;
    /// Forwarded messages go out oldest first, equal times by server id, nulls last.
    static void SortForForwarding(ks::chat::IMessagePtrList &messages);

signals:
    void sendModeChanged();
    void displayingTitleChanged();
    void displayingTextChanged();
    void displayingInputTextChanged();
    void displayingPreviewSourceChanged();
    void displayingPreviewIconSourceChanged();
    void displayingPreviewIdChanged();
    void displayingFileTypeChanged();
    void selectionModeChanged();
    void countOfSelectedMessagesChanged();

protected:
    /// The sending of sendMessage in edit, reply and forward mode.
    bool SendInMode(const QString &text, const QVariantList &textAttributes);
    /// For lists of chosen messages of a conversation (its pinned ones): binds it without
    /// following its history, and shows exactly the given messages.
    void BindWithoutHistory(const ks::chat::IConversationPtr &conversation);
    void SetMessages(const ks::chat::IMessagePtrList &messages);
    const QList<MessageListItemPtr> &Items() const { return m_items; }
    QString CurrentAccount() const;

private:
    struct DeleteRequest
    {
        ks::chat::IConversationPtr conversation;
        ks::chat::IMessagePtrList messages;
        bool forAll = false;
    };

    void ResetDisplaying();
    void SetDisplaying(
        QString MessageListModel::*field, const QString &value, void (MessageListModel::*signal)());
    void SetDisplayingFileType(int type);
    void ShowEditingMessage(const ks::chat::IMessagePtr &message, bool notify);
    void ShowReplyPanel();
    void FollowReplyTarget();
    void ShowForwardPanel();
    void BeginForwardMode();
    void WatchForwardMessage(const ks::chat::IMessagePtr &message);
    void AppendForwardMessage(const ks::chat::IMessagePtr &message);
    bool MayForward(const ks::chat::IMessagePtr &message) const;
    bool CanWrite() const;
    bool PassesChannelRule() const;
    QString SenderName(const ks::chat::IMessagePtr &message) const;
    void OnForwardMessageChanged();
    void OnForwardMessagesFinished(const ks::chat::IConversationPtr &target);
    void OnModesConversationChanged();
    void OnRowsLeaving(int first, int last);
    void OnRowsReset();
    void QueueDeletion(const ks::chat::IMessagePtrList &messages, bool forAll);
    void SendNextDeletion();
    void OnDeleteMessagesFinished();
    void OnDeleteMessagesFailed();
    void FinishDeletion(bool failed);
    void UnpinMessages(const ks::chat::IMessagePtrList &messages);
    QMetaObject::Connection WireModes();
    // The composer's reading of QML attributes and its fitting of ranges to the sent text.
    static QList<ks::chat::TextAttribute> ParseTextAttributes(const QVariantList &list);
    static QList<ks::chat::MentionPayload> FitMentions(
        const QList<ks::chat::MentionPayload> &mentions, const QString &text);
    static QList<ks::chat::TextAttribute> FitTextAttributes(
        const QList<ks::chat::TextAttribute> &attributes, const QString &text);

    int m_sendMode = kSendNone;
    QString m_displayingTitle;
    QString m_displayingText;
    QString m_displayingInputText;
    QString m_displayingPreviewSource;
    QString m_displayingPreviewIconSource;
    QString m_displayingPreviewId;
    int m_displayingFileType = -1;
    ks::chat::IMessagePtr m_replyTarget;
    QList<QMetaObject::Connection> m_replyConnections;
    ks::chat::IMessagePtrList m_forwardList;
    QHash<const ks::chat::IMessage *, QList<QMetaObject::Connection>> m_forwardWatches;
    /// The target asked for by account while its conversation did not exist yet.
    QString m_forwardTargetAccount;
    QString m_pendingForwardText;
    QList<ks::chat::MentionPayload> m_pendingForwardMentions;
    QList<ks::chat::TextAttribute> m_pendingForwardAttributes;
    QMetaObject::Connection m_forwardFinishedConnection;
    QPointer<ks::gui::history::MessageEditorExecutor> m_editor;
    const ks::chat::IConversation *m_modesConversation = nullptr;
    QMetaObject::Connection m_pinsConnection;
    QMetaObject::Connection m_pinRefusedConnection;

    int m_selectionMode = kSelectionInactive;
    QHash<const MessageListItem *, MessageListItemPtr> m_selection;
    ks::chat::IMessagePtrList m_messagesToDelete;
    /// One deletion request at a time: the first is the one the service is answering.
    QList<DeleteRequest> m_deleteQueue;
    bool m_deleteInFlight = false;
    QList<QMetaObject::Connection> m_deleteConnections;
    // Last: wires the model's own signals to the modes once everything above exists.
    QMetaObject::Connection m_modesWiring = WireModes();
};

} // namespace Models
