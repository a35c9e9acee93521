/*
 * Cleans a number, domain and dial suffix once in the constructor and derives a kind from them;
 * the string getters then build their text according to that kind. A target text first goes
 * through SipId::ParseURIEx, and its pieces take the same path as values that arrive already
 * split.
 */
#include "common/contact/number/numbercontext.h"

#include <QtCore5Compat/QRegExp>

#include "common/tools/sipid.h"

namespace common::contact::number {

using tools::sip::SipId;

namespace {

// A parsed target's host may carry ":port"; the port says nothing about whose domain it is.
QString HostWithoutPort(const QString &domain)
{
    const int colon = domain.indexOf(QLatin1Char(':'));
    return colon < 0 ? domain : domain.left(colon);
}

} // namespace

NumberContext::NumberContext(const QString &number, const QString &domain, const QString &suffix)
    : m_number(number.trimmed())
    , m_domain(domain.trimmed().toLower())
{
    // Only what a phone can dial after connecting stays in the suffix.
    for (const QChar c : suffix) {
        // Other characters are dropped, not rejected: "12 w#5" becomes "12#5".
        const char16_t u = c.unicode();
        const bool keep = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') ||
            (u >= 'A' && u <= 'F') || u == '*' || u == '#';
        if (keep)
            m_suffix += c;
    }

    // The order of these tests matters: Skype and provider domains decide the kind whatever the
    // number looks like. Only for other domains, the provider's external one included, does the
    // number's form choose between Sip and the default Phone.
    if (m_domain.compare(SipId::SkypeDomain(), Qt::CaseInsensitive) == 0 ||
        m_domain.compare(SipId::SkypeName(), Qt::CaseInsensitive) == 0) {
        m_kind = Skype;
        m_number = m_number.toLower();
    } else if (const QString host = HostWithoutPort(m_domain); IsProviderDomain(host) &&
               host.compare(SipId::ProviderExternalDomain(), Qt::CaseInsensitive) != 0) {
        m_kind = ProviderSip;
    } else if (!SipId::NumericNumberRegExp().exactMatch(m_number) ||
        SipId::NumericSipRegExp().exactMatch(m_number)) {
        m_kind = Sip;
    }
}

bool NumberContext::IsProviderDomain(const QString &domain)
{
    // A whole domain or a sub-domain: "evilkavro.net" or "kavro.net.example" are foreign.
    const QString provider = SipId::ProviderDomain();
    if (domain.compare(provider, Qt::CaseInsensitive) == 0)
        return true;
    // The character just before the provider's name must be a dot. If the provider were
    // "example.org" (11 characters), "sip.example.org" (15) has a dot at index 3 and passes, while
    // "myexample.org" (13) has "y" at index 1 and fails.
    return domain.size() > provider.size() && domain.endsWith(provider, Qt::CaseInsensitive) &&
        domain.at(domain.size() - provider.size() - 1) == QLatin1Char('.');
}

QString NumberContext::Address() const
{
    // A domain takes precedence over the suffix, which is then left out of the address.
    if (!m_domain.isEmpty())
        return m_number + QLatin1Char('@') + m_domain;
    if (!m_suffix.isEmpty())
        return m_number + QLatin1Char(',') + m_suffix;
    return m_number;
}

QString NumberContext::DialString() const
{
    if (m_kind == ProviderSip || m_kind == Sip)
        return Address();
    // A phone number is dialled without its domain: number "100" with suffix "12" gives "100,12".
    if (m_kind == Skype || m_suffix.isEmpty())
        return m_number;
    return m_number + QLatin1Char(',') + m_suffix;
}

QString NumberContext::DisplayString() const
{
    if (m_kind == Skype)
        return QStringLiteral("skype: ") + DialString();
    return DialString();
}

int NumberContext::Type() const
{
    return m_kind;
}

QString NumberContext::Number() const
{
    return m_number;
}

QString NumberContext::Domain() const
{
    return m_domain;
}

QString NumberContext::Extension() const
{
    return m_suffix;
}

QSharedPointer<INumberContext> CreateInstance(
    const QString &number, const QString &domain, const QString &suffix)
{
    return QSharedPointer<INumberContext>(new NumberContext(number, domain, suffix));
}

QSharedPointer<INumberContext> CreateInstance(const QString &target)
{
    // The name parsed out of the target is discarded; only user, host and suffix reach the
    // context.
    QString user;
    QString host;
    QString name;
    QString suffix;
    // An unparsed target still gives a context: the trimmed text becomes the number.
    SipId::ParseURIEx(target, user, host, name, suffix);
    return CreateInstance(user, host, suffix);
}

} // namespace common::contact::number
