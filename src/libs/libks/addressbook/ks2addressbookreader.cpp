#include "libks/addressbook/ks2addressbookreader.h"

#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QXmlStreamReader>

#include "common/logger/logger.h"
#include "common/tools/aes.h"
#include "libks/addressbook/ks2addressbook.h"
#include "libks/addressbook/ks2personalcontact.h"
#include "libks/addressbook/numbermatching.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Batches are large at first, so that a store of ordinary size arrives in one.
constexpr int kFirstBatch = 100000;
constexpr int kLaterBatch = 1000;
constexpr int kCipherBlock = 16;

int NumberTypeFromText(const QString &word)
{
    // The earlier client's "fax" is the work fax.
    static const QHash<QString, NumberType> types { { QStringLiteral("home"), NumberType::Home },
        { QStringLiteral("work"), NumberType::Work },
        { QStringLiteral("mobile"), NumberType::Mobile },
        { QStringLiteral("main"), NumberType::Main },
        { QStringLiteral("homefax"), NumberType::HomeFax },
        { QStringLiteral("fax"), NumberType::WorkFax },
        { QStringLiteral("other"), NumberType::Other } };
    return int(types.value(word, NumberType::Work));
}

void LogCannotLoad(const char *function, const QString &path)
{
    LOG_WARN() << function << " Error: Cannot load address book " << path;
}

using AddNumber = bool (IContact::*)(const IContactNumberPtr &);
using MakeNumber = IContactNumberPtr (IContact::*)() const;

void AddItem(IContact &contact, MakeNumber make, AddNumber add, int type, const QString &value)
{
    const IContactNumberPtr number = (contact.*make)();
    if (type >= 0)
        number->SetType(type);
    number->SetNumber(value);
    (contact.*add)(number);
}

// One list element: its items until the first end tag, as the earlier client wrote them.
void ReadList(QXmlStreamReader &xml, IContact &contact, QLatin1String item)
{
    xml.readNext();
    while (!xml.isEndElement() && !xml.hasError() && !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == item) {
            const auto attributes = xml.attributes();
            if (item == QLatin1String("Phone")) {
                AddItem(contact, &IContact::CreatePhoneNumber, &IContact::AddPhoneNumber,
                    NumberTypeFromText(attributes.value(QLatin1String("type")).toString()),
                    attributes.value(QLatin1String("number")).toString());
                xml.skipCurrentElement();
            } else if (item == QLatin1String("EMail")) {
                const int type =
                    NumberTypeFromText(attributes.value(QLatin1String("type")).toString());
                AddItem(contact, &IContact::CreateEMail, &IContact::AddEMail, type,
                    xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else if (item == QLatin1String("SIP")) {
                AddItem(contact, &IContact::CreateSipId, &IContact::AddSipId, -1,
                    xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else {
                AddItem(contact, &IContact::CreatePhoneNumber, &IContact::AddPhoneNumber,
                    int(NumberType::Other),
                    QStringLiteral("skype: ") +
                        xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
        }
        xml.readNext();
    }
}

void ReadField(QXmlStreamReader &xml, IContact &contact)
{
    const auto name = xml.name();
    const auto text = [&xml] {
        return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    };
    if (name == QLatin1String("AvatarColor")) {
        const QColor color(text());
        if (color.isValid())
            contact.SetAvatarColor(color);
    } else if (name == QLatin1String("Selected")) {
        contact.SetFavorite(text().toInt() != 0);
    } else if (name == QLatin1String("FullName")) {
        contact.SetName(text());
    } else if (name == QLatin1String("JobTitle")) {
        contact.SetJobTitle(text());
    } else if (name == QLatin1String("Avatar")) {
        contact.SetAvatarPath(text());
    } else if (name == QLatin1String("Birthday")) {
        contact.SetBirthday(QDate::fromString(text(), QStringLiteral("yyyy'-'MM'-'dd")));
    } else if (name == QLatin1String("Company")) {
        contact.SetCompany(text());
    } else if (name == QLatin1String("Web")) {
        contact.SetSite(text());
    } else if (name == QLatin1String("Notes")) {
        contact.SetNote(text());
    } else if (name == QLatin1String("PhoneNumbers")) {
        ReadList(xml, contact, QLatin1String("Phone"));
    } else if (name == QLatin1String("SIPs")) {
        ReadList(xml, contact, QLatin1String("SIP"));
    } else if (name == QLatin1String("Skypes")) {
        ReadList(xml, contact, QLatin1String("Skype"));
    } else if (name == QLatin1String("EMails")) {
        ReadList(xml, contact, QLatin1String("EMail"));
    }
}

// The children of one "Contact" until the first end tag: an unknown element ends the
// contact at its own end tag, as the earlier client's reader did.
IContactPtr ReadContact(QXmlStreamReader &xml, QThread *home)
{
    auto *contact = new KS2PersonalContact;
    // Made on the worker, used on the reader's thread once handed over.
    contact->moveToThread(home);
    IContactPtr shared(contact);
    contact->SetId(xml.attributes().value(QLatin1String("id")).toString());
    xml.readNext();
    while (!xml.isEndElement() && !xml.hasError() && !xml.atEnd()) {
        if (xml.isStartElement())
            ReadField(xml, *contact);
        xml.readNext();
    }
    return shared;
}

} // namespace

KS2AddressBookReader::KS2AddressBookReader(
    const QSharedPointer<KS2AddressBook> &book, const QString &keyText, QObject *parent)
    : QObject(parent)
    , m_storePath(book ? book->StorePath() : QString())
    , m_keyText(keyText)
    , m_home(thread())
    , m_stop(std::make_shared<std::atomic_bool>(false))
{
    qRegisterMetaType<IContactList>();
    if (book) {
        connect(
            book.data(), &QObject::destroyed, this, &QObject::deleteLater, Qt::QueuedConnection);
    }
}

KS2AddressBookReader::~KS2AddressBookReader()
{
    Clear(true);
}

bool KS2AddressBookReader::Exist() const
{
    QFile file(m_storePath);
    // No store yet is the first start, not a fault.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        LogCannotLoad(Q_FUNC_INFO, m_storePath);
        return false;
    }
    return file.size() > 0;
}

bool KS2AddressBookReader::Read()
{
    if (m_worker)
        return false;
    QFile file(m_storePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LogCannotLoad(Q_FUNC_INFO, m_storePath);
        return false;
    }
    const QByteArray cipher = file.readAll();
    if (cipher.isEmpty() || cipher.size() % kCipherBlock != 0) {
        LOG_WARN() << Q_FUNC_INFO << " Error: Address book " << m_storePath
                   << " is not a whole cipher text";
        return false;
    }
    QByteArray plain;
    tools::cipher::AES::decrypt(MakeStoreKey(m_keyText), cipher, plain);
    qsizetype end = plain.size();
    while (end > 0 && plain.at(end - 1) == '\0')
        --end;
    m_storeText = QString::fromUtf8(plain.constData(), end);
    m_stop->store(false);
    m_worker = QThread::create([this] { ReadData(); });
    m_worker->setParent(this);
    connect(m_worker, &QThread::finished, this, &KS2AddressBookReader::readingFinished,
        Qt::QueuedConnection);
    m_worker->start(QThread::InheritPriority);
    return true;
}

bool KS2AddressBookReader::ParseStore(const QString &text, QThread *home,
    const std::atomic_bool &stop, const std::function<void(const IContactList &)> &batchRead,
    QString *error)
{
    QXmlStreamReader xml(text);
    IContactList batch;
    int threshold = kFirstBatch;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Contact"))
            continue;
        const IContactPtr contact = ReadContact(xml, home);
        if (stop.load())
            return true;
        batch.append(contact);
        if (batch.size() > threshold) {
            batchRead(batch);
            batch.clear();
            threshold = kLaterBatch;
        }
    }
    batchRead(batch);
    if (xml.hasError() && error)
        *error = xml.errorString();
    return !xml.hasError();
}

void KS2AddressBookReader::ReadData()
{
    QString error;
    const bool whole = ParseStore(
        m_storeText, m_home, *m_stop,
        [this](const IContactList &contacts) { emit contactsRead(contacts); }, &error);
    if (m_stop->load()) {
        LOG_DEBUG() << "AddressBookReader thread quit.";
        return;
    }
    if (!whole) {
        LOG_WARN() << "Error reading " << m_storePath << ": " << error;
        emit readingError();
    } else {
        LOG_DEBUG() << "Finish reading " << m_storePath;
    }
    LOG_DEBUG() << "AddressBookReader thread quit.";
}

void KS2AddressBookReader::Clear(bool force)
{
    if (force)
        m_stop->store(true);
    if (m_worker && m_worker->isRunning()) {
        LOG_DEBUG() << "Waiting AddressBookReader thread finished...";
        m_worker->wait();
        LOG_DEBUG() << "AddressBookReader thread finished.";
    }
}

} // namespace ks::addressbook
