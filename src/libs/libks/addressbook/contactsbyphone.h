#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "libks/libks_export.h"
#include "vpbx/addressbook/icontact.h"

namespace ks::chat {
class ISession;
}

namespace ks::addressbook {

/// Asks the chat service for directory contacts that own phone numbers, at most 100 numbers
/// a request; each answer sends the next batch.
class LIBKS_EXPORT ContactsByPhone : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBatchSize = 100;

    explicit ContactsByPhone(
        const QSharedPointer<ks::chat::ISession> &session, QObject *parent = nullptr);
    ~ContactsByPhone() override;

    void Find(const QStringList &numbers, const QString &callId);
    QStringList PendingNumbers() const;

signals:
    void getContactsByPhones(const ks::vpbx::PhoneContactsMap &map);
    /// Numbers that were never asked for because the session was offline.
    void numbersDropped(const QStringList &numbers);

public slots:
    void OnResponse(const QJsonObject &object);

private:
    void SendNext(const QString &callId);
    void Search(const QStringList &numbers, const QString &callId);

    QSharedPointer<ks::chat::ISession> m_session;
    QStringList m_pendingNumbers;
};

} // namespace ks::addressbook
