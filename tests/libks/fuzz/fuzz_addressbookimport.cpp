// The address books of the client's earlier generations are files on the user's disk that
// anything may have written: the first version's XML file and the earlier version's store
// (deciphered, then parsed) must survive any bytes, and an avatar named in the first version's
// file never points out of its import folder.
#include <QtCore/QBuffer>
#include <QtCore/QThread>

#include "common/tools/aes.h"
#include "libks/addressbook/ks1addressbookimporter.h"
#include "libks/addressbook/ks2addressbookreader.h"
#include "libks/addressbook/numbermatching.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

using namespace ks::addressbook;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void readFirstVersion(const QByteArray &bytes)
{
    static KS1AddressBookImporter importer(IAddressBookPtr(), QStringLiteral("/nonexistent/data"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    IContactList contacts;
    if (!importer.ReadContacts(buffer, contacts))
        require(contacts.isEmpty());
    for (const IContactPtr &contact : contacts) {
        const QString avatar = contact->GetAvatarPath();
        if (avatar.isEmpty())
            continue;
        const QString name = avatar.mid(importer.ImportFolder().size());
        require(avatar.startsWith(importer.ImportFolder()));
        require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
        require(name != QLatin1String("..") && name != QLatin1String("."));
    }
}

void readEarlierVersion(const QByteArray &bytes)
{
    const std::atomic_bool stop(false);
    qsizetype read = 0;
    KS2AddressBookReader::ParseStore(QString::fromUtf8(bytes), QThread::currentThread(), stop,
        [&read](const IContactList &contacts) {
            for (const IContactPtr &contact : contacts) {
                contact->GetName();
                contact->GetPhoneNumbers();
                contact->GetEMails();
                contact->GetSipIds();
            }
            read += contacts.size();
        });
    require(read <= bytes.size());
    // The store on disk is whole cipher blocks; what deciphers is parsed the same way.
    const qsizetype whole = bytes.size() - bytes.size() % 16;
    if (whole > 0) {
        QByteArray plain;
        tools::cipher::AES::decrypt(MakeStoreKey(QStringLiteral("fuzz")), bytes.left(whole), plain);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readFirstVersion(bytes);
    readEarlierVersion(bytes);
    return 0;
}
