/*
 * Runs an import in two steps: Start hands the contacts to the personal book, and the book's
 * contactsStored for that same list starts the avatar uploads. Each accepted upload is tracked in
 * m_uploading by its member's address. The set running empty or the timer running out ends the
 * work through Finish, which emits finished only once.
 */
#include "libks/addressbook/personalimporthandover.h"

#include <QtCore/QFileInfo>

#include "common/logger/logger.h"
#include "libks/addressbook/personaladdressbook.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

PersonalImportHandover::PersonalImportHandover(const IAddressBookPtr &personal, QObject *parent)
    : QObject(parent)
    , m_personal(personal)
{
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(kUploadGiveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        LOG_WARN() << "Imported avatars: " << m_uploading.size()
                   << " uploads did not report; their files are released";
        Finish();
    });
}

PersonalImportHandover::~PersonalImportHandover() = default;

void PersonalImportHandover::SetUploadGiveUp(int milliseconds)
{
    m_giveUp.setInterval(milliseconds);
}

bool PersonalImportHandover::Start(const IContactList &contacts)
{
    // The strong reference keeps the book alive for the whole call; a book already gone gives null
    // here and ends in a refusal.
    const IAddressBookPtr personal = m_personal.toStrongRef();
    auto *book = qobject_cast<PersonalAddressBook *>(personal.data());
    if (!book || contacts.isEmpty())
        return false;
    connect(book, &PersonalAddressBook::contactsStored, this,
        &PersonalImportHandover::OnContactsStored, Qt::UniqueConnection);
    IContactList sent;
    if (!book->AddContacts(contacts, sent))
        return false;
    m_sent = sent;
    return true;
}

void PersonalImportHandover::OnContactsStored(
    const IContactList &sources, const IContactList &members)
{
    // A report for another list is not ours. m_sent stays empty until the book accepts a list, so
    // the connection left by a refused Start does nothing.
    if (m_sent.isEmpty() || sources != m_sent)
        return;
    if (auto *book = sender())
        book->disconnect(this);
    emit stored();
    for (qsizetype i = 0; i < sources.size() && i < members.size(); ++i) {
        const QString avatar = sources.at(i)->GetAvatarPath();
        const IContactPtr &member = members.at(i);
        if (!member || avatar.isEmpty() || !QFileInfo(avatar).isFile())
            continue;
        // Told its member: sender() would walk every connection made here, one per upload.
        const QObject *uploading = member.data();
        connect(member.data(), &IContact::contactAvatarUpdated, this,
            [this, uploading] { OnAvatarUpdated(uploading); });
        // A member dropped before its upload reported counts as done.
        connect(member.data(), &QObject::destroyed, this,
            [this, uploading] { OnAvatarUpdated(uploading); });
        if (member->SetAvatarPath(avatar))
            m_uploading.insert(member.data());
        else
            member->disconnect(this);
    }
    // With no upload to wait for, stored and finished come out of the same call.
    if (m_uploading.isEmpty())
        Finish();
    else
        m_giveUp.start();
}

void PersonalImportHandover::OnAvatarUpdated(const QObject *member)
{
    // The address is only a key and is never dereferenced, as the member may already be destroyed;
    // a second report for it ends here.
    if (!m_uploading.remove(member))
        return;
    if (m_uploading.isEmpty())
        Finish();
}

void PersonalImportHandover::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_giveUp.stop();
    // Late reports of given-up uploads find nothing to remove.
    m_uploading.clear();
    emit finished();
}

} // namespace ks::addressbook
