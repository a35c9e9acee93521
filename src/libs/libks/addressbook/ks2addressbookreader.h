#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <functional>
#include <memory>

#include "libks/addressbook/icontact.h"

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

namespace ks::addressbook {

class KS2AddressBook;

/// Reads the earlier client's enciphered store of personal contacts once: deciphers it on the
/// calling thread and parses it on a worker thread of its own, handing the contacts back in
/// batches through queued signals.
class LIBKS_EXPORT KS2AddressBookReader : public QObject
{
    Q_OBJECT

public:
    /// Reads the store file of the staging book with the key made from the SIP identity.
    KS2AddressBookReader(const QSharedPointer<KS2AddressBook> &book, const QString &keyText,
        QObject *parent = nullptr);
    ~KS2AddressBookReader() override;

    /// The store file can be read and is not empty.
    bool Exist() const;
    /// Deciphers the store and starts parsing it; false when the file cannot be read or is not
    /// a whole cipher text.
    bool Read();

    /// Parses a deciphered store, handing its contacts (made for `home`) to `batchRead` in
    /// batches; stops after the contact being read once `stop` is set, without the last batch.
    /// False, with the parser's message in `error`, when the text is damaged.
    static bool ParseStore(const QString &text, QThread *home, const std::atomic_bool &stop,
        const std::function<void(const IContactList &)> &batchRead, QString *error = nullptr);

signals:
    /// The store is damaged (or the key is wrong); sent after the contacts read before it.
    void readingError();
    /// After the last batch, on the reader's own thread.
    void readingFinished();
    void contactsRead(const ks::addressbook::IContactList &contacts);

private:
    void ReadData();
    void Clear(bool force);

    QString m_storePath;
    QString m_storeText;
    QString m_keyText;
    QPointer<QThread> m_worker;
    QThread *m_home;
    std::shared_ptr<std::atomic_bool> m_stop;
};

} // namespace ks::addressbook
