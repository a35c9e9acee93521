#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook {

/// Moves imported contacts into the personal book and then their avatars: the service stores
/// the contacts first, and only a stored contact can take an avatar. The files an import
/// came from must stay until `finished`.
class LIBKS_EXPORT PersonalImportHandover : public QObject
{
    Q_OBJECT

public:
    /// How long an avatar upload that never reports may hold the files back.
    static constexpr int kUploadGiveUpMs = 5 * 60 * 1000;

    explicit PersonalImportHandover(const IAddressBookPtr &personal, QObject *parent = nullptr);
    ~PersonalImportHandover() override;

    /// Hands the contacts to the personal book; false when it refused them.
    bool Start(const IContactList &contacts);
    void SetUploadGiveUp(int milliseconds);

signals:
    /// The service stored every contact handed over.
    void stored();
    /// The avatar uploads ended (or were given up): the source files may go.
    void finished();

private:
    void OnContactsStored(const IContactList &sources, const IContactList &members);
    void OnAvatarUpdated(const QObject *member);
    void Finish();

    QWeakPointer<IAddressBook> m_personal;
    IContactList m_sent;
    QSet<const QObject *> m_uploading;
    QTimer m_giveUp;
    bool m_finished = false;
};

} // namespace ks::addressbook
