/*
 * Moves contacts from an XML file in the tmp subfolder of the data folder into the personal
 * address book. Import parses the whole file, checks the total against the limit and starts the
 * handover, whose finished signal removes the folder and reports success. Each outcome goes
 * through End, which emits finished at most once. When an import fails, the folder stays on disk.
 */
#include "libks/addressbook/ks1addressbookimporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>

#include "common/logger/logger.h"
#include "common/tools/sipid.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/personalimporthandover.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

const QString kFileName = QStringLiteral("{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml");

QString Attribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

// The earlier client wrote Windows paths; only the file name is kept.
QString FileNamePart(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator, so a bare name has cut -1 and is kept whole.
    // For C:\pics\a.png the last backslash is at 7 and mid(8) leaves a.png.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    // These two name a folder, not a file; the empty result makes ReadInfo set no avatar.
    return name == QLatin1String("..") || name == QLatin1String(".") ? QString() : name;
}

} // namespace

// The folder string must end in a separator, because FilePath and the avatar paths are built by
// plain concatenation.
KS1AddressBookImporter::KS1AddressBookImporter(
    const IAddressBookPtr &personal, const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_personal(personal)
    , m_folder(QDir::toNativeSeparators(dataFolder) + QDir::separator() + QStringLiteral("tmp") +
          QDir::separator())
    , m_handover(new PersonalImportHandover(personal, this))
{
    // The folder may go only now: until the handover is done, the contacts' avatar paths point
    // into it.
    connect(m_handover, &PersonalImportHandover::finished, this, [this] {
        RemoveImportFolder();
        End(true);
    });
}

KS1AddressBookImporter::~KS1AddressBookImporter() = default;

QString KS1AddressBookImporter::ImportFolder() const
{
    return m_folder;
}

QString KS1AddressBookImporter::FilePath() const
{
    return m_folder + kFileName;
}

bool KS1AddressBookImporter::Exists() const
{
    // A folder of the same name does not count.
    return QFileInfo(FilePath()).isFile();
}

PersonalImportHandover *KS1AddressBookImporter::Handover() const
{
    return m_handover;
}

QString KS1AddressBookImporter::ReadErrorText()
{
    return QCoreApplication::translate("ks::addressbook::KS1AddressBookImporter",
        "Ошибка при чтении файла локальной адресной книги.");
}

void KS1AddressBookImporter::End(bool imported)
{
    if (m_ended)
        return;
    // Set before the signal, so a slot that calls back into the importer cannot cause a second
    // one. It is not cleared again: one importer object reports one import.
    m_ended = true;
    emit finished(imported);
}

bool KS1AddressBookImporter::RemoveImportFolder()
{
    QDir folder(m_folder);
    // A missing folder is fine, and one that cannot be removed is only logged, so neither turns a
    // completed import into a failure.
    if (folder.exists() && !folder.removeRecursively())
        LOG_WARN() << "Import folder not removed: " << m_folder;
    return true;
}

void KS1AddressBookImporter::Import()
{
    IContactList contacts;
    if (!ReadContacts(contacts)) {
        // A damaged file is kept: removing it would lose every contact in it.
        emit errorNotice(ReadErrorText());
        return End(false);
    }
    // A well-formed file without contacts is a success with nothing to hand over. A file of zero
    // bytes does not get here, as the XML reader reports an error for it.
    if (contacts.isEmpty()) {
        RemoveImportFolder();
        return End(true);
    }
    // The importer holds the book weakly, so the book may have been destroyed by now.
    const IAddressBookPtr personal = m_personal.toStrongRef();
    if (!personal)
        return End(false);
    // All or nothing: a total equal to the limit passes, one more contact refuses the whole file
    // before anything is handed over.
    if (personal->GetContactsCount() + contacts.size() > kMaxPersonalContacts) {
        emit tooManyContacts();
        return End(false);
    }
    // When Start returns true, the end is reported through the connection made in the constructor.
    if (!m_handover->Start(contacts))
        End(false);
}

bool KS1AddressBookImporter::ReadContacts(IContactList &contacts) const
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARN() << "Cannot open " << FilePath() << ": " << file.errorString();
        return false;
    }
    return ReadContacts(file, contacts);
}

// The device must already be open for reading. The name of the root element is not checked.
bool KS1AddressBookImporter::ReadContacts(QIODevice &device, IContactList &contacts) const
{
    // The stream reader expands no external entity, so the file cannot pull in others.
    QXmlStreamReader xml(&device);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("contact")) {
                // Consumes the unknown element with its children, so the loop stays at the level
                // of the contacts.
                xml.skipCurrentElement();
                continue;
            }
            const IContactPtr contact = Contact::Create();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("info"))
                    ReadInfo(xml.attributes(), *contact);
                else if (xml.name() == QLatin1String("phone"))
                    ReadPhone(xml.attributes(), *contact);
                // Moves to the end tag of the child, which is needed for info and phone too.
                // Otherwise the next readNextStartElement would meet that end tag, return false
                // and end this contact before its remaining phones were read.
                xml.skipCurrentElement();
            }
            contacts.append(contact);
        }
    }
    // The loops above stop at the end of the root element or at an error. Reading on to the end
    // also catches bad content after the root.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError()) {
        LOG_WARN() << "Error reading " << FilePath() << ": " << xml.errorString();
        // Contacts read before the error are dropped, so a damaged file is never imported in part.
        contacts.clear();
        return false;
    }
    return true;
}

// Empty or absent attributes are skipped, leaving the contact's own defaults untouched.
void KS1AddressBookImporter::ReadInfo(const QXmlStreamAttributes &info, IContact &contact) const
{
    const QString email = Attribute(info, "email");
    if (!email.isEmpty()) {
        const IContactNumberPtr number = contact.CreateEMail();
        number->SetNumber(email);
        contact.AddEMail(number);
    }
    const QString company = Attribute(info, "company");
    if (!company.isEmpty())
        contact.SetCompany(company);
    QString name;
    for (const char *part : { "name0", "name1", "name2" }) {
        const QString value = Attribute(info, part);
        // An empty part adds no space either: Ann, nothing and Lee come out with a single space
        // between them.
        if (!value.isEmpty())
            name += value + QLatin1Char(' ');
    }
    if (!name.isEmpty())
        contact.SetName(name);
    const QString avatar = FileNamePart(Attribute(info, "avatar_path"));
    // The stored folder is replaced by the import folder, where the picture is expected beside the
    // XML file.
    if (!avatar.isEmpty())
        contact.SetAvatarPath(m_folder + avatar);
}

// The form of the value, not its type, decides where it goes: SIP id first, then phone number,
// else the note. A value that fits both patterns becomes a SIP id.
void KS1AddressBookImporter::ReadPhone(const QXmlStreamAttributes &phone, IContact &contact) const
{
    const QString value = Attribute(phone, "value");
    if (value.isEmpty())
        return;
    const QString typeText = Attribute(phone, "type");
    bool numeric = false;
    const int type = typeText.toInt(&numeric);
    // A type that is not a number counts as 0 and so falls into the last branch of both mappings
    // below.
    const int code = !numeric ? 0 : type;
    if (tools::sip::SipId::IDWithoutPortRegExp().exactMatch(value)) {
        const IContactNumberPtr number = contact.CreateSipId();
        number->SetNumber(value);
        contact.AddSipId(number);
    } else if (GetPlainPhoneNumberRegExp().exactMatch(value)) {
        const IContactNumberPtr number = contact.CreatePhoneNumber();
        number->SetNumber(value);
        // Without a type the number keeps the one it was created with. Codes 1, 2 and 3 of the
        // file become 0, 1 and 2, and the rest 10: type 2 is passed on as 1, type 7 as 10.
        if (!typeText.isEmpty())
            number->SetType(code == 1 ? 0 : code == 2 ? 1 : code == 3 ? 2 : 10);
        contact.AddPhoneNumber(number);
    } else {
        // Text that fits neither pattern is kept readable: with type 3 the note is "Mobile: " and
        // the value, without a type just the value.
        const QString prefix = typeText.isEmpty() ? QString()
            : code == 1                           ? QStringLiteral("Home: ")
            : code == 2                           ? QStringLiteral("Work: ")
            : code == 3                           ? QStringLiteral("Mobile: ")
                                                  : QStringLiteral("Other: ");
        contact.SetNote(prefix + value);
    }
}

} // namespace ks::addressbook
