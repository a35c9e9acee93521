#include "libks/addressbook/numbermatching.h"

#include <QtCore/QHash>
#include <QtCore/QMultiMap>
#include <QtCore5Compat/QRegExp>

#include "common/tools/aes.h"
#include "common/tools/sipid.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/login/login.h"

namespace ks::addressbook {

using contact::IAddressBookContactContextPtr;
using tools::sip::SipId;

namespace {

// The chat profile's feature that lets the user send SMS and faxes.
constexpr int kSmsFeature = 8;

QString KeyOf(
    int kind, const QString &sipForm, const QString &displayForm, const QString &plainForm)
{
    switch (kind) {
    case ServiceSip:
    case Sip:
        return sipForm;
    case Phone:
        return displayForm;
    case Skype:
        return plainForm.toLower();
    default:
        return {};
    }
}

// The service's own domain or a subdomain of it; a lookalike such as "evilkavro.net" or
// "kavro.net.example" is foreign, as the number contexts judge it.
bool IsServiceDomain(const QString &domain)
{
    const QString host = domain.section(QLatin1Char(':'), 0, 0);
    const QString service = SipId::ProviderDomain();
    if (host.compare(service, Qt::CaseInsensitive) == 0)
        return true;
    return host.size() > service.size() && host.endsWith(service, Qt::CaseInsensitive) &&
        host.at(host.size() - service.size() - 1) == QLatin1Char('.');
}

bool KindOf(const QString &text, int kind)
{
    QString user;
    QString domain;
    ParseSipAddress(text, user, domain);
    return DetectNumberKind(user, domain) == kind;
}

// Every context under its key, its display form and, for an eleven-digit number starting
// with 7, the same number starting with 8 (the Russian trunk prefix people also store).
QMultiMap<QString, IAddressBookContactContextPtr> IndexContexts(const ContextList &contexts)
{
    QMultiMap<QString, IAddressBookContactContextPtr> index;
    for (const auto &context : contexts) {
        if (!context)
            continue;
        const QString key = GetContextMatchKey(context);
        index.insert(key, context);
        const QString display = context->DisplayString();
        if (display != key)
            index.insert(display, context);
        if (context->NumberType() == Phone && key.size() == 11 && key.startsWith(QLatin1Char('7')))
            index.insert(QLatin1Char('8') + key.mid(1), context);
    }
    return index;
}

enum class Lines {
    None, // ordinary numbers only
    OfPhones, // the line numbers of the phone-number kind too
    OfEveryKind,
};

// Calls found(context, contact, number) for each number of each contact that a context holds.
template<typename Found>
void ScanContacts(const QMultiMap<QString, IAddressBookContactContextPtr> &index,
    const IContactList &contacts, Found found, Lines lines)
{
    if (index.isEmpty())
        return;
    for (const auto &contact : contacts) {
        if (!contact)
            continue;
        // The user's own profile is found only by its service addresses.
        const int lastKind = contact->GetType() == Profile ? ServiceSip : Skype;
        for (int kind = ServiceSip; kind <= lastKind; ++kind) {
            const bool withLines =
                lines == Lines::OfEveryKind || (lines == Lines::OfPhones && kind == Phone);
            for (const auto &number : GetContactNumbersOfKind(contact, kind, withLines)) {
                const QString key = GetNumberMatchKey(number);
                for (auto it = index.constFind(key); it != index.cend() && it.key() == key; ++it) {
                    if (it.value()->NumberType() == number->GetNumberKind())
                        found(it.value(), contact, number);
                }
            }
        }
    }
}

// A unique owner of a line beats an ordinary holder of the number; two owners of one line
// cancel each other out and the ordinary holder applies.
QMap<IAddressBookContactContextPtr, IContactPtr> MatchWithLines(
    const ContextList &contexts, const IContactList &contacts, Lines lines)
{
    struct Candidates
    {
        IContactPtr ordinary;
        IContactPtr line;
        bool lineAmbiguous = false;
    };
    QHash<IAddressBookContactContextPtr, Candidates> candidates;
    ScanContacts(
        IndexContexts(contexts), contacts,
        [&candidates](const IAddressBookContactContextPtr &context, const IContactPtr &contact,
            const IContactNumberPtr &number) {
            Candidates &found = candidates[context];
            if (!number->IsExtraNumber()) {
                if (!found.ordinary)
                    found.ordinary = contact;
            } else if (!found.line) {
                found.line = contact;
            } else if (found.line != contact) {
                found.lineAmbiguous = true;
            }
        },
        lines);
    QMap<IAddressBookContactContextPtr, IContactPtr> matches;
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        const IContactPtr chosen = it->line && !it->lineAmbiguous ? it->line : it->ordinary;
        if (chosen)
            matches.insert(it.key(), chosen);
    }
    return matches;
}

bool HasNumber(const IContactNumberList &numbers, const QString &text)
{
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [&text](const IContactNumberPtr &number) { return number && number->GetNumber() == text; });
}

} // namespace

void ParseSipAddress(const QString &text, QString &user, QString &domain)
{
    QString name;
    QString suffix;
    QString host;
    if (SipId::ParseURIEx(text, user, host, name, suffix)) {
        if (host.isEmpty() && !suffix.isEmpty())
            user += suffix;
        domain = host;
    } else {
        user = text.trimmed();
        domain.clear();
    }
}

int DetectNumberKind(const QString &user, const QString &domain)
{
    if (domain.compare(QLatin1String("skype"), Qt::CaseInsensitive) == 0 ||
        domain.compare(SipId::SkypeDomain(), Qt::CaseInsensitive) == 0)
        return Skype;
    if (IsServiceDomain(domain))
        return domain.compare(SipId::ProviderExternalDomain(), Qt::CaseInsensitive) == 0
            ? Phone
            : ServiceSip;
    static const QRegExp phone(
        QStringLiteral("^((fmc:){0,1}[-0-9*#,+()\\s]*)$"), Qt::CaseInsensitive);
    if (phone.exactMatch(user))
        return domain.isEmpty() ? Phone : Sip;
    return Sip;
}

void SplitPhoneNumber(const QString &text, QString &digits, QString &postDial)
{
    const auto at = text.indexOf(QLatin1Char('@'));
    const auto comma = text.indexOf(QLatin1Char(','));
    const auto headEnd = (at >= 0 && comma >= at) ? at : comma;
    const QString head = headEnd < 0 ? text : text.left(headEnd);
    digits.clear();
    for (const QChar c : head) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    postDial.clear();
    if (comma < 0)
        return;
    const QString tail = at >= comma ? text.mid(comma, at - comma) : text.mid(comma);
    for (const QChar c : tail) {
        const QChar l = c.toLower();
        if ((l >= QLatin1Char('0') && l <= QLatin1Char('9')) ||
            (l >= QLatin1Char('a') && l <= QLatin1Char('z')) || l == QLatin1Char('*') ||
            l == QLatin1Char('#'))
            postDial += c;
    }
}

QString FormatNumber(const QString &user, const QString &domain)
{
    const int kind = DetectNumberKind(user, domain);
    if (kind != Phone) {
        return domain.isEmpty() ? user.trimmed()
                                : user.trimmed() + QLatin1Char('@') + domain.trimmed().toLower();
    }
    QString digits;
    QString postDial;
    SplitPhoneNumber(user, digits, postDial);
    return postDial.isEmpty() ? digits : digits + QLatin1Char(',') + postDial;
}

QString NormalizeNumber(const QString &text)
{
    QString user;
    QString domain;
    ParseSipAddress(text, user, domain);
    const QString canonical = FormatNumber(user, domain);
    if (DetectNumberKind(user, domain) != Phone)
        return canonical;
    QString digits;
    QString postDial;
    SplitPhoneNumber(canonical, digits, postDial);
    return digits;
}

int NumberKindToNumberType(int kind)
{
    switch (kind) {
    case Phone:
        return 0;
    case Sip:
        return 8;
    case Skype:
        return 9;
    default:
        return 10;
    }
}

bool IsPhoneNumber(const QString &text)
{
    return KindOf(text, Phone);
}

bool IsSipAddress(const QString &text)
{
    return KindOf(text, Sip);
}

bool IsExternalSipAddress(const QString &text)
{
    QString user;
    QString domain;
    ParseSipAddress(text, user, domain);
    return DetectNumberKind(user, domain) == Sip && !user.isEmpty() && !domain.isEmpty();
}

bool IsInternalNumber(const QString &text)
{
    QString user;
    QString domain;
    ParseSipAddress(text, user, domain);
    if (DetectNumberKind(user, domain) != Phone)
        return false;
    QString digits;
    QString postDial;
    SplitPhoneNumber(FormatNumber(user, domain), digits, postDial);
    return digits.size() < 6;
}

bool IsExternalNumber(const QString &text)
{
    return IsPhoneNumber(text) && !IsInternalNumber(text);
}

bool IsExternalNumber(const IContactNumberPtr &number)
{
    return number && IsExternalNumber(number->GetNumber());
}

bool HasExternalNumber(const IContactPtr &contact)
{
    if (!contact)
        return false;
    const auto numbers = contact->GetPhoneNumbers() + contact->GetExtraNumbers();
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [](const IContactNumberPtr &number) { return IsExternalNumber(number); });
}

static int KindOfNormalisedUser(const QString &address)
{
    QString user;
    QString domain;
    ParseSipAddress(address, user, domain);
    return DetectNumberKind(FormatNumber(user, domain).section(QLatin1Char('@'), 0, 0), domain);
}

bool IsPhoneNumberKind(const QString &address)
{
    return KindOfNormalisedUser(address) == Phone;
}

bool IsForeignSipKind(const QString &address)
{
    return KindOfNormalisedUser(address) == Sip;
}

QString GetContextMatchKey(const IAddressBookContactContextPtr &context)
{
    if (!context)
        return {};
    return KeyOf(
        context->NumberType(), context->Address(), context->DisplayString(), context->DialString());
}

QString GetNumberMatchKey(const IContactNumberPtr &number)
{
    if (!number)
        return {};
    return KeyOf(number->GetNumberKind(), number->GetFullNumber(), number->GetDisplayNumber(),
        number->GetCallNumber());
}

bool IsSameNumber(const IAddressBookContactContextPtr &context, const IContactNumberPtr &number)
{
    return GetContextMatchKey(context) == GetNumberMatchKey(number);
}

IContactNumberList GetContactNumbersOfKind(const IContactPtr &contact, int kind, bool includeLines)
{
    IContactNumberList result;
    if (!contact)
        return result;
    IContactNumberList numbers =
        contact->GetPhoneNumbers() + contact->GetSipIds() + contact->GetExtraNumbers();
    if (const IContactNumberPtr address = contact->GetAccountContactNumber())
        numbers.append(address);
    for (const auto &number : std::as_const(numbers)) {
        if (number && number->GetNumberKind() == kind && (includeLines || !number->IsExtraNumber()))
            result.append(number);
    }
    return result;
}

IContactNumberList FindContactNumbers(
    const IContactPtr &contact, const IAddressBookContactContextPtr &context, bool includeLines)
{
    IContactNumberList result;
    if (!context)
        return result;
    const QString key = GetContextMatchKey(context);
    for (const auto &number :
        GetContactNumbersOfKind(contact, context->NumberType(), includeLines)) {
        if (GetNumberMatchKey(number) == key)
            result.append(number);
    }
    return result;
}

QMap<IAddressBookContactContextPtr, IContactPtr> MatchContexts(
    const ContextList &contexts, const IContactList &contacts)
{
    return MatchWithLines(contexts, contacts, Lines::OfPhones);
}

QMap<IAddressBookContactContextPtr, IContactList> MatchContextsAll(
    const ContextList &contexts, const IContactList &contacts)
{
    QMap<IAddressBookContactContextPtr, IContactList> matches;
    ScanContacts(
        IndexContexts(contexts), contacts,
        [&matches](const IAddressBookContactContextPtr &context, const IContactPtr &contact,
            const IContactNumberPtr &) {
            IContactList &found = matches[context];
            if (!found.contains(contact))
                found.append(contact);
        },
        Lines::OfPhones);
    return matches;
}

QMap<IAddressBookContactContextPtr, IContactPtr> MatchHistoryContacts(
    const ContextList &contexts, const IContactList &contacts)
{
    return MatchWithLines(contexts, contacts, Lines::OfEveryKind);
}

IContactPtr MatchContext(const IAddressBookContactContextPtr &context, const IContactList &contacts)
{
    return MatchContexts({ context }, contacts).value(context);
}

IContactList FindContactsByNumber(const QStringList &numbers, AddressBookManager *manager)
{
    IContactList result;
    if (!manager)
        return result;
    const IContactPtr profile = manager->GetProfileContact();
    for (const QString &text : numbers) {
        const IAddressBookContactContextPtr context = manager->FindContact(text);
        if (!context)
            continue;
        if (const IContactPtr contact = context->GetContact()) {
            result.append(contact);
            continue;
        }
        const QString bare = text.startsWith(QLatin1String("sip:")) ? text.mid(4) : text;
        if (profile &&
            HasNumber(
                profile->GetPhoneNumbers() + profile->GetSipIds() + profile->GetExtraNumbers(),
                bare)) {
            result.append(profile);
            continue;
        }
        QString user;
        QString domain;
        ParseSipAddress(text, user, domain);
        const int kind = DetectNumberKind(user, domain);
        const IContactPtr unknown = Contact::Create();
        const IContactNumberPtr number = CreateContactNumber(text, NumberKindToNumberType(kind));
        if (kind == Sip)
            unknown->AddSipId(number);
        else
            unknown->AddPhoneNumber(number);
        result.append(unknown);
    }
    return result;
}

bool IsSmsAvailable(const QString &text, const ks::login::Login *login)
{
    if (!IsExternalNumber(text) || !login ||
        !login->HasAccessRight(ks::login::AccessRight::FaxCreation))
        return false;
    const chat::ISessionPtr session = login->GetChatSession();
    const chat::IProfilePtr profile = session ? session->GetProfile() : chat::IProfilePtr();
    return profile && profile->HasFeature(kSmsFeature);
}

namespace contact {

bool IsExternalContext(const IAddressBookContactContextPtr &context)
{
    if (!context)
        return false;
    if (const IContactPtr contact = context->GetContact())
        return HasExternalNumber(contact);
    return IsExternalNumber(context->DisplayString());
}

bool HasChatId(const IAddressBookContactContextPtr &context)
{
    if (!context)
        return false;
    switch (context->NumberType()) {
    case Phone:
    case Sip:
        return true;
    case ServiceSip: {
        const IContactPtr contact = context->GetContact();
        return contact && !contact->GetInternalNumber().isEmpty();
    }
    default:
        return false;
    }
}

} // namespace contact

QString MakeStoreKey(const QString &user)
{
    QByteArray u = user.toUtf8();
    if (u.isEmpty())
        u = QByteArrayLiteral("unknown");
    QByteArray k = tools::cipher::AES::GetParameters().keyMixing.toLatin1().left(32);
    while (k.size() < 32)
        k.append('0');
    for (int i = 0; i < 32; ++i)
        k[i] = char(k.at(i) ^ u.at(i % u.size()));
    return QString::fromLatin1(k.toBase64().left(32));
}

} // namespace ks::addressbook
