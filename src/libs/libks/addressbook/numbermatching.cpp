#include "libks/addressbook/numbermatching.h"

#include <QtCore/QHash>
#include <QtCore/QMultiMap>
#include <QtCore5Compat/QRegExp>

#include "common/tools/aes.h"
#include "common/tools/sipid.h"

namespace ks::addressbook {

using contact::IAddressBookContactContextPtr;
using tools::sip::SipId;

namespace {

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

// Calls found(context, contact, number) for each number of each contact that a context holds.
template<typename Found>
void ScanContacts(const QMultiMap<QString, IAddressBookContactContextPtr> &index,
    const IContactList &contacts, Found found, bool withExtra = false)
{
    if (index.isEmpty())
        return;
    for (const auto &contact : contacts) {
        if (!contact)
            continue;
        const int lastKind = contact->GetType() == Profile ? ServiceSip : Skype;
        for (int kind = ServiceSip; kind <= lastKind; ++kind) {
            IContactNumberList numbers = GetContactNumbersOfKind(contact, kind);
            if (withExtra) {
                for (const auto &extra : contact->GetExtraNumbers()) {
                    if (extra && extra->GetNumberKind() == kind)
                        numbers.append(extra);
                }
            }
            for (const auto &number : std::as_const(numbers)) {
                const QString key = GetNumberMatchKey(number);
                for (auto it = index.constFind(key); it != index.cend() && it.key() == key; ++it) {
                    if (it.value()->NumberType() == number->GetNumberKind())
                        found(it.value(), contact, number);
                }
            }
        }
    }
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
    const auto numbers = contact->GetPhoneNumbers();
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

IContactNumberList GetContactNumbersOfKind(const IContactPtr &contact, int kind)
{
    IContactNumberList result;
    if (!contact)
        return result;
    for (const auto &number : contact->GetPhoneNumbers() + contact->GetSipIds()) {
        if (number && number->GetNumberKind() == kind)
            result.append(number);
    }
    return result;
}

IContactNumberList FindContactNumbers(
    const IContactPtr &contact, const IAddressBookContactContextPtr &context)
{
    IContactNumberList result;
    if (!context)
        return result;
    const QString key = GetContextMatchKey(context);
    for (const auto &number : GetContactNumbersOfKind(contact, context->NumberType())) {
        if (GetNumberMatchKey(number) == key)
            result.append(number);
    }
    return result;
}

QMap<IAddressBookContactContextPtr, IContactPtr> MatchContexts(
    const ContextList &contexts, const IContactList &contacts)
{
    QMap<IAddressBookContactContextPtr, IContactPtr> matches;
    ScanContacts(IndexContexts(contexts), contacts,
        [&matches](const IAddressBookContactContextPtr &context, const IContactPtr &contact,
            const IContactNumberPtr &) {
            if (!matches.contains(context))
                matches.insert(context, contact);
        });
    return matches;
}

QMap<IAddressBookContactContextPtr, IContactList> MatchContextsAll(
    const ContextList &contexts, const IContactList &contacts)
{
    QMap<IAddressBookContactContextPtr, IContactList> matches;
    ScanContacts(IndexContexts(contexts), contacts,
        [&matches](const IAddressBookContactContextPtr &context, const IContactPtr &contact,
            const IContactNumberPtr &) {
            IContactList &found = matches[context];
            if (!found.contains(contact))
                found.append(contact);
        });
    return matches;
}

QMap<IAddressBookContactContextPtr, IContactPtr> MatchHistoryContacts(
    const ContextList &contexts, const IContactList &contacts)
{
    struct Candidates
    {
        IContactPtr ordinary;
        IContactPtr extra;
        bool extraAmbiguous = false;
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
            } else if (!found.extra) {
                found.extra = contact;
            } else if (found.extra != contact) {
                found.extraAmbiguous = true;
            }
        },
        true);
    QMap<IAddressBookContactContextPtr, IContactPtr> matches;
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        // A number given as an extra number of exactly one contact is that contact's.
        const IContactPtr chosen = it->extra && !it->extraAmbiguous ? it->extra : it->ordinary;
        if (chosen)
            matches.insert(it.key(), chosen);
    }
    return matches;
}

IContactPtr MatchContext(const IAddressBookContactContextPtr &context, const IContactList &contacts)
{
    return MatchContexts({ context }, contacts).value(context);
}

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
