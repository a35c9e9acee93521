#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"

namespace ks::addressbook {
class IAddressBook;
}

namespace ks::chat {
class ISession;
class IRecentCalls;
} // namespace ks::chat

namespace ks::settings {

/// Deletes, at the user's request, the message history, the call history and the personal
/// contacts, one job each at the same time. A request flag stays set while its job runs.
class LIBKS_EXPORT PersonalDataCleaner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool cleanMessages READ cleanMessages WRITE setCleanMessages NOTIFY changed)
    Q_PROPERTY(bool cleanCallLog READ cleanCallLog WRITE setCleanCallLog NOTIFY changed)
    Q_PROPERTY(bool cleanContacts READ cleanContacts WRITE setCleanContacts NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)

public:
    struct Services
    {
        /// Whether the chat service is signed in (the client tells the user when it is not).
        std::function<bool()> chatRegistered;
        std::function<QSharedPointer<ks::chat::ISession>()> session;
        std::function<QSharedPointer<ks::chat::IRecentCalls>()> recentCalls;
        /// The personal address book; may give null.
        std::function<ks::addressbook::IAddressBook *()> personalContacts;
    };

    explicit PersonalDataCleaner(Services services, QObject *parent = nullptr);
    ~PersonalDataCleaner() override;

    bool cleanMessages() const { return m_cleanMessages; }
    bool cleanCallLog() const { return m_cleanCallLog; }
    bool cleanContacts() const { return m_cleanContacts; }
    bool finished() const { return m_finished; }

    void setCleanMessages(bool on);
    void setCleanCallLog(bool on);
    void setCleanContacts(bool on);
    /// Starts the requested deletions; nothing happens while the chat service is down.
    Q_INVOKABLE void clean();

signals:
    void changed();

private slots:
    void OnCleanMessagesFinished();
    void OnCleanCallLogFinished();
    void OnCleanContactsFinished();

private:
    void updateFinished();

    Services m_services;
    bool m_cleanMessages = false;
    bool m_cleanCallLog = false;
    bool m_cleanContacts = false;
    bool m_finished = true;
};

} // namespace ks::settings
