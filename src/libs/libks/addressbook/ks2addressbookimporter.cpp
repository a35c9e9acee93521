#include "libks/addressbook/ks2addressbookimporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "common/shell/fileremover.h"
#include "common/tools/converter.h"
#include "libks/addressbook/ks2addressbookreader.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/personalimporthandover.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

KS2AddressBookImporter::KS2AddressBookImporter(const IAddressBookPtr &personal,
    const QString &storePath, const QString &contactsFolder, const QString &sipId,
    std::function<bool()> chatAvailable, QObject *parent)
    : QObject(parent)
    , m_personal(personal)
    , m_staging(new KS2AddressBook(storePath, contactsFolder))
    , m_keyText(sipId)
    , m_chatAvailable(std::move(chatAvailable))
    , m_handover(new PersonalImportHandover(personal, this))
{
    connect(m_handover, &PersonalImportHandover::stored, this, [this] {
        // The contacts are on the service: a later sign-in must not import them again.
        if (!QFile::remove(m_staging->StorePath()))
            LOG_WARN() << "Imported address book not removed: " << m_staging->StorePath();
    });
    connect(
        m_handover, &PersonalImportHandover::finished, this, &KS2AddressBookImporter::ClearFiles);
}

KS2AddressBookImporter::~KS2AddressBookImporter() = default;

QString KS2AddressBookImporter::ContactsFolder(const QString &cacheFolder, const QString &sipId)
{
    const QString user = sipId.isEmpty() ? QStringLiteral("{719F532D-B61F-4056-B854-BD09616DDBDF}")
                                         : tools::string::converter::ToUuidForm(sipId, 8);
    return QDir::toNativeSeparators(cacheFolder + QLatin1Char('/') + user) + QDir::separator() +
        QStringLiteral("contacts");
}

QString KS2AddressBookImporter::StorePath(const QString &contactsFolder)
{
    return contactsFolder + QDir::separator() + QStringLiteral("AddressBook");
}

KS2AddressBookPtr KS2AddressBookImporter::StagingBook() const
{
    return m_staging;
}

PersonalImportHandover *KS2AddressBookImporter::Handover() const
{
    return m_handover;
}

QString KS2AddressBookImporter::ReadErrorText()
{
    return QCoreApplication::translate("ks::addressbook::KS2AddressBookImporter",
        "Ошибка при чтении файла локальной адресной книги.");
}

void KS2AddressBookImporter::Import()
{
    auto *reader = new KS2AddressBookReader(m_staging, m_keyText, this);
    if (!reader->Exist()) {
        reader->deleteLater();
        End(false);
        return;
    }
    connect(reader, &KS2AddressBookReader::readingFinished, this,
        &KS2AddressBookImporter::OnReadingFinished);
    connect(reader, &KS2AddressBookReader::readingFinished, reader, &QObject::deleteLater);
    connect(reader, &KS2AddressBookReader::readingError, this, [this] { m_damaged = true; });
    connect(reader, &KS2AddressBookReader::contactsRead, m_staging.data(),
        [book = m_staging.data()](const IContactList &contacts) {
            IContactList added;
            book->AddContacts(contacts, added);
        });
    if (!reader->Read()) {
        emit errorNotice(ReadErrorText());
        reader->deleteLater();
        End(false);
    }
}

void KS2AddressBookImporter::OnReadingFinished()
{
    QTimer::singleShot(kImportDelayMs, this, &KS2AddressBookImporter::ImportContacts);
}

void KS2AddressBookImporter::ImportContacts()
{
    const IAddressBookPtr personal = m_personal.toStrongRef();
    if (!personal)
        return End(false);
    if (m_damaged) {
        // What was read before the damage is not the whole book: importing it and removing
        // the store would lose the rest.
        LOG_WARN() << "Damaged address book left in place: " << m_staging->StorePath();
        emit errorNotice(ReadErrorText());
        return End(false);
    }
    if (m_chatAvailable && !m_chatAvailable())
        return End(false);
    const int count = m_staging->GetContactsCount();
    if (count == 0)
        return End(false);
    if (personal->GetContactsCount() + count > kMaxPersonalContacts) {
        emit tooManyContacts();
        return End(false);
    }
    if (!m_handover->Start(m_staging->GetContacts()))
        End(false);
}

void KS2AddressBookImporter::ClearFiles()
{
    auto *remover = new common::FileRemover(this);
    if (QFile::exists(m_staging->StorePath()))
        remover->AddFile(m_staging->StorePath());
    for (const auto &contact : m_staging->GetContacts()) {
        const QString avatar = contact->GetAvatarPath();
        if (!avatar.isEmpty() && QFile::exists(avatar))
            remover->AddFile(avatar);
    }
    connect(remover, &common::FileRemover::succesed, this, [this] { End(true); });
    connect(remover, &common::FileRemover::failed, this, [this](int, const QString &text) {
        LOG_WARN() << "Imported avatars not all removed: " << text;
        End(true);
    });
    if (!remover->Remove())
        End(true);
}

void KS2AddressBookImporter::End(bool imported)
{
    if (m_ended)
        return;
    m_ended = true;
    emit finished(imported);
}

} // namespace ks::addressbook
