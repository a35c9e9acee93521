#pragma once

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/addressbook/icontact.h"
#include "libks/gui/history/iconversationsmanager.h"
#include "libks/libks_export.h"

namespace ks::app {
class ILoginService;
}

namespace ks::addressbook {
class IAddressBook;
}

namespace ks::gui::history {

class BaseConversationsChangesWatcher;
class HistoryContextManager;

/// What the conversations manager reaches outside the chat. An empty member counts as "no":
/// no chat (every checked action stops), no address book, no notices, no events.
struct LIBKS_EXPORT ConversationsEnvironment
{
    /// The chat can be used; when not, it has told the user itself.
    std::function<bool()> checkChatAvailable;
    std::function<void(const QString &text)> showError;
    /// An analytics event (category, action) with a value, or -1 for none.
    std::function<void(const QString &category, const QString &action, qint64 value)> track;
    /// The full address book the contact contexts follow.
    std::function<ks::addressbook::IAddressBook *()> addressBook;
    /// Asks the user for one file to send; empty when cancelled.
    std::function<QString()> chooseFile;
    /// Selects the file in the system's file manager; false when that failed.
    std::function<bool(const QString &path)> showFile;
    /// SMS (and so fax) can be sent to the number.
    std::function<bool(const QString &number)> isSmsAvailable;
};

/// The controller through which the chat interface acts on the chat: it sends every kind of
/// message, acts on messages and conversations, and turns requests such as "open the chat
/// with this account" into selection signals for the chat page. It also hands the
/// conversation watcher the chat session while the chat is signed in. Derived controllers
/// supply the watcher. GUI thread only.
class LIBKS_EXPORT BaseConversationsManager : public QObject, public IConversationsManager
{
    Q_OBJECT

public:
    /// The largest file SelectFilesToSend accepts by default (2 GiB).
    static constexpr qint64 kDefaultFileLimit = qint64(2147483648LL);

    /// login may be null: nothing is followed and no session is handed out.
    BaseConversationsManager(ks::app::ILoginService *login, ConversationsEnvironment environment);
    ~BaseConversationsManager() override;

    /// Made on first use over the environment's address book; null without one.
    virtual HistoryContextManager *GetContextManager();
    /// The conversations of the contact's phone numbers, SIP ids and further numbers, in that
    /// order: for each number, the first conversation with the same number.
    virtual ks::chat::IConversationPtrList FindConversationsByContactNumbers(
        const ks::addressbook::IContactPtr &contact);
    virtual QSharedPointer<BaseConversationsChangesWatcher> GetChangesWatcher() = 0;

    /// Asks for a file until one fits (not empty, at most limit bytes, the default when 0);
    /// empty when the user cancels.
    QString SelectFilesToSend(qint64 limit = 0);

    // IConversationsManager
    ks::addressbook::IContactNumberList GetHistoryNumbers(
        const ks::addressbook::IContactPtr &contact) const override;

signals:
    void goToDate(QDate date);
    void goToSearchResult(ks::chat::IMessagePtr message, QString filter);
    void showConversation(ks::chat::IConversationPtr conversation);
    void selectConversation(ks::chat::IConversationPtr conversation, bool force);
    void selectContact(ks::addressbook::contact::IAddressBookContactContextPtr contact);
    void selectSmsContact(ks::addressbook::contact::IAddressBookContactContextPtr contact);
    void selectMessage(ks::chat::IMessagePtr message);
    void activateApp();
    void openTab();
    void scrollToTopConversation();
    void scrollToMessagesBottom();
    void forwardRecord(QString sid);
    void makeCall(QString number, bool video);
    void makeCall(QStringList numbers, bool video);
    /// The fax page should open for the conversation and number.
    void sendFaxRequested(ks::chat::IConversationPtr conversation, QString number);

public slots:
    virtual void Init();
    virtual void Clear();
    virtual void Show(ks::chat::IConversationPtr conversation);
    virtual void Activate(ks::chat::IConversationPtr conversation, ks::chat::IMessagePtr message);
    void Activate(const ks::addressbook::IContactNumberPtr &number) override;
    void RemoveHistory(const ks::addressbook::IContactPtr &contact) override;
    virtual void RemoveAndExitConversation(ks::chat::IConversationPtr conversation);
    virtual void LeaveConversation(ks::chat::IConversationPtr conversation);
    virtual void ReturnToConversation(ks::chat::IConversationPtr conversation);
    virtual void RemoveConversation(ks::chat::IConversationPtr conversation,
        ks::addressbook::contact::IAddressBookContactContextPtr contact = {});
    virtual void SendChatMessage(ks::addressbook::contact::IAddressBookContactContextPtr contact);
    void SendChatMessage(const QString &account) override;
    virtual void ResendMessage(ks::chat::IMessagePtr message);
    virtual void CancelSendMessage(ks::chat::IMessagePtr message);
    virtual void SendSms(ks::addressbook::contact::IAddressBookContactContextPtr contact);
    void SendSms(const QString &number, const QString &account = QString()) override;
    virtual void SendFax(ks::addressbook::contact::IAddressBookContactContextPtr contact);
    void SendFax(const QString &number, const QString &account = QString()) override;
    virtual void SendMessage(ks::chat::IConversationPtr conversation, QString text,
        QString number = QString(), ks::chat::IMessagePtr reply = {},
        QList<ks::chat::MentionPayload> mentions = {},
        QList<ks::chat::TextAttribute> text_attributes = {});
    virtual void ForwardMessages(
        ks::chat::IConversationPtr conversation, ks::chat::IMessagePtrList messages);
    virtual void SendFile(ks::chat::IConversationPtr conversation);
    virtual void SendFiles(ks::chat::IConversationPtr conversation, QList<QUrl> urls, QString text);
    virtual void SendFiles(ks::chat::IConversationPtr conversation, QList<QUrl> urls,
        ks::chat::FileMessageMetadata metadata);
    virtual void SendVoice(ks::chat::IConversationPtr conversation, QString filename, int duration);
    virtual void SendVideoCall(ks::chat::IConversationPtr conversation, QString link);
    virtual void SendPoll(ks::chat::IConversationPtr conversation, QString title,
        QList<ks::chat::PollOption> options);
    virtual void VotePoll(ks::chat::IConversationPtr conversation, ks::chat::SID sid, int option);
    virtual void SendReaction(
        ks::chat::IConversationPtr conversation, ks::chat::SID sid, QString emoji, bool remove);
    virtual void RequestReactionDetails(ks::chat::IMessagePtr message);
    virtual void PinMessage(
        ks::chat::IConversationPtr conversation, ks::chat::SID sid, bool pin, bool notify);
    virtual void UnpinMessages(ks::chat::IConversationPtr conversation, QList<ks::chat::SID> sids);
    virtual void ViewAllMessages();
    virtual void SetSeen(ks::chat::IMessagePtr message);
    virtual void ShowFile(ks::chat::IMessagePtr message);
    void SetMute(const ks::chat::IConversationPtr &conversation, bool mute) override;
    virtual void SetMuteExtended(
        ks::chat::IConversationPtr conversation, bool all, bool mentionsAndReplies);
    void CreateVcsLinkForConversation(const ks::chat::IConversationPtr &conversation) override;
    virtual void SetPinned(ks::chat::IConversationPtr conversation, bool pinned);
    virtual void SetPinnedSortOrder(ks::chat::IConversationPtr conversation, QStringList sortOrder);
    virtual void JoinPublicConversation(ks::chat::IConversationPtr conversation);
    void ForwardRecord(ks::chat::IMessagePtr callMessage);
    /// Sends the call's downloaded record into the one-to-one chat of the account, where no
    /// chat page offers the forwarding itself.
    void ForwardRecord(ks::chat::IMessagePtr callMessage, QString account);

protected slots:
    virtual void SyncAndActivateConversation(ks::chat::IConversationPtr conversation);
    virtual void ApplyRemoveConversation(ks::chat::IConversationPtr conversation);
    virtual void ApplyLeaveConversation(ks::chat::IConversationPtr conversation);
    virtual void ApplyReturnToConversation(ks::chat::IConversationPtr conversation);
    virtual void ReselectConversation(ks::chat::IConversationPtr conversation);
    virtual void SelectConversation(ks::chat::IConversationPtr conversation, bool force = false);
    virtual void SelectMessage(ks::chat::IMessagePtr message, QString selText);
    virtual void GoToDate(QDate date, ks::chat::IConversationPtr conversation);
    virtual void OnRegistered();
    virtual void OnAuthorized();
    virtual void OnUnregistered();

protected:
    ks::chat::ISessionPtr Session() const;
    bool IsInitialized() const { return m_initialized; }
    const ConversationsEnvironment &Environment() const { return m_environment; }

private:
    struct Target
    {
        ks::chat::IConversationPtr conversation;
        ks::addressbook::contact::IAddressBookContactContextPtr number;
    };

    bool CheckChat() const;
    void ShowError(const char *text) const;
    void Track(const QString &category, const QString &action, qint64 value = -1) const;
    void Scroll();
    /// The conversation for an SMS or a fax to the number (and the account, when given).
    Target ResolveTarget(const QString &number, const QString &account);
    ks::chat::IConversationPtr FindNumberConversation(
        const ks::addressbook::IContactNumberPtr &number);
    /// The conversations by the match key of their number, each context looked up once.
    QHash<QString, ks::chat::IConversationPtr> ConversationsByNumber();

    QPointer<ks::app::ILoginService> m_login;
    ConversationsEnvironment m_environment;
    std::unique_ptr<HistoryContextManager> m_contextManager;
    bool m_initialized = false;
    int m_privateMessages = 0;
};

} // namespace ks::gui::history
