#include "common/tools/sipid.h"

namespace tools::sip {

namespace {

// Deployment values of the service.
const char kProviderLabel[] = "kavro";
const char kProviderDomain[] = "kavro.net";
const char kProviderExternalDomain[] = "external.kavro.net";
const char kSkypeDomain[] = "skype.com";
const char kSkypeName[] = "skype";

QRegExp Make(const QString &pattern)
{
    return QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}

QString FromUtf8(const char *pattern)
{
    return QString::fromUtf8(pattern);
}

// The provider's label between the sub-domain labels and the top-level label.
QString ProviderHostPattern(const char *portTail)
{
    return FromUtf8(
               R"re(^([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)@(([a-z0-9](?:[-a-z0-9]{0,61}[a-z0-9])?\.)*()re") +
        QRegExp::escape(QString::fromLatin1(kProviderLabel)) + FromUtf8(portTail);
}

QString SkypeGroup()
{
    return QRegExp::escape(QString::fromLatin1(kSkypeDomain)) + QLatin1Char('|') +
        QRegExp::escape(QString::fromLatin1(kSkypeName));
}

QString WithoutBlanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            result += c;
    }
    return result;
}

} // namespace

QString SipId::ProviderDomainLabel()
{
    return QString::fromLatin1(kProviderLabel);
}

QString SipId::ProviderDomain()
{
    return QString::fromLatin1(kProviderDomain);
}

QString SipId::ProviderExternalDomain()
{
    return QString::fromLatin1(kProviderExternalDomain);
}

QString SipId::SkypeDomain()
{
    return QString::fromLatin1(kSkypeDomain);
}

QString SipId::SkypeName()
{
    return QString::fromLatin1(kSkypeName);
}

QString SipId::AllSymbols()
{
    return FromUtf8(R"re(-a-z0-9&=+$,;?_!~*‘()%\{\}\/'\.@:)re");
}

QRegExp SipId::AllSymbolRegExp()
{
    static const QRegExp rx = Make(QLatin1Char('[') + AllSymbols() + QStringLiteral("]+"));
    return rx;
}

QRegExp SipId::SymbolRegExp()
{
    static const QRegExp rx =
        Make(FromUtf8(R"re([-a-z0-9&=+$,;?_!~*‘()%\{\}\/'\.@]{0,255}(:[0-9]{0,5})?)re"));
    return rx;
}

QRegExp SipId::FormatRegExp()
{
    static const QRegExp rx =
        Make(ProviderHostPattern(R"re()\.(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?$)re"));
    return rx;
}

QRegExp SipId::KavroSipIDRegExp()
{
    static const QRegExp rx = Make(ProviderHostPattern(
        R"re()\.(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?(:([1-9][0-9]{0,4}))?$)re"));
    return rx;
}

QRegExp SipId::IDRegExp()
{
    static const QRegExp rx = Make(FromUtf8(
        R"re(^(sip:\s*)?([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)@((([a-z0-9](?:[-a-z0-9]{0,61}[a-z0-9])?\.)+(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?)(,[,0-9a-fA-F*#\s]+[0-9a-fA-F*#\s])?(?:,*)$)re"));
    return rx;
}

QRegExp SipId::IDWithoutPortRegExp()
{
    static const QRegExp rx = Make(FromUtf8(
        R"re(^(sip:\s*)?([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)@((([a-z0-9](?:[-a-z0-9]{0,61}[a-z0-9])?\.)+(?:[a-z]{2,4})))(,[,0-9a-fA-F*#\s]+[0-9a-fA-F*#\s])?(?:,*)$)re"));
    return rx;
}

QRegExp SipId::URIRegExp()
{
    static const QRegExp rx = Make(FromUtf8(
        R"re(^("(.+)"\s+)?<(sip:\s*)?([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)@((([a-z0-9](?:[-a-z0-9]{0,61}[a-z0-9])?\.)+(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?)(;(.*))?>$)re"));
    return rx;
}

QRegExp SipId::SIPUserRegExp()
{
    static const QRegExp rx = Make(FromUtf8(
        R"re(^([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)(?:@*)$)re"));
    return rx;
}

QRegExp SipId::SkypeIDRegExp()
{
    static const QRegExp rx = Make(FromUtf8(R"re(^([-a-z0-9&=+$,;?_!~*‘()%\{\}\/'\.]+)@()re") +
        SkypeGroup() + QStringLiteral(")$"));
    return rx;
}

QRegExp SipId::SkypeURIRegExp()
{
    static const QRegExp rx =
        Make(FromUtf8(R"re(^(skype:\s*)([-a-z0-9&=+$,;?_!~*‘()%\{\}\/'\.]+)(?:@()re") +
            SkypeGroup() + QStringLiteral("))?$"));
    return rx;
}

QRegExp SipId::PhoneNumberRegExp()
{
    static const QRegExp rx =
        Make(FromUtf8(R"re(^(?:[\+\s]*)?([0-9*#]+)(,[,0-9a-fA-F*#\s]+[0-9a-fA-F*#\s])?(?:,*)$)re"));
    return rx;
}

QRegExp SipId::NumericNumberRegExp()
{
    return Make(FromUtf8(R"re(^([-()0-9*#,+\s]*)$)re"));
}

QRegExp SipId::NumericSipRegExp()
{
    return Make(FromUtf8(R"re(^000([-()0-9*#,+\s]*))re"));
}

namespace {

// Copying a QRegExp goes through its global engine cache under a lock, and the storage thread
// checks every number of every user on load: each thread keeps its own copies of the expressions.
struct CheckExpressions
{
    QRegExp allSymbols = SipId::AllSymbolRegExp();
    QRegExp symbols = SipId::SymbolRegExp();
    QRegExp format = SipId::FormatRegExp();
    QRegExp domain = Make(QStringLiteral("^[-a-z0-9.:]*"));
};

CheckExpressions &checkExpressions()
{
    thread_local CheckExpressions expressions;
    return expressions;
}

} // namespace

SipId::Error SipId::Check(const QString &id)
{
    if (id.isEmpty())
        return LengthError;
    CheckExpressions &rx = checkExpressions();
    if (!rx.allSymbols.exactMatch(id))
        return SymbolError;
    if (!rx.symbols.exactMatch(id))
        return LengthError;
    if (rx.format.exactMatch(id))
        return NoError;

    // Not on the provider's domain: tell a bad domain character from a mere format error.
    const int at = id.indexOf(QLatin1Char('@'));
    if (at >= 1) {
        QString domain = id.mid(at + 1);
        if (!domain.isEmpty()) {
            domain.replace(QLatin1Char('@'), QLatin1Char('z'));
            if (!rx.domain.exactMatch(domain))
                return SymbolError;
        }
    }
    return FormatError;
}

bool SipId::IsValid(const QString &id)
{
    return Check(id) == NoError;
}

bool SipId::ParseURIEx(
    const QString &uri, QString &user, QString &host, QString &name, QString &suffix, QString &port)
{
    const QString text = uri.trimmed();
    user.clear();
    host.clear();
    name.clear();
    suffix.clear();
    port.clear();

    if (QRegExp rx = URIRegExp(); rx.exactMatch(text)) {
        name = rx.cap(2);
        user = rx.cap(4);
        host = rx.cap(7);
        port = rx.cap(10);
        return true;
    }
    if (QRegExp rx = IDRegExp(); rx.exactMatch(text)) {
        user = rx.cap(2);
        host = rx.cap(5);
        port = rx.cap(8);
        suffix = WithoutBlanks(rx.cap(9));
        return true;
    }
    if (QRegExp rx = SkypeURIRegExp(); rx.exactMatch(text)) {
        user = rx.cap(2);
        host = SkypeDomain();
        return true;
    }
    if (QRegExp rx = SkypeIDRegExp(); rx.exactMatch(text)) {
        user = rx.cap(1);
        host = SkypeDomain();
        return true;
    }
    if (QRegExp rx = PhoneNumberRegExp(); rx.exactMatch(text)) {
        user = rx.cap(1);
        suffix = WithoutBlanks(rx.cap(2));
        return true;
    }
    if (QRegExp rx = SIPUserRegExp(); rx.exactMatch(text)) {
        user = rx.cap(1);
        return true;
    }
    user = text;
    return false;
}

bool SipId::ParseURIEx(
    const QString &uri, QString &user, QString &host, QString &name, QString &suffix)
{
    QString port;
    const bool ok = ParseURIEx(uri, user, host, name, suffix, port);
    if (ok && !port.isEmpty())
        host += QLatin1Char(':') + port;
    return ok;
}

bool SipId::ParseURI(const QString &uri, QString &user, QString &host, QString &name)
{
    QString suffix;
    return ParseURIEx(uri, user, host, name, suffix);
}

} // namespace tools::sip
