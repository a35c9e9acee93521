/*
 * Recognises and splits call targets by two routes. ParseURIEx tries six of the expressions in a
 * fixed order and reads the parts out of numbered captures, so a group added to or removed from a
 * pattern must be followed there. Check scans the text by hand with the bit sets of AsciiClass and
 * reports which kind of rule failed. Its helpers restate AllSymbolRegExp, SymbolRegExp and
 * FormatRegExp, so a rule changed on one side must change on the other.
 */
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

// The patterns hold the quote U+2018, three bytes in UTF-8; read as Latin-1 it would put three
// other characters into the classes.
QString FromUtf8(const char *pattern)
{
    return QString::fromUtf8(pattern);
}

// The provider's label between the sub-domain labels and the top-level label.
QString ProviderHostPattern(const char *portTail)
{
    // This head leaves two groups open, the host (3) and the provider label (5), so every portTail
    // must begin by closing the label and then, after the top-level label, the host. The port that
    // follows is group 7.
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
    // The body from AllSymbols begins with a hyphen, which is literal because it comes right after
    // the bracket; anything put between them would turn it into a range.
    static const QRegExp rx = Make(QLatin1Char('[') + AllSymbols() + QStringLiteral("]+"));
    return rx;
}

QRegExp SipId::SymbolRegExp()
{
    // Every part is optional, so empty text matches, and so does a colon with no digits after it
    // yet.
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
    // Unlike FormatRegExp, this takes a second port, as in ":5060:5061".
    static const QRegExp rx = Make(ProviderHostPattern(
        R"re()\.(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?(:([1-9][0-9]{0,4}))?$)re"));
    return rx;
}

QRegExp SipId::IDRegExp()
{
    // ParseURIEx relies on these groups: 2 user, 5 host without port, 8 port digits, 9 the
    // comma-led suffix. Commas at the very end stay outside the groups.
    static const QRegExp rx = Make(FromUtf8(
        R"re(^(sip:\s*)?([-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+(\.[-a-z0-9&=+$,;?_!~*‘()%\{\}\/']+)*)@((([a-z0-9](?:[-a-z0-9]{0,61}[a-z0-9])?\.)+(?:[a-z]{2,4}))(:([1-9][0-9]{0,4}))?)(,[,0-9a-fA-F*#\s]+[0-9a-fA-F*#\s])?(?:,*)$)re"));
    return rx;
}

QRegExp SipId::IDWithoutPortRegExp()
{
    // With no port groups here, the suffix is group 7, not 9 as in IDRegExp.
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
    // Leading plus signs and blanks stay outside the captures. A suffix needs its comma and at
    // least two more characters.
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
    // There is no end anchor, so a search succeeds on any text that begins with 000.
    return Make(FromUtf8(R"re(^000([-()0-9*#,+\s]*))re"));
}

namespace {

// The check runs for every SIP number of every user when the number lists load, so it walks the
// text once by hand instead of running three expressions. It keeps their rules exactly: a
// character is in a class when its lower or upper case form is (how a case-insensitive QRegExp
// reads a class), and equals a letter when their lower cases agree.

// The classes' members below 128; the quote U+2018 is the one member above.
struct AsciiClass
{
    // One bit per character, 64 to a word: the hyphen (45) is bit 45 of bits[0], and 'a' (97) is
    // bit 33 of bits[1]. Members must be below 128, or the index would leave the array.
    constexpr AsciiClass(const char *members)
    {
        for (; *members; ++members)
            bits[uchar(*members) / 64] |= quint64(1) << (uchar(*members) % 64);
    }
    constexpr AsciiClass(const char *members, char from, char to)
        : AsciiClass(members)
    {
        for (char c = from; c <= to; ++c)
            bits[uchar(c) / 64] |= quint64(1) << (uchar(c) % 64);
    }
    constexpr AsciiClass with(const AsciiClass &other) const
    {
        AsciiClass result = *this;
        result.bits[0] |= other.bits[0];
        result.bits[1] |= other.bits[1];
        return result;
    }
    constexpr bool has(char16_t c) const { return c < 128 && (bits[c / 64] >> (c % 64)) & 1; }
    quint64 bits[2] = {};
};

constexpr AsciiClass kDigits("", '0', '9');
constexpr AsciiClass kLetters("", 'a', 'z');
constexpr AsciiClass kLetterOrDigit = kLetters.with(kDigits);
constexpr AsciiClass kLabel = kLetterOrDigit.with(AsciiClass("-"));
constexpr AsciiClass kUser = kLabel.with(AsciiClass("&=+$,;?_!~*()%{}/'"));
constexpr AsciiClass kSymbol = kUser.with(AsciiClass(".@"));
constexpr AsciiClass kAllSymbol = kSymbol.with(AsciiClass(":"));
constexpr AsciiClass kDomain = kLabel.with(AsciiClass(".:"));
constexpr char16_t kQuote = u'\u2018';

bool In(const AsciiClass &members, bool quote, QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) {
        // ASCII's case forms are ASCII letters only.
        const char16_t lower = u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
        return members.has(lower) || members.has(u >= 'a' && u <= 'z' ? char16_t(u - 32) : u);
    }
    // Characters above ASCII can have an ASCII case form: the Kelvin sign U+212A lowers to 'k' and
    // so counts as a letter.
    const char16_t lower = c.toLower().unicode();
    const char16_t upper = c.toUpper().unicode();
    return members.has(lower) || members.has(upper) ||
        (quote && (lower == kQuote || upper == kQuote));
}

bool InUser(QChar c)
{
    return In(kUser, true, c);
}

// Empty text gives true, so callers that need at least one character test for that themselves.
bool AllIn(QStringView text, const AsciiClass &members)
{
    for (const QChar c : text) {
        if (!In(members, false, c))
            return false;
    }
    return true;
}

// Dot-separated runs of user characters: ([user]+(\.[user]+)*).
bool IsUser(QStringView user)
{
    // Counts the characters since the last dot; a zero at a dot or at the end refuses ".a",
    // "a..b", "a." and empty text.
    qsizetype run = 0;
    for (const QChar c : user) {
        if (c == QLatin1Char('.')) {
            if (run == 0)
                return false;
            run = 0;
        } else if (InUser(c)) {
            ++run;
        } else {
            return false;
        }
    }
    return run > 0;
}

// A host label: 1 to 63 letters, digits and hyphens, a letter or digit at each end.
bool IsLabel(QStringView label)
{
    // The emptiness test must come first, as front and back need a character. The limit of 63 is
    // the expression's 1 + 61 + 1.
    return !label.isEmpty() && label.size() <= 63 && In(kLetterOrDigit, false, label.front()) &&
        In(kLetterOrDigit, false, label.back()) && AllIn(label, kLabel);
}

bool EqualsLetters(QStringView text, QLatin1String letters)
{
    if (text.size() != letters.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).toLower() != QChar(letters.at(i)).toLower())
            return false;
    }
    return true;
}

// FormatRegExp: user "@" labels "." provider "." 2-4 letters, then ":" and a port 1-99999.
bool HasProviderFormat(QStringView id)
{
    // Splitting at the first "@" is enough: a second one lands in the host or port, where no class
    // admits it.
    const qsizetype at = id.indexOf(QLatin1Char('@'));
    if (at < 0 || !IsUser(id.left(at)))
        return false;
    QStringView host = id.mid(at + 1);
    if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
        const QStringView port = host.mid(colon + 1);
        if (port.isEmpty() || port.size() > 5 || port.front() == QLatin1Char('0') ||
            !AllIn(port, kDigits))
            return false;
        host = host.left(colon);
    }
    // The host is taken apart from the right: "a.b.L.net", with L for the provider label, gives
    // "net", then L, then the labels "a" and "b".
    const qsizetype topDot = host.lastIndexOf(QLatin1Char('.'));
    if (topDot < 0)
        return false;
    const QStringView top = host.mid(topDot + 1);
    if (top.size() < 2 || top.size() > 4 || !AllIn(top, kLetters))
        return false;
    host = host.left(topDot);
    const qsizetype providerDot = host.lastIndexOf(QLatin1Char('.'));
    if (!EqualsLetters(host.mid(providerDot + 1), QLatin1String(kProviderLabel)))
        return false;
    // No dot (-1) means there are no sub-domains. A leading dot (0) goes on instead, and split
    // yields one empty label, which IsLabel refuses.
    if (providerDot < 0)
        return true;
    for (const QStringView label : host.left(providerDot).split(QLatin1Char('.'))) {
        if (!IsLabel(label))
            return false;
    }
    return true;
}

} // namespace

// The order of the tests decides which error is reported: symbols, then lengths, then format.
SipId::Error SipId::Check(const QString &id)
{
    if (id.isEmpty())
        return LengthError;
    for (const QChar c : id) {
        if (!In(kAllSymbol, true, c))
            return SymbolError;
    }
    // SymbolRegExp: at most 255 characters before the first colon, at most five digits after.
    if (const qsizetype colon = id.indexOf(QLatin1Char(':')); colon >= 0) {
        const QStringView port = QStringView(id).mid(colon + 1);
        // The colon's index is the number of characters before it, so 255 characters, a colon and
        // five digits pass. A second colon is not a digit, which makes "a:1:2" a LengthError.
        if (colon > 255 || port.size() > 5 || !AllIn(port, kDigits))
            return LengthError;
    } else if (id.size() > 255) {
        return LengthError;
    }
    if (HasProviderFormat(id))
        return NoError;

    // Not on the provider's domain: tell a bad domain character from a mere format error.
    const qsizetype at = id.indexOf(QLatin1Char('@'));
    // For example, "u@a_b" gives SymbolError, since the underscore is allowed in a user but not in
    // a domain, while "u@a" gives FormatError.
    if (at >= 1) {
        for (const QChar c : QStringView(id).mid(at + 1)) {
            if (c != QLatin1Char('@') && !In(kDomain, false, c))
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
    // Taken before the outputs are cleared, so uri may be the same string as one of them.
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
    // Reached by forms IDRegExp refuses, such as "u@skype", which has no dot in its host; the host
    // still becomes the full SkypeDomain.
    if (QRegExp rx = SkypeIDRegExp(); rx.exactMatch(text)) {
        user = rx.cap(1);
        host = SkypeDomain();
        return true;
    }
    // Must precede SIPUserRegExp, whose class also holds digits and commas and would take
    // "100,,12" whole as the user. Here "+100,,12 3#" gives user "100" and suffix ",,123#".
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
    // Only the URI and ID branches set a port, and both set a host too.
    if (ok && !port.isEmpty())
        host += QLatin1Char(':') + port;
    return ok;
}

bool SipId::ParseURI(const QString &uri, QString &user, QString &host, QString &name)
{
    // The suffix is dropped, but a port stays in the host.
    QString suffix;
    return ParseURIEx(uri, user, host, name, suffix);
}

} // namespace tools::sip
