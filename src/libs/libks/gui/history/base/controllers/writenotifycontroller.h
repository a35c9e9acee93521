#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// Who is typing in a conversation, for the chat list's entry.
class LIBKS_EXPORT IWriteNotifyController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IWriteNotifyController() override;

    virtual void SetConversation(ks::chat::IConversationPtr conversation) = 0;

signals:
    /// The display names of the typing members, in account order.
    void typingUpdated(QStringList members);

public slots:
    virtual void Clear() = 0;
};

/// Follows one conversation's typing members and names them through the lookup given.
class LIBKS_EXPORT BaseWriteNotifyController : public IWriteNotifyController
{
    Q_OBJECT

public:
    /// The display name of an account; empty skips the account. An empty lookup names
    /// nobody.
    using NameLookup = std::function<QString(const QString &account)>;

    explicit BaseWriteNotifyController(NameLookup names, QObject *parent = nullptr);
    ~BaseWriteNotifyController() override;

    void SetConversation(ks::chat::IConversationPtr conversation) override;

public slots:
    void Clear() override;

private slots:
    void OnTypingChanged();
    void Update();

private:
    void Rebuild(const QStringList &accounts);

    NameLookup m_names;
    ks::chat::IConversationPtr m_conversation;
    // Account -> display name, ordered by account.
    QMap<QString, QString> m_typing;
};

} // namespace ks::gui::history
