#include "common/tools/url.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrl>

namespace tools::url {

namespace {

const char kSchemesWithSlashes[] = "ftp http https";
const char kSchemesWithColon[] = "callto mailto sip sips tel";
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

const WordSet &SchemesWithSlashes()
{
    static const WordSet words = MakeWordSet(kSchemesWithSlashes);
    return words;
}

const WordSet &SchemesWithColon()
{
    static const WordSet words = MakeWordSet(kSchemesWithColon);
    return words;
}

const WordSet &TopLevelDomains()
{
    static const WordSet words = MakeWordSet(kTopLevelDomains);
    return words;
}

const QRegularExpression &LinkExpression()
{
    static const QRegularExpression rx(
        QStringLiteral(
            R"re((?<![@\p{L}\p{N}_-])(?:([A-Za-z][A-Za-z0-9+-]*)://[^\s<>]+|([A-Za-z][A-Za-z0-9+-]*):[^\s<>]+|((?:[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?\.)+[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?)(?::[0-9]{1,5})?(?:/[^\s<>]*)?)(?![@\p{L}\p{N}_-]))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return rx;
}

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

bool AcceptSchemeLink(const QString &scheme, const QString &link)
{
    if (!ContainsWord(SchemesWithSlashes(), scheme))
        return false;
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
    QRegularExpressionMatchIterator it = LinkExpression().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype start = match.capturedStart();
        const qsizetype length = TrimmedLength(text, start, match.capturedLength());
        if (length <= 0)
            continue;

        const QString link = text.mid(start, length);
        bool accepted = false;
        if (const QString scheme = match.captured(1); !scheme.isEmpty())
            accepted = AcceptSchemeLink(scheme, link);
        else if (const QString scheme = match.captured(2); !scheme.isEmpty())
            accepted = ContainsWord(SchemesWithColon(), scheme);
        else if (const QString label = LastLabel(match.captured(3)); !label.isEmpty())
            accepted = IsValidTopLevelDomain(label);

        if (accepted)
            ranges.append(UrlRange { qint32(start), qint32(length) });
    }
    return ranges;
}

} // namespace tools::url
