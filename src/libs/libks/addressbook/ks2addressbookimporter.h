#pragma once

#include <QtCore/QObject>

#include <functional>

#include "libks/addressbook/ks2addressbook.h"

namespace ks::addressbook {

class PersonalImportHandover;

/// Moves the contacts of the earlier client's store into the personal book once. The store
/// is removed only after the service stored every contact, and its avatar files only after
/// their uploads ended; a damaged store is refused whole and left in place.
class LIBKS_EXPORT KS2AddressBookImporter : public QObject
{
    Q_OBJECT

public:
    /// Time between the end of reading and the hand-over.
    static constexpr int kImportDelayMs = 1000;

    /// `chatAvailable` answers whether the chat service can take the contacts now (it shows
    /// its own notice when not).
    KS2AddressBookImporter(const IAddressBookPtr &personal, const QString &storePath,
        const QString &contactsFolder, const QString &sipId, std::function<bool()> chatAvailable,
        QObject *parent = nullptr);
    ~KS2AddressBookImporter() override;

    /// The earlier client's folder of the user's store inside the cache folder.
    static QString ContactsFolder(const QString &cacheFolder, const QString &sipId);
    static QString StorePath(const QString &contactsFolder);

    KS2AddressBookPtr StagingBook() const;
    PersonalImportHandover *Handover() const;
    /// The error text shown for a store that cannot be read.
    static QString ReadErrorText();

public slots:
    void Import();

signals:
    void errorNotice(const QString &text);
    /// The store would take the personal book past its limit; nothing was imported.
    void tooManyContacts();
    /// The run ended: `imported` when the contacts were stored and the files removed.
    void finished(bool imported);

private:
    void OnReadingFinished();
    void ImportContacts();
    void ClearFiles();
    void End(bool imported);

    QWeakPointer<IAddressBook> m_personal;
    KS2AddressBookPtr m_staging;
    QString m_keyText;
    std::function<bool()> m_chatAvailable;
    PersonalImportHandover *m_handover;
    bool m_damaged = false;
    bool m_ended = false;
};

} // namespace ks::addressbook
