#pragma once

#include "impl/conversationbase.h"

#include <QtCore/QSet>

namespace ks::chat::impl {

/// What the user does with a conversation: members, links and settings, sending (with
/// resend and cancel), editing, deleting, reactions, pins, polls, forwards, drafts, typing
/// and seen marks. Attachments are in the class above.
class ConversationActions : public ConversationBase
{
public:
    using ConversationBase::ConversationBase;

    // IConversation
    bool ApplyMemberAction(const QStringList &accounts, int action, const QString &value) override;
    void Leave() override;
    void Return() override;
    void Join() override;
    void Delete(bool forEverybody) override;
    void Discard() override;
    void Remove() override;
    void CreateJoinLink() override;
    void TakeOver() override;

    IMessagePtr SendMessage(const QString &text, const QList<MentionPayload> &mentions,
        const QList<TextAttribute> &attributes, const IMessagePtr &reply) override;
    IMessagePtr SendSms(const QString &text, const QString &number) override;
    IMessagePtr SendPoll(const QString &title, const QList<PollOption> &options) override;
    bool VotePoll(const SID &sid, int option) override;
    IMessagePtr SendVideoCall(const QString &link) override;
    bool SendReaction(const SID &sid, const QString &emoji, bool remove) override;
    bool ForwardMessages(const IMessagePtrList &messages) override;
    bool EditMessage(const IMessagePtr &message, const QString &text,
        const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes) override;
    bool DeleteMessages(const IMessagePtrList &messages, bool forEverybody) override;
    void RemoveLocalMessages(const IMessagePtrList &messages) override;
    bool PinMessage(const SID &sid, bool pin, bool notify) override;
    bool UnpinMessages(const QList<SID> &sids) override;
    IMessagePtr SetDraft(const QString &text, const SID &replySid,
        const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes,
        const QDateTime &time, const IMessagePtr &edited) override;
    void SetTyping(bool typing) override;
    void SetSeen(const IMessagePtr &message) override;

    void SetMute(bool mute) override;
    void SetMuteExtended(bool all, bool mentionsAndReplies) override;
    void SetPinned(bool pinned) override;
    void SetPinnedSortOrder(const QStringList &order) override;
    void SetShowHistoryToNewMembers(bool show) override;
    void SetTopic(const QString &topic) override;
    void SetDescription(const QString &description) override;
    void SetIsPublic(bool isPublic) override;
    void SetChannelType(int type) override;
    void RemoveAvatar() override;

    void CreateVcsLink() override;
    void InviteToVcs(const QString &token, const QString &accessKey) override;

    // MessageHost
    bool ResendMessage(Message &message) override;
    bool CancelSendMessage(Message &message) override;
    void MarkMessageSeen(Message &message) override;
    bool RequestMessageReactions(Message &message) override;

    /// Sends again what was written and not acknowledged (after a sign-in), with the
    /// store's copies of such messages that this object has not seen since a restart.
    void ResendPending(const QList<QJsonObject> &stored);

protected:
    /// An administrative change of the chat, applied from the service's answer.
    void Edit(const QString &method, const QJsonObject &params);
    QJsonObject NewOutgoing(int type, const QString &text) const;
    MessageRef StartSending(const QJsonObject &json, const QJsonObject &params);
    void Transmit(const MessageRef &message, const QJsonObject &params);
    /// Writes the message, then sends it; one the store cannot keep fails instead.
    void StoreThenTransmit(const MessageRef &message);
    /// Uploads the file and sends its message (a failed one again when extra names it).
    virtual bool SendFile(const QString &path, int type, const QJsonObject &extra,
        const QString &comment, const FileMessageMetadata &metadata) = 0;

private:
    struct InFlight
    {
        int count = 0; // requests not answered yet
        quint64 signIn = 0; // the sign-in of the last one
    };
    /// True when a message written earlier waits to go again: this one goes after it.
    bool WaitsBehindAnother(const QString &localId) const;
    /// Sends what waits (and what only an older sign-in's request carries) in the order
    /// it was written.
    void SendWaiting();
    /// Told whether a draft was written: a failure to keep one (tell) is said once until
    /// one is written again. Clearing a draft that cannot be written is not said.
    std::function<void(bool)> DraftStored(bool tell);

    bool m_typingSent = false;
    QHash<QString, InFlight> m_inFlight; // by local id
    QSet<QString> m_storing; // local ids written but not yet in the store
    QSet<QString> m_acknowledged; // keys acknowledged since the last sign-in's resend
    bool m_draftUnstored = false;
    mutable qint64 m_lastWrittenMs = 0;
};

} // namespace ks::chat::impl
