#include "common/tools/url.h"

#include <algorithm>
#include <iterator>

#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>

namespace tools::url {

namespace {

// Few enough to compare one by one: no hashing on every link.
const QLatin1String kSchemesWithSlashes[] = { QLatin1String("ftp"), QLatin1String("http"),
    QLatin1String("https") };
const QLatin1String kSchemesWithColon[] = { QLatin1String("callto"), QLatin1String("mailto"),
    QLatin1String("sip"), QLatin1String("sips"), QLatin1String("tel") };
const char kTopLevelDomains[] =
    "arpa aero asia biz cat com coop edu gov info int jobs local mil mobi museum name net "
    "org post pro tel travel xxx ac ad ae af ag ai al am an ao aq ar as at au aw ax az ba bb "
    "bd be bf bg bh bi bj bm bn bo br bs bt bv bw by bz ca cc cd cf cg ch ci ck cl cm cn co "
    "cr cu cv cx cy cz de dj dk dm do dz ec ee eg eh er es et eu fi fj fk fm fo fr ga gd ge "
    "gf gg gh gi gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie il im in io iq ir "
    "is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly ma "
    "mc md me mg mh mk ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no "
    "np nr nu nz om pa pe pf pg ph pk pl pm pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd "
    "se sg sh si sj sk sl sm sn so sr ss st su sv sx sy sz tc td tf th tj tk tl tm tn to tp "
    "tr tt tv tw tz ua ug uk um us uy uz va vc ve vg vi vn vu wf ws ye yt yu za zm zw "
    "xn--lgbbat1ad8j xn--54b7fta0cc xn--fiqs8s xn--fiqz9s xn--wgbh1c xn--node xn--j6w193g "
    "xn--h2brj9c xn--mgbbh1a71e xn--fpcrj9c3d xn--gecrj9c xn--s9brj9c xn--xkc2dl3a5ee0h "
    "xn--45brj9c xn--mgba3a4f16a xn--mgbayh7gpa xn--80ao21a xn--mgbx4cd0ab xn--l1acc "
    "xn--mgbc0a9azcg xn--mgb9awbf xn--mgbai9azgqp6j xn--ygbi2ammx xn--wgbl6a xn--p1ai "
    "xn--mgberp4a5d4ar xn--90a3ac xn--yfro4i67o xn--clchc0ea0b2g2a9gcd xn--3e0b707e "
    "xn--fzc2c9e2c xn--xkc2al3hye2a xn--mgbtf8fl xn--kprw13d xn--kpry57d xn--o3cw4h "
    "xn--pgbs0dh xn--j1amh xn--mgbaam7a8h xn--mgb2ddes xn--ogbpf8fl xn--80adxhks "
    "xn--80aqecdr1a xn--80asehdb xn--80aswg xn--90ae xn--90ais xn--c1avg xn--d1acj3b "
    "xn--d1alf xn--e1a4c xn--j1aef xn--p1acf";

using WordSet = QSet<QString>;

WordSet MakeWordSet(const char *words)
{
    const QStringList list = QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return WordSet(list.cbegin(), list.cend());
}

bool ContainsWord(const WordSet &words, const QString &candidate)
{
    return words.contains(QString::fromLatin1(candidate.toLatin1().toLower()));
}

template<size_t N>
bool IsScheme(const QLatin1String (&schemes)[N], QStringView candidate)
{
    return std::any_of(std::begin(schemes), std::end(schemes), [candidate](QLatin1String scheme) {
        return candidate.compare(scheme, Qt::CaseInsensitive) == 0;
    });
}

const WordSet &TopLevelDomains()
{
    static const WordSet words = MakeWordSet(kTopLevelDomains);
    return words;
}

// The links are found by a hand-written scanner rather than a regular expression: this runs
// for every message shown or arriving. It matches exactly what this expression would, with
// its backtracking, scanning the text the way a global match does:
//   (?<![@\p{L}\p{N}_-])
//   (?:([A-Za-z][A-Za-z0-9+-]*)://[^\s<>]+          scheme with slashes
//     |([A-Za-z][A-Za-z0-9+-]*):[^\s<>]+            scheme with a colon
//     |((?:LABEL\.)+LABEL)(?::[0-9]{1,5})?(?:/[^\s<>]*)?)   a host name
//   (?![@\p{L}\p{N}_-])
// where LABEL is [\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?.

constexpr qsizetype kMaxLabel = 63;

/// A candidate link: where it starts and ends, and which of the three forms it took.
struct LinkMatch
{
    qsizetype start = 0;
    qsizetype end = 0;
    enum Form { SchemeWithSlashes, SchemeWithColon, Host } form = Host;
    qsizetype schemeEnd = 0; // the scheme forms: end of the scheme
    qsizetype hostEnd = 0; // the host form: end of the host name
};

class LinkScanner
{
public:
    explicit LinkScanner(const QString &text)
        : m_text(text)
        , m_size(text.size())
    {
    }

    /// The first match starting at or after from.
    bool Next(qsizetype from, LinkMatch &match) const
    {
        for (qsizetype at = from; at < m_size; at = After(at)) {
            if (IsLowSurrogateInPair(at))
                continue;
            if (!IsWordStartAllowed(at))
                continue;
            if (MatchScheme(at, match) || MatchHost(at, match)) {
                match.start = at;
                return true;
            }
        }
        return false;
    }

private:
    char32_t CodePointAt(qsizetype at) const
    {
        const QChar c = m_text.at(at);
        if (c.isHighSurrogate() && at + 1 < m_size && m_text.at(at + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(at + 1));
        return c.unicode();
    }

    qsizetype After(qsizetype at) const
    {
        return m_text.at(at).isHighSurrogate() && at + 1 < m_size &&
                m_text.at(at + 1).isLowSurrogate()
            ? at + 2
            : at + 1;
    }

    bool IsLowSurrogateInPair(qsizetype at) const
    {
        return at > 0 && m_text.at(at).isLowSurrogate() && m_text.at(at - 1).isHighSurrogate();
    }

    static bool IsLetterOrNumber(char32_t c) { return QChar::isLetterOrNumber(c); }

    static bool IsAsciiLetter(char32_t c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    static bool IsSchemeChar(char32_t c)
    {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-';
    }

    // \s of a Unicode-aware expression: the separators, TAB to CR and NEL.
    static bool IsSpace(char32_t c)
    {
        if ((c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0x20)
            return true;
        if (c < 0xa0)
            return false;
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    }

    static bool IsLinkChar(char32_t c) { return c != '<' && c != '>' && !IsSpace(c); }

    // [@\p{L}\p{N}_-]: what may not touch a link on either side.
    static bool IsWordChar(char32_t c)
    {
        return c == '@' || c == '_' || c == '-' || IsLetterOrNumber(c);
    }

    bool IsWordStartAllowed(qsizetype at) const
    {
        if (at == 0)
            return true;
        qsizetype before = at - 1;
        if (m_text.at(before).isLowSurrogate() && before > 0 &&
            m_text.at(before - 1).isHighSurrogate())
            --before;
        return !IsWordChar(CodePointAt(before));
    }

    bool IsWordEndAllowed(qsizetype at) const
    {
        return at >= m_size || !IsWordChar(CodePointAt(at));
    }

    /// End of the run of link characters from at.
    qsizetype LinkRunEnd(qsizetype at) const
    {
        while (at < m_size && IsLinkChar(CodePointAt(at)))
            at = After(at);
        return at;
    }

    bool MatchScheme(qsizetype at, LinkMatch &match) const
    {
        if (!IsAsciiLetter(m_text.at(at).unicode()))
            return false;
        qsizetype end = at + 1;
        while (end < m_size && IsSchemeChar(m_text.at(end).unicode()))
            ++end;
        if (end >= m_size || m_text.at(end) != QLatin1Char(':'))
            return false;
        match.schemeEnd = end;
        const qsizetype slashes = end + 3;
        if (slashes < m_size && m_text.at(end + 1) == QLatin1Char('/') &&
            m_text.at(end + 2) == QLatin1Char('/') && IsLinkChar(CodePointAt(slashes))) {
            match.form = LinkMatch::SchemeWithSlashes;
            match.end = LinkRunEnd(slashes);
            return true;
        }
        if (end + 1 < m_size && IsLinkChar(CodePointAt(end + 1))) {
            match.form = LinkMatch::SchemeWithColon;
            match.end = LinkRunEnd(end + 1);
            return true;
        }
        return false;
    }

    /// The longest LABEL from at (0 when none): a letter or digit, then up to 62 more of
    /// them or hyphens, ending on a letter or digit.
    qsizetype LabelLength(qsizetype at) const
    {
        if (at >= m_size || !IsLetterOrNumber(CodePointAt(at)))
            return 0;
        qsizetype longest = 0;
        qsizetype units = 0;
        qsizetype count = 0;
        qsizetype p = at;
        while (p < m_size && count < kMaxLabel) {
            const char32_t c = CodePointAt(p);
            if (c != '-' && !IsLetterOrNumber(c))
                break;
            const qsizetype next = After(p);
            units += next - p;
            ++count;
            if (c != '-')
                longest = units;
            p = next;
        }
        return longest;
    }

    bool MatchHost(qsizetype at, LinkMatch &match) const
    {
        // Labels each followed by a dot, as many as the greedy repetition takes.
        QVarLengthArray<qsizetype, 8> labelEnds;
        qsizetype p = at;
        for (;;) {
            const qsizetype length = LabelLength(p);
            if (length == 0 || p + length >= m_size || m_text.at(p + length) != QLatin1Char('.'))
                break;
            labelEnds.append(p + length);
            p += length + 1;
        }
        if (labelEnds.isEmpty())
            return false;
        // The last label, then a port and a path, each longest first.
        if (const qsizetype length = LabelLength(p); length > 0) {
            const qsizetype hostEnd = p + length;
            qsizetype digits = 0;
            if (hostEnd < m_size && m_text.at(hostEnd) == QLatin1Char(':')) {
                while (digits < 5 && hostEnd + 1 + digits < m_size &&
                    m_text.at(hostEnd + 1 + digits) >= QLatin1Char('0') &&
                    m_text.at(hostEnd + 1 + digits) <= QLatin1Char('9'))
                    ++digits;
            }
            for (qsizetype d = digits; d >= 0; --d) {
                const qsizetype afterPort = d > 0 ? hostEnd + 1 + d : hostEnd;
                if (afterPort < m_size && m_text.at(afterPort) == QLatin1Char('/')) {
                    match.form = LinkMatch::Host;
                    match.hostEnd = hostEnd;
                    match.end = LinkRunEnd(afterPort + 1);
                    return true;
                }
                if (IsWordEndAllowed(afterPort)) {
                    match.form = LinkMatch::Host;
                    match.hostEnd = hostEnd;
                    match.end = afterPort;
                    return true;
                }
            }
        }
        // Else one label less: the host ends before a dot, which may follow it.
        if (labelEnds.size() < 2)
            return false;
        match.form = LinkMatch::Host;
        match.hostEnd = labelEnds.at(labelEnds.size() - 1);
        match.end = match.hostEnd;
        return true;
    }

    const QString &m_text;
    const qsizetype m_size;
};

QChar OpeningOf(QChar closing)
{
    switch (closing.unicode()) {
    case ')':
        return QLatin1Char('(');
    case ']':
        return QLatin1Char('[');
    case '}':
        return QLatin1Char('{');
    default:
        return QChar();
    }
}

// Drops trailing punctuation that reads as part of the sentence, and closing brackets
// without a partner inside the link.
qsizetype TrimmedLength(const QString &text, qsizetype start, qsizetype length)
{
    while (length > 0) {
        const QChar last = text.at(start + length - 1);
        if (QStringLiteral(".,!?:;\"'").contains(last)) {
            --length;
            continue;
        }
        const QChar opening = OpeningOf(last);
        if (opening.isNull())
            break;
        const QStringView range = QStringView(text).mid(start, length);
        if (range.count(last) <= range.count(opening))
            break;
        --length;
    }
    return length;
}

QString LastLabel(QString host)
{
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    const qsizetype dot = host.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == host.size() - 1)
        return QString();
    return host.mid(dot + 1).toLower();
}

bool IsAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

// ASCII without percent escapes or punycode ("xn--").
bool IsPlainAscii(QStringView link)
{
    for (qsizetype i = 0; i < link.size(); ++i) {
        const char16_t c = link.at(i).unicode();
        if (c > 0x7f || c == '%')
            return false;
        if ((c == 'x' || c == 'X') &&
            link.mid(i + 1, 3).compare(QLatin1String("n--"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

bool AcceptSchemeLink(QStringView scheme, const QString &link)
{
    if (!IsScheme(kSchemesWithSlashes, scheme))
        return false;
    // Only percent escapes and punycode can give a host an ending outside ASCII: without them
    // the answer below is yes, and the address need not be parsed.
    if (IsPlainAscii(link))
        return true;
    const QString host = QUrl(link, QUrl::TolerantMode).host(QUrl::FullyDecoded);
    const QString label = LastLabel(host);
    // Any ASCII ending is fine after an explicit scheme (intranet names, new domains);
    // other scripts and punycode must be real top-level domains.
    if (label.isEmpty() ||
        (IsAscii(label) && !label.startsWith(QLatin1String("xn--"), Qt::CaseInsensitive)))
        return true;
    return IsValidTopLevelDomain(label);
}

} // namespace

bool IsValidTopLevelDomain(const QString &label)
{
    QString word = label.trimmed().toLower();
    if (word.startsWith(QLatin1Char('.')))
        word.remove(0, 1);
    if (word.endsWith(QLatin1Char('.')))
        word.chop(1);
    if (word.isEmpty())
        return false;
    const QByteArray ace = QUrl::toAce(word);
    if (ace.isEmpty())
        return false;
    return ContainsWord(TopLevelDomains(), QString::fromLatin1(ace));
}

QList<UrlRange> FindUrlRanges(const QString &text)
{
    QList<UrlRange> ranges;
    // Every link holds a ':' or a '.': most messages have neither.
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('.')))
        return ranges;
    const LinkScanner scanner(text);
    LinkMatch match;
    for (qsizetype from = 0; scanner.Next(from, match); from = match.end) {
        const qsizetype start = match.start;
        const qsizetype length = TrimmedLength(text, start, match.end - start);
        if (length <= 0)
            continue;

        bool accepted = false;
        switch (match.form) {
        case LinkMatch::SchemeWithSlashes:
            accepted =
                AcceptSchemeLink(text.mid(start, match.schemeEnd - start), text.mid(start, length));
            break;
        case LinkMatch::SchemeWithColon:
            accepted =
                IsScheme(kSchemesWithColon, QStringView(text).mid(start, match.schemeEnd - start));
            break;
        case LinkMatch::Host:
            if (const QString label = LastLabel(text.mid(start, match.hostEnd - start));
                !label.isEmpty())
                accepted = IsValidTopLevelDomain(label);
            break;
        }
        if (accepted)
            ranges.append(UrlRange { qint32(start), qint32(length) });
    }
    return ranges;
}

} // namespace tools::url
