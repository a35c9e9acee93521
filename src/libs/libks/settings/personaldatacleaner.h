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
/// contacts, one job each at the same time. A request flag stays set while its job runs, and
/// after it when the job failed (the service refused or was not reached): `failed` says so.
class LIBKS_EXPORT PersonalDataCleaner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool cleanMessages READ cleanMessages WRITE setCleanMessages NOTIFY changed)
    Q_PROPERTY(bool cleanCallLog READ cleanCallLog WRITE setCleanCallLog NOTIFY changed)
    Q_PROPERTY(bool cleanContacts READ cleanContacts WRITE setCleanContacts NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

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
    /// The last cleaning left something undone, or could not start (the chat service down).
    bool failed() const { return m_failed; }

    void setCleanMessages(bool on);
    void setCleanCallLog(bool on);
    void setCleanContacts(bool on);
    /// Starts the requested deletions; nothing happens while the chat service is down, and
    /// `failed` is then set.
    Q_INVOKABLE void clean();

signals:
    void changed();

private slots:
    void OnCleanMessagesFinished(bool cleaned);
    void OnCleanCallLogFinished(bool cleaned);
    void OnCleanContactsFinished(bool cleaned);

private:
    /// One job ended: its flag is cleared when it did its work, kept when it failed.
    void jobFinished(bool &flag, bool cleaned);

    Services m_services;
    bool m_cleanMessages = false;
    bool m_cleanCallLog = false;
    bool m_cleanContacts = false;
    bool m_finished = true;
    bool m_failed = false;
    int m_running = 0;
};

} // namespace ks::settings
