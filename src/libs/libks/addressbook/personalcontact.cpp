/*
 * Presents a chat contact as an address book contact: reads fetch from the chat object and
 * convert, writes convert back and hand the value over. Number lists, title and colour are cached,
 * and Written drops those caches after a write, as the chat object's added and changed signals do.
 * SetChatContact makes the connections through which changes, ids and pictures reach listeners and
 * the holder. Without a chat object names, texts and number lists read as empty. Saving and
 * deleting are separate calls that no setter makes.
 */
#include "libks/addressbook/personalcontact.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>

#include "common/logger/logger.h"
#include "kschat/iavatar.h"
#include "kschat/icontact.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/personalavatarwrapper.h"
#include "libks/addressbook/personalemailnumber.h"
#include "libks/addressbook/personalphonenumber.h"
#include "libks/addressbook/sipcontactnumber.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Limits count QString's 16-bit units, and longer text is cut, not refused. The name limit applies
// to the first and the last name separately, and also to company and job title.
constexpr int kNameLimit = 50;
constexpr int kPhoneLimit = 50;
constexpr int kSipLimit = 255;
constexpr int kSiteLimit = 40;
constexpr int kNoteLimit = 1000;

using Kinds = QList<QPair<QString, NumberType>>;

// Pairs the kind text kept by the chat object with the number type used here. Each text and each
// type occurs once, so a lookup in either direction has a single answer. The list is built on the
// first call and then shared.
const Kinds &PhoneKinds()
{
    static const Kinds kinds { { QStringLiteral("mobile"), NumberType::Mobile },
        { QStringLiteral("home"), NumberType::Home }, { QStringLiteral("work"), NumberType::Work },
        { QStringLiteral("main"), NumberType::Main },
        { QStringLiteral("homefax"), NumberType::HomeFax },
        { QStringLiteral("workfax"), NumberType::WorkFax },
        { QStringLiteral("other"), NumberType::Other } };
    return kinds;
}

// Shorter than the phone list: an e-mail typed Mobile finds no entry here and is written as
// "work".
const Kinds &EMailKinds()
{
    static const Kinds kinds { { QStringLiteral("home"), NumberType::Home },
        { QStringLiteral("work"), NumberType::Work },
        { QStringLiteral("other"), NumberType::Other } };
    return kinds;
}

// The comparison is exact, so "Mobile" does not match "mobile". A text that is not in the list
// counts as Work: reading the kind "pager" gives Work, and writing that number back stores "work".
int TypeOf(const Kinds &kinds, const QString &kind)
{
    for (const auto &[text, type] : kinds) {
        if (text == kind)
            return int(type);
    }
    return int(NumberType::Work);
}

QString KindOf(const Kinds &kinds, int type)
{
    for (const auto &[text, known] : kinds) {
        if (int(known) == type)
            return text;
    }
    return QStringLiteral("work");
}

// Whether a contact holds enough to be stored.
bool HasData(const IContact &contact)
{
    // Note, site, birthday and picture do not count: a contact with only a note is not valid, one
    // with only a company is.
    return !contact.GetName().isEmpty() || !contact.GetPhoneNumbers().isEmpty() ||
        !contact.GetSipIds().isEmpty() || !contact.GetEMails().isEmpty() ||
        !contact.GetCompany().isEmpty() || !contact.GetDepartment().isEmpty() ||
        !contact.GetJobTitle().isEmpty();
}

// Returns true when the index must be refused, and logs it. With three entries, 0 to 2 pass while
// -1 and 3 are refused, so callers test this before they touch the list.
bool OutOfRange(int index, qsizetype count, const char *what)
{
    if (index >= 0 && index < count)
        return false;
    LOG_WARN() << QStringLiteral("Cannot remove %1: index = '%2' out of range")
                      .arg(QLatin1String(what))
                      .arg(index);
    return true;
}

} // namespace

// Goes through SetChatContact so that a contact given here is connected exactly like one given
// later. A null pointer equals the initial member, so that call returns at once and the contact
// starts without a chat object.
PersonalContact::PersonalContact(const QSharedPointer<chat::IContact> &chatContact, QObject *parent)
    : ContactBase(Edits::Kept, parent)
{
    SetChatContact(chatContact);
}

PersonalContact::~PersonalContact() = default;

IContactPtr PersonalContact::Create(const QSharedPointer<chat::IContact> &chatContact)
{
    return IContactPtr(new PersonalContact(chatContact));
}

QSharedPointer<chat::IContact> PersonalContact::GetChatContact() const
{
    return m_chatContact;
}

void PersonalContact::SetChatContact(const QSharedPointer<chat::IContact> &chatContact)
{
    if (chatContact == m_chatContact)
        return;
    // Removes all connections from the old chat object to this contact. It may live on through
    // other shared pointers, and its later signals would otherwise be taken for changes of the new
    // one.
    if (m_chatContact)
        m_chatContact->disconnect(this);
    m_chatContact = chatContact;
    // One connection per signal of the chat object: a book holds thousands of contacts, and
    // each connection costs memory. The caches go before anybody hears of the change.
    if (m_chatContact) {
        const chat::IContact *c = m_chatContact.data();
        connect(c, &chat::IContact::added, this, [this] {
            OnContactAdded();
            OnContactDataUpdated();
            emit contactDataUpdated();
            emit contactUpdated();
        });
        // Any change of the chat object also ends editing. The holder is called directly, after
        // the signals, which spares the book a connection for each member.
        connect(c, &chat::IContact::changed, this, [this] {
            OnContactDataUpdated();
            emit contactDataUpdated();
            emit contactUpdated();
            emit stopEditContact();
            if (auto *holder = Holder())
                holder->OnMemberEditStopped(*this);
        });
        connect(c, &chat::IContact::removed, this, &IContact::contactRemoved);
        connect(c, &chat::IContact::avatarChanged, this, &PersonalContact::OnChatAvatarChanged);
    }
    UpdateAvatar();
    OnContactDataUpdated();
    emit contactDataUpdated();
    emit contactUpdated();
}

// An empty list, an empty title and an invalid colour all mean "not read yet", so clearing is
// enough: the next getter fills its own cache again.
void PersonalContact::OnContactDataUpdated()
{
    m_phoneCache.clear();
    m_sipCache.clear();
    m_emailCache.clear();
    m_titleCache.clear();
    m_colorCache = QColor();
}

// One object holds a contact at a time. A second object gets false and changes nothing, while the
// current one may call again to replace the callback pointer.
bool PersonalContact::SetHolder(PersonalContactHolder *holder, QObject *object)
{
    if (m_holderObject && m_holderObject != object)
        return false;
    m_holder = holder;
    m_holderObject = object;
    return true;
}

bool PersonalContact::IsHeldBy(const QObject *object) const
{
    return object && m_holderObject == object;
}

// A blocked contact tells nobody, as its signals reach nobody.
PersonalContactHolder *PersonalContact::Holder() const
{
    return m_holderObject && !signalsBlocked() ? m_holder : nullptr;
}

// The argument is evaluated before the call, so in Written(m_chatContact->AddPhone(...)) the write
// comes first and the caches go afterwards. They go even when the write was refused, and the
// caller gets the chat object's answer unchanged.
bool PersonalContact::Written(bool accepted)
{
    // The chat object announces only what the service echoes: drop what was read before.
    OnContactDataUpdated();
    return accepted;
}

bool PersonalContact::ChatContactHasAvatar() const
{
    return m_chatContact && m_chatContact->GetAvatar(GetAvatarSize());
}

// Starts over for the current chat contact: the old wrapper is disconnected before it is released,
// as another owner could keep it alive and emitting. OnAvatarUpdated runs at the end in both
// cases, so losing a picture is announced as well as gaining one.
void PersonalContact::UpdateAvatar()
{
    if (m_avatarWrapper)
        m_avatarWrapper->disconnect(this);
    m_avatarWrapper.reset();
    if (ChatContactHasAvatar())
        MakeAvatarWrapper();
    OnAvatarUpdated();
}

// Most contacts have no picture: the wrapper (two objects and their connections) is made only
// for one that has, or when a picture is set.
void PersonalContact::MakeAvatarWrapper()
{
    m_avatarWrapper = QSharedPointer<PersonalAvatarWrapper>::create();
    m_avatarWrapper->SetAvatarColor(GetAvatarColor());
    m_avatarWrapper->SetChatContact(m_chatContact);
    // Connected last, because SetChatContact on the wrapper emits avatarUpdated itself.
    // UpdateAvatar and OnChatAvatarChanged call OnAvatarUpdated on their own once the wrapper
    // stands.
    connect(m_avatarWrapper.data(), &IAvatarWrapper::avatarUpdated, this,
        &PersonalContact::OnAvatarUpdated);
}

// A wrapper follows the picture itself; without one, a picture that appears makes it, and
// asking for it once starts its download, as the wrapper does.
void PersonalContact::OnChatAvatarChanged()
{
    if (m_avatarWrapper || !ChatContactHasAvatar())
        return;
    MakeAvatarWrapper();
    QImage image;
    m_avatarWrapper->GetAvatar(image);
    OnAvatarUpdated();
}

// The wrapper also reports every data change of the chat contact; only a new picture counts.
void PersonalContact::OnAvatarUpdated()
{
    // Compares with the path announced last. A picture arriving on disk turns the empty path into
    // a real one and is announced; a changed surname leaves the path alone and stays silent here.
    const QString path = GetAvatarPath();
    if (path == m_avatarPath)
        return;
    m_avatarPath = path;
    emit contactAvatarUpdated();
    emit contactUpdated();
}

// Runs when the chat object reports that it was added. Listeners and the holder get the id it has
// now, so that anything keyed by the id can follow, and stopCreateContact then ends the creation.
void PersonalContact::OnContactAdded()
{
    if (m_avatarWrapper)
        m_avatarWrapper->SetAvatarColor(GetAvatarColor());
    if (m_chatContact) {
        const QString id = m_chatContact->GetId();
        emit idChanged(id);
        if (auto *holder = Holder())
            holder->OnMemberIdChanged(*this, id);
    }
    emit stopCreateContact();
}

// Builds a plain Contact from the current values. It has no tie to the chat object, so editing the
// clone changes nothing here until it is assigned back.
IContactPtr PersonalContact::Clone() const
{
    auto *clone = new Contact;
    clone->SetId(GetId());
    clone->SetName(GetName());
    clone->SetJobTitle(GetJobTitle());
    clone->SetDepartment(GetDepartment());
    clone->SetCompany(GetCompany());
    clone->SetFavorite(IsFavorite());
    const auto copy = [this](const IContactNumberList &from,
                          IContactNumberPtr (PersonalContact::*create)() const, auto add) {
        for (const auto &source : from) {
            // Each number is created anew rather than passed along, because the source objects sit
            // in this contact's caches and would otherwise be shared with the clone.
            const IContactNumberPtr number = (this->*create)();
            number->SetType(source->GetType());
            number->SetNumber(source->GetNumber());
            add(number);
        }
    };
    copy(GetPhoneNumbers(), &PersonalContact::CreatePhoneNumber,
        [clone](const IContactNumberPtr &n) { clone->AddPhoneNumber(n); });
    copy(GetSipIds(), &PersonalContact::CreateSipId,
        [clone](const IContactNumberPtr &n) { clone->AddSipId(n); });
    copy(GetEMails(), &PersonalContact::CreateEMail,
        [clone](const IContactNumberPtr &n) { clone->AddEMail(n); });
    clone->SetBirthday(GetBirthday());
    clone->SetNote(GetNote());
    clone->SetSite(GetSite());
    clone->SetAvatarColor(GetAvatarColor());
    clone->SetAvatarPath(GetAvatarPath());
    return IContactPtr(clone);
}

int PersonalContact::GetType() const
{
    return Personal;
}

bool PersonalContact::IsEditable() const
{
    return GetType() == Personal;
}

bool PersonalContact::IsValid() const
{
    return HasData(*this);
}

bool PersonalContact::IsValid(const IContactPtr &contact) const
{
    return contact && HasData(*contact);
}

// Ignores the value and reports success. The id announced by this class comes from the chat
// object, in OnContactAdded.
bool PersonalContact::SetId(const QString &)
{
    return true;
}

// For display, where something must be shown: "?" stands in when nothing gives a title. Use
// HasDisplayTitle to tell that case from a real title.
QString PersonalContact::GetTitle() const
{
    const QString title = GetDisplayTitle();
    return title.isEmpty() ? QStringLiteral("?") : title;
}

bool PersonalContact::HasDisplayTitle() const
{
    return !GetDisplayTitle().isEmpty();
}

// Takes the first text found in a fixed order: name, first phone number, first SIP id, first
// e-mail, company, job title. A contact without a name but with phone "123" and a company is
// titled "123". An empty result is not remembered as such, so it is worked out again on each call.
QString PersonalContact::GetDisplayTitle() const
{
    if (!m_titleCache.isEmpty())
        return m_titleCache;
    QString title = GetName();
    for (const auto &list : { GetPhoneNumbers(), GetSipIds(), GetEMails() }) {
        if (title.isEmpty() && !list.isEmpty())
            title = list.constFirst()->GetNumber();
    }
    if (title.isEmpty())
        title = GetCompany();
    if (title.isEmpty())
        title = GetJobTitle();
    m_titleCache = title;
    return m_titleCache;
}

bool PersonalContact::SetName(const QString &name)
{
    // Also covers a blank name on a contact without a chat object: both sides are empty, so the
    // call succeeds with nothing to write.
    if (GetName() == name.trimmed())
        return true;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    QString first;
    qsizetype taken = 0;
    // The first name takes words while at least one is left for the last name: "Anna Maria Smith"
    // becomes "Anna Maria" and "Smith", and a single word goes wholly into the first name. A word
    // that would push the first name past 50 stops the loop and starts the last name. If the very
    // first word is longer than that, the first name stays empty.
    while (taken < words.size() && (first.isEmpty() || words.size() - taken >= 2)) {
        const QString candidate =
            first.isEmpty() ? words.at(taken) : first + QLatin1Char(' ') + words.at(taken);
        if (candidate.size() > kNameLimit)
            break;
        first = candidate;
        ++taken;
    }
    // Everything not taken goes into the last name, joined by single spaces and then cut to the
    // limit, so runs of blanks in the input are not kept.
    const QString second = words.mid(taken).join(QLatin1Char(' ')).left(kNameLimit);
    if (!m_chatContact)
        return false;
    m_chatContact->SetFirstName(first);
    m_chatContact->SetLastName(second);
    return Written(true);
}

QString PersonalContact::GetName() const
{
    if (!m_chatContact)
        return {};
    return (m_chatContact->GetFirstName().trimmed() + QLatin1Char(' ') +
        m_chatContact->GetLastName().trimmed())
        .trimmed();
}

// An unchanged path returns before anything is made or written. A contact without a picture has no
// wrapper, so one is made here to carry the new picture to the chat object.
bool PersonalContact::SetAvatarPath(const QString &path)
{
    if (path == GetAvatarPath())
        return true;
    if (!m_avatarWrapper)
        MakeAvatarWrapper();
    if (path.isEmpty())
        return m_avatarWrapper->RemoveAvatar();
    return m_avatarWrapper->SetAvatar(path);
}

// Only a picture on disk has a path: an editor copying it must find the file.
QString PersonalContact::GetAvatarPath() const
{
    return m_avatarWrapper && m_avatarWrapper->IsAvatarExist() ? m_avatarWrapper->GetAvatarPath()
                                                               : QString();
}

// Asking for the picture starts the download of one not yet on disk; until it is there the
// initials stand in, in this contact's own name and colour.
QImage PersonalContact::GetAvatar(bool) const
{
    QImage image;
    if (m_avatarWrapper)
        m_avatarWrapper->GetAvatar(image);
    if (m_avatarWrapper && m_avatarWrapper->IsAvatarExist())
        return image;
    // Uses GetName and not the title, so a contact without a name gets initials from an empty
    // string rather than from a phone number or company.
    return CreateInitialsAvatar(GetName(), GetAvatarColor());
}

bool PersonalContact::IsAvatarEmpty() const
{
    return !m_avatarWrapper || !m_avatarWrapper->IsAvatarExist();
}

bool PersonalContact::SetBirthday(const QDate &birthday)
{
    // Only a valid date can be skipped as unchanged; an invalid one is passed on each time.
    if (birthday == GetBirthday() && birthday.isValid())
        return true;
    if (!m_chatContact)
        return false;
    // Stored as midnight UTC and read back through date(), so the time part carries no meaning. No
    // cache holds the birthday, so Written is not needed.
    return m_chatContact->SetBirthday(QDateTime(birthday, QTime(0, 0), Qt::UTC));
}

QDate PersonalContact::GetBirthday() const
{
    return m_chatContact ? m_chatContact->GetBirthday().date() : QDate();
}

// Shared reader for the plain text fields; the getter is a pointer to a member function of the
// chat contact. The result is trimmed, which lets WriteText compare like with like.
QString PersonalContact::ReadText(QString (chat::IContact::*getter)() const) const
{
    return m_chatContact ? (m_chatContact.data()->*getter)().trimmed() : QString();
}

// Shared writer for the fields read by ReadText. Text equal to the stored one succeeds without a
// write, and so does blank text when there is no chat object; other text then fails. What is
// written is trimmed first and cut afterwards, so leading blanks use up none of the limit: a
// 1200-character note keeps its first 1000.
bool PersonalContact::WriteText(const QString &text, int limit,
    QString (chat::IContact::*getter)() const, bool (chat::IContact::*setter)(const QString &))
{
    const QString trimmed = text.trimmed();
    if (trimmed == ReadText(getter))
        return true;
    if (!m_chatContact)
        return false;
    return Written((m_chatContact.data()->*setter)(trimmed.left(limit)));
}

bool PersonalContact::SetJobTitle(const QString &jobTitle)
{
    return WriteText(
        jobTitle, kNameLimit, &chat::IContact::GetJobTitle, &chat::IContact::SetJobTitle);
}

QString PersonalContact::GetJobTitle() const
{
    return ReadText(&chat::IContact::GetJobTitle);
}

bool PersonalContact::SetCompany(const QString &company)
{
    return WriteText(company, kNameLimit, &chat::IContact::GetCompany, &chat::IContact::SetCompany);
}

QString PersonalContact::GetCompany() const
{
    return ReadText(&chat::IContact::GetCompany);
}

bool PersonalContact::SetSite(const QString &site)
{
    return WriteText(site, kSiteLimit, &chat::IContact::GetSite, &chat::IContact::SetSite);
}

QString PersonalContact::GetSite() const
{
    return ReadText(&chat::IContact::GetSite);
}

bool PersonalContact::SetNote(const QString &note)
{
    return WriteText(note, kNoteLimit, &chat::IContact::GetNote, &chat::IContact::SetNote);
}

QString PersonalContact::GetNote() const
{
    return ReadText(&chat::IContact::GetNote);
}

// Any value other than 0 counts as favourite. SetFavorite(true) on a contact whose value is 3
// therefore changes nothing and keeps the 3; SetFavoriteValue is the way to change the number
// itself.
bool PersonalContact::IsFavorite() const
{
    return GetFavoriteValue() != 0;
}

bool PersonalContact::SetFavorite(bool favorite)
{
    if (IsFavorite() == favorite)
        return true;
    // The value is written before anyone is told, so a listener or holder that asks IsFavorite
    // reads the chat object after the write. A call that changes nothing has already returned and
    // notifies nobody.
    SetFavoriteValue(favorite ? 1 : 0);
    emit contactFavoriteUpdated();
    if (auto *holder = Holder())
        holder->OnMemberFavoriteUpdated(*this);
    emit contactUpdated();
    return true;
}

int PersonalContact::GetFavoriteValue() const
{
    return m_chatContact ? m_chatContact->GetFavorite() : 0;
}

bool PersonalContact::SetFavoriteValue(int value)
{
    if (value == GetFavoriteValue())
        return true;
    return m_chatContact && m_chatContact->SetFavorite(value);
}

QColor PersonalContact::GetAvatarColor() const
{
    // Tested before the cache and never stored in it, so the contact goes back to its own colour
    // as soon as the chat object is no longer grey.
    if (m_chatContact && m_chatContact->IsGrey())
        return QColor(150, 150, 150, 128);
    if (!m_colorCache.isValid())
        m_colorCache =
            addressbook::GetAvatarColor(m_chatContact ? m_chatContact->GetId() : GetId());
    return m_colorCache;
}

// Ignores the colour and reports success, since the colour is derived from the id.
bool PersonalContact::SetAvatarColor(const QColor &)
{
    return true;
}

bool PersonalContact::SetDepartment(const QString &department)
{
    if (department == GetDepartment())
        return true;
    return m_chatContact && Written(m_chatContact->SetDepartment(department));
}

QString PersonalContact::GetDepartment() const
{
    return m_chatContact ? m_chatContact->GetDepartment() : QString();
}

int PersonalContact::GetStatus() const
{
    return NoPresence;
}

int PersonalContact::PhoneTypeOfKind(const QString &kind)
{
    return TypeOf(PhoneKinds(), kind);
}

QString PersonalContact::PhoneKindOfType(int type)
{
    return KindOf(PhoneKinds(), type);
}

int PersonalContact::EMailTypeOfKind(const QString &kind)
{
    return TypeOf(EMailKinds(), kind);
}

QString PersonalContact::EMailKindOfType(int type)
{
    return KindOf(EMailKinds(), type);
}

// Gives an empty number for the caller to fill and hand to AddPhoneNumber. That call copies only
// the kind and the text, so changing the object afterwards does not alter the stored number.
IContactNumberPtr PersonalContact::CreatePhoneNumber() const
{
    return PersonalPhoneNumber::Create({}, NumberType::Work);
}

bool PersonalContact::AddPhoneNumber(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null phone number pointer";
        return false;
    }
    // Without a chat object the && stops here: the result is false and the caches stay as they
    // are.
    return m_chatContact &&
        Written(m_chatContact->AddPhone({ PhoneKindOfType(number->GetType()),
            number->GetNumber().trimmed().left(kPhoneLimit) }));
}

bool PersonalContact::RemovePhoneNumber(int index)
{
    // The index counts entries of the chat object's list, which GetPhoneNumbers follows in the
    // same order. The pointer is tested first because the range check reads through it.
    if (!m_chatContact || OutOfRange(index, m_chatContact->GetPhones().size(), "phone number"))
        return false;
    return Written(m_chatContact->RemovePhoneAt(index));
}

bool PersonalContact::RemovePhoneNumber(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null phone number pointer";
        return false;
    }
    // Looks for the entry by value, so kind and text are built exactly as in AddPhoneNumber. A
    // 60-character number was stored as its first 50 and is found only if it is cut the same way
    // here.
    return m_chatContact &&
        Written(m_chatContact->RemovePhone({ PhoneKindOfType(number->GetType()),
            number->GetNumber().trimmed().left(kPhoneLimit) }));
}

IContactNumberList PersonalContact::GetPhoneNumbers() const
{
    // An empty cache means "not read yet", so a contact without phones asks the chat object each
    // time. The cached number objects themselves are handed out: a caller that edits one changes
    // what later readers see, until the cache is dropped, but not the chat object.
    if (m_phoneCache.isEmpty() && m_chatContact) {
        for (const auto &entry : m_chatContact->GetPhones()) {
            const IContactNumberPtr number = CreatePhoneNumber();
            number->SetType(PhoneTypeOfKind(entry.kind));
            number->SetNumber(entry.value.trimmed());
            m_phoneCache.append(number);
        }
    }
    return m_phoneCache;
}

void PersonalContact::ClearPhoneNumbers()
{
    if (m_chatContact)
        Written((m_chatContact->ClearPhones(), true));
}

IContactNumberPtr PersonalContact::CreateSipId() const
{
    return SipContactNumber::Create({});
}

bool PersonalContact::AddSipId(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null sip id pointer";
        return false;
    }
    // SIP ids have no kind: only the text is stored, and the number's type is left out.
    // RemoveSipId cuts at the same limit so that its text matches.
    return m_chatContact &&
        Written(m_chatContact->AddSipId(number->GetNumber().trimmed().left(kSipLimit)));
}

bool PersonalContact::RemoveSipId(int index)
{
    if (!m_chatContact || OutOfRange(index, m_chatContact->GetSipIds().size(), "sip id"))
        return false;
    return Written(m_chatContact->RemoveSipIdAt(index));
}

bool PersonalContact::RemoveSipId(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null sip id pointer";
        return false;
    }
    return m_chatContact &&
        Written(m_chatContact->RemoveSipId(number->GetNumber().trimmed().left(kSipLimit)));
}

IContactNumberList PersonalContact::GetSipIds() const
{
    if (m_sipCache.isEmpty() && m_chatContact) {
        for (const auto &sip : m_chatContact->GetSipIds()) {
            const IContactNumberPtr number = CreateSipId();
            number->SetNumber(sip.trimmed());
            m_sipCache.append(number);
        }
    }
    return m_sipCache;
}

void PersonalContact::ClearSipIds()
{
    if (m_chatContact)
        Written((m_chatContact->ClearSipIds(), true));
}

IContactNumberPtr PersonalContact::CreateEMail() const
{
    return PersonalEMailNumber::Create({}, NumberType::Work);
}

bool PersonalContact::AddEMail(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null email pointer";
        return false;
    }
    // Unlike phones and SIP ids, the address is trimmed but not cut. RemoveEMail builds the same
    // pair of kind and text to find it again.
    return m_chatContact &&
        Written(m_chatContact->AddEmail(
            { EMailKindOfType(number->GetType()), number->GetNumber().trimmed() }));
}

bool PersonalContact::RemoveEMail(int index)
{
    if (!m_chatContact || OutOfRange(index, m_chatContact->GetEmails().size(), "email"))
        return false;
    return Written(m_chatContact->RemoveEmailAt(index));
}

bool PersonalContact::RemoveEMail(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null email pointer";
        return false;
    }
    return m_chatContact &&
        Written(m_chatContact->RemoveEmail(
            { EMailKindOfType(number->GetType()), number->GetNumber().trimmed() }));
}

IContactNumberList PersonalContact::GetEMails() const
{
    if (m_emailCache.isEmpty() && m_chatContact) {
        for (const auto &entry : m_chatContact->GetEmails()) {
            const IContactNumberPtr number = CreateEMail();
            number->SetType(EMailTypeOfKind(entry.kind));
            number->SetNumber(entry.value.trimmed());
            m_emailCache.append(number);
        }
    }
    return m_emailCache;
}

void PersonalContact::ClearEMails()
{
    if (m_chatContact)
        Written((m_chatContact->ClearEmails(), true));
}

bool PersonalContact::operator==(const IContact &other) const
{
    if (&other == this)
        return true;
    // The picture by its path: comparing images would download a picture not yet on disk.
    return GetAvatarPath() == other.GetAvatarPath() && HasSameDetails(other) &&
        AreNumberTextsEqual(GetEMails(), other.GetEMails());
}

// Writes the other contact's details into this chat object through the ordinary setters. Assigning
// to itself must return early: the lists are cleared before the other side is read, so its own
// numbers would be lost.
IContact &PersonalContact::operator=(const IContact &other)
{
    if (&other == this)
        return *this;
    {
        // Holds back this contact's signals while it is half filled. Holder() returns null
        // meanwhile, so SetFavorite does not call the book either.
        const QSignalBlocker blocker(this);
        // A contact without a name passes on its title: one with only the phone "123" is stored
        // under the name "123".
        SetName(other.GetName().isEmpty() ? other.GetTitle() : other.GetName());
        SetJobTitle(other.GetJobTitle());
        SetDepartment(other.GetDepartment());
        SetCompany(other.GetCompany());
        SetFavorite(other.IsFavorite());
        const auto refill = [](const IContactNumberList &from, auto create, auto add) {
            for (const auto &source : from) {
                const IContactNumberPtr number = create();
                number->SetType(source->GetType());
                number->SetNumber(source->GetNumber());
                add(number);
            }
        };
        ClearPhoneNumbers();
        refill(
            other.GetPhoneNumbers(), [this] { return CreatePhoneNumber(); },
            [this](const IContactNumberPtr &n) { AddPhoneNumber(n); });
        ClearSipIds();
        refill(
            other.GetSipIds(), [this] { return CreateSipId(); },
            [this](const IContactNumberPtr &n) { AddSipId(n); });
        ClearEMails();
        refill(
            other.GetEMails(), [this] { return CreateEMail(); },
            [this](const IContactNumberPtr &n) { AddEMail(n); });
        SetBirthday(other.GetBirthday());
        SetNote(other.GetNote());
        SetSite(other.GetSite());
        SetAvatarPath(other.GetAvatarPath());
        OnContactDataUpdated();
    }
    // Sent after the inner block has ended, when the blocker no longer holds signals back. Inside
    // the block they would be lost.
    emit contactAvatarUpdated();
    emit contactDataUpdated();
    emit contactUpdated();
    return *this;
}

// Neither the setters nor assignment call this, so whoever edits a contact calls it once after the
// last change.
void PersonalContact::Save()
{
    if (m_chatContact)
        m_chatContact->Save();
}

// Asks the chat object to delete itself and emits nothing here; contactRemoved follows when that
// object emits removed.
void PersonalContact::Remove()
{
    if (m_chatContact)
        m_chatContact->Delete();
}

} // namespace ks::addressbook
