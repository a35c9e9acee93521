/*
 * Turns the raw bytes of a web page into a map of its title, description and Open Graph
 * properties. ParseHtml cuts out the head, lets FindCharset choose the encoding from the still
 * undecoded bytes, decodes the slice and hands the text to ParseMetaTags. Tags are located by
 * plain text scans, and just the promising ones go through an XML reader, one tag at a time. A tag
 * that is not well-formed XML is therefore skipped without spoiling the rest of the page.
 */
#include "libks/webpreview/impl/htmlparser.h"

#include "common/logger/logger.h"
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringView>
#include <QtCore/QXmlStreamAttributes>
#include <QtCore/QXmlStreamReader>
#include <QtCore5Compat/QTextCodec>

KS_LOG_CATEGORY("libks.webpreview");

namespace ks::webpreview {

namespace {

// Counted in bytes of the undecoded body, not in characters.
constexpr qsizetype kParserMaxHead = 524288;
const QString kParserContent = QStringLiteral("content");
const QString kParserCharset = QStringLiteral("charset");
const QString kParserName = QStringLiteral("name");
const QString kParserProperty = QStringLiteral("property");
const QString kParserDescription = QStringLiteral("description");
const QString kParserRel = QStringLiteral("rel");
const QString kParserHref = QStringLiteral("href");
const QString kParserTitle = QStringLiteral("title");
const QString kParserOgImage = QStringLiteral("og:image");

/// The head's start: "<head" followed by the end of its name, in any letter case.
qsizetype FindHeadStart(const QByteArray &body)
{
    const char *data = body.constData();
    for (qsizetype from = 0;;) {
        const qsizetype at = body.indexOf('<', from);
        // "<head" takes five bytes, so fewer than that left means no match, and the comparison
        // below stays inside the body.
        if (at < 0 || at + 5 > body.size())
            return -1;
        if (qstrnicmp(data + at + 1, "head", 4) == 0) {
            // The byte after the name tells "<head>" from "<header>", where it is "e". A body that
            // ends right after the name counts as a match.
            const char next = at + 5 < body.size() ? data[at + 5] : '>';
            if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' ||
                next == '\r' || next == '\f')
                return at;
        }
        from = at + 1;
    }
}

// Returns the position of the first "</head>" in the whole body, in any letter case, or -1. The
// search does not begin at the head's start, so the caller has to compare the two positions.
qsizetype FindHeadEnd(const QByteArray &body)
{
    const char *data = body.constData();
    for (qsizetype from = 0;;) {
        const qsizetype at = body.indexOf("</", from);
        // Seven is the length of "</head>"; a shorter rest cannot match and must not be read.
        if (at < 0 || at + 7 > body.size())
            return -1;
        if (qstrnicmp(data + at + 2, "head>", 5) == 0)
            return at;
        from = at + 1;
    }
}

/// The whole matches of "<tag(.*?)>" in order, case-insensitive, a match never crossing a
/// line break. Linear: a start without ">" on its line means no later start on that line
/// matches either, which a backtracking pattern would find out again for every start.
QList<QStringView> FindTags(QStringView text, QLatin1String open)
{
    // The views point into the caller's text, which has to outlive the list.
    QList<QStringView> tags;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype start = text.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), start + open.size());
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start + open.size());
        if (close < 0)
            break;
        // The line ends before the tag closes, so the scan resumes on the next line: in "<meta
        // a\n<meta b>" just the second tag is returned.
        if (lineEnd >= 0 && lineEnd < close) {
            from = lineEnd + 1;
            continue;
        }
        tags.append(text.mid(start, close - start + 1));
        from = close + 1;
    }
    return tags;
}

/// Capture 2 of the first match of "<title(.*?)>(.*?)</title>", case-insensitive, within
/// one line; empty without one.
QString FindTitle(QStringView text)
{
    const QLatin1String open("<title");
    const QLatin1String close("</title>");
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype start = text.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0)
            return QString();
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
        if (lineEnd < 0)
            lineEnd = text.size();
        // The view begins at the text's first character, not at the line's, so positions found in
        // it are valid in the text too.
        const QStringView line = text.mid(0, lineEnd);
        const qsizetype tagEnd = line.indexOf(QLatin1Char('>'), start + open.size());
        if (tagEnd >= 0) {
            // For "<title lang='en'>News</title>" the text between the tag's ">" and the closing
            // tag is "News". It is returned as written, with neither spaces trimmed nor entities
            // decoded.
            const qsizetype end = line.indexOf(close, tagEnd + 1, Qt::CaseInsensitive);
            if (end >= 0)
                return text.mid(tagEnd + 1, end - tagEnd - 1).toString();
        }
        // No later start on this line can match: its ">" and "</title>" come no earlier.
        from = lineEnd + 1;
    }
    return QString();
}

/// The attributes of one tag read as XML; false when it does not read as a start element.
bool ReadTagAttributes(const QString &tag, QXmlStreamAttributes &attributes)
{
    // A lone "<meta ...>" has no end tag, which XML requires, but reading stops at the start
    // element, before the reader could report that. Attributes without quotes or without a value
    // do fail, and the tag is then skipped.
    QXmlStreamReader reader(tag);
    if (reader.readNext() != QXmlStreamReader::StartDocument)
        return false;
    if (reader.readNext() != QXmlStreamReader::StartElement)
        return false;
    attributes = reader.attributes();
    return true;
}

// Keeps ASCII letters, lower-cased, and digits, and drops everything else: "=UTF-8" becomes
// "utf8". The result does not depend on the locale.
QByteArray NormalizedCodecName(const QByteArray &name)
{
    QByteArray normalized;
    normalized.reserve(name.size());
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
            normalized.append(c);
        else if (c >= 'A' && c <= 'Z')
            normalized.append(char(c - 'A' + 'a'));
    }
    return normalized;
}

/// Codecs by their name's letters and digits, so that "=utf-8" or "UTF8" find theirs.
QTextCodec *FindCodec(const QByteArray &name)
{
    if (QTextCodec *codec = QTextCodec::codecForName(name))
        return codec;
    // Built once, on the first name that Qt does not know as it stands. Where two codec names
    // normalize alike, the later one replaces the earlier.
    static const QHash<QByteArray, QByteArray> byNormalizedName = [] {
        QHash<QByteArray, QByteArray> names;
        for (const QByteArray &available : QTextCodec::availableCodecs())
            names.insert(NormalizedCodecName(available), available);
        return names;
    }();
    const QByteArray normalized = NormalizedCodecName(name);
    // A name without letters or digits, an empty one included, has no codec; ParseHtml then
    // decodes as UTF-8.
    if (normalized.isEmpty())
        return nullptr;
    const auto it = byNormalizedName.constFind(normalized);
    return it == byNormalizedName.constEnd() ? nullptr : QTextCodec::codecForName(it.value());
}

} // namespace

QByteArray FindCharset(const QByteArray &head, const QByteArray &defaultCharset)
{
    // The encoding is not known yet. Tag and attribute names are ASCII, so they can be found in
    // this reading even where other bytes are not valid UTF-8.
    const QString text = QString::fromUtf8(head);
    for (const QStringView tag : FindTags(text, QLatin1String("<meta"))) {
        // Without the word no attribute can name a charset: not worth an XML reader.
        if (!tag.contains(kParserCharset))
            continue;
        QXmlStreamAttributes attributes;
        if (!ReadTagAttributes(tag.toString(), attributes))
            continue;
        const QString content = attributes.value(kParserContent).toString();
        // The older form, where the charset is part of the content: "text/html;
        // charset=windows-1251" gives "windows-1251". The value runs from the "=" to the next ";"
        // or to the end.
        if (!content.isEmpty()) {
            const qsizetype word = content.indexOf(kParserCharset);
            const qsizetype equals = word < 0 ? -1 : content.indexOf(QLatin1Char('='), word);
            if (equals >= 0) {
                const qsizetype end = content.indexOf(QLatin1Char(';'), equals + 1);
                return content.mid(equals + 1, end < 0 ? -1 : end - equals - 1).trimmed().toUtf8();
            }
            // With a content value that names no charset, the tag's own charset attribute is not
            // looked at.
            continue;
        }
        // The short form, with the charset as an attribute. The first tag that names one, in
        // either form, ends the search.
        const QString charset = attributes.value(kParserCharset).toString().trimmed();
        if (!charset.isEmpty())
            return charset.toUtf8();
    }
    return defaultCharset;
}

// Entries already in the map win over the page's Open Graph tags, whereas "title" and
// "description" are overwritten at the end.
void ParseMetaTags(const QString &text, QMap<QString, QString> &map)
{
    const QString title = FindTitle(text);
    QString description;
    for (const QStringView tag : FindTags(text, QLatin1String("<meta"))) {
        // Only a description or an Open Graph property with content counts.
        if (!tag.contains(kParserContent) ||
            !(tag.contains(kParserDescription) || tag.contains(QLatin1String("og:"))))
            continue;
        QString escaped = tag.toString();
        // A bare "&", as in "?a=1&b=2", is an error in XML and would lose the whole tag. Escaped,
        // it comes back from the reader as it was; an entity in the page, such as "&quot;", thus
        // stays undecoded in the value.
        escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        QXmlStreamAttributes attributes;
        if (!ReadTagAttributes(escaped, attributes))
            continue;
        const QString content = attributes.value(kParserContent).toString();
        if (content.isEmpty())
            continue;
        // Of several descriptions the last with content is kept, while of repeated Open Graph
        // properties the first is.
        if (attributes.value(kParserName) == kParserDescription) {
            description = content;
            continue;
        }
        const QString property = attributes.value(kParserProperty).toString();
        if (property.startsWith(QLatin1String("og:")) && !map.contains(property))
            map.insert(property, content);
    }
    // Link tags are a fallback for pages without "og:image". The first usable one in document
    // order is taken, whichever of the two kinds it is.
    if (!map.contains(kParserOgImage)) {
        for (const QStringView tag : FindTags(text, QLatin1String("<link"))) {
            // A cheap text test that saves an XML reader for stylesheets and the like; the exact
            // comparison of the rel value follows below.
            if (!tag.contains(QLatin1String("shortcut icon")) &&
                !tag.contains(QLatin1String("image_src")))
                continue;
            QXmlStreamAttributes attributes;
            if (!ReadTagAttributes(tag.toString(), attributes))
                continue;
            const QString rel = attributes.value(kParserRel).toString();
            const QString href = attributes.value(kParserHref).toString();
            if (rel.isEmpty() || href.isEmpty())
                continue;
            if (rel == QLatin1String("shortcut icon") || rel == QLatin1String("image_src")) {
                map.insert(kParserOgImage, href);
                break;
            }
        }
    }
    // Both plain keys exist afterwards, possibly with empty values. The page's own title comes
    // first and "og:title" stands in for it; the index operator also adds an empty "og:title" to
    // the map if it was missing.
    map.insert(kParserTitle, title.isEmpty() ? map[QStringLiteral("og:title")] : title);
    map.insert(kParserDescription,
        description.isEmpty() ? map[QStringLiteral("og:description")] : description);
}

void ParseHtml(const QByteArray &body, const QByteArray &headerCharset, QMap<QString, QString> &map)
{
    const qsizetype start = FindHeadStart(body);
    if (start < 0)
        return;
    const qsizetype close = FindHeadEnd(body);
    // The slice includes the seven bytes of "</head>". Without a closing tag after the start, it
    // runs to the end of the body.
    qsizetype end = close > start ? close + 7 : body.size();
    // Never more than 512 KiB of head, also when the head starts late in the page.
    end = qMin(end, start >= kParserMaxHead ? start + kParserMaxHead : kParserMaxHead);
    // With a start at 100, no closing tag and a body of 600000 bytes, the end is cut to 524288 and
    // the slice has 524188 bytes. A start at 600000 in a body of 2000000 ends at 1124288, a full
    // 524288 bytes.
    const QByteArray slice = body.mid(start, end - start);

    // A charset named in the page wins over the one from the header, which is just the default.
    const QByteArray charset = FindCharset(slice, headerCharset);
    LOG_DEBUG() << "Web page charset=" + QString::fromUtf8(charset);
    QString text;
    if (QTextCodec *codec = FindCodec(charset)) {
        // The decoded text ends before the first zero byte.
        const qsizetype zero = slice.indexOf('\0');
        text = codec->toUnicode(zero < 0 ? slice : slice.left(zero));
    } else {
        text = QString::fromUtf8(slice);
    }
    ParseMetaTags(text, map);
}

} // namespace ks::webpreview
