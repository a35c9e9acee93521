/*
 * Turns a name supplied by a sender into a plain file name and then reserves a free path for it in
 * a folder. SafeName strips and shortens the name without touching the disk; Take expects such a
 * name and tries numbered variants against both the disk and the set of reserved paths. A
 * reservation lasts until Release is called with the very path that Take returned.
 */
#include "impl/downloadname.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ks::chat::impl {

namespace {

bool Dropped(QChar ch)
{
    switch (ch.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format: // bidirectional overrides make "exe.pdf" of "fdp.exe"
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Cut at the end to at most bytes of UTF-8, never inside a character.
QString CutToBytes(const QString &text, int bytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one unit. With 4 bytes allowed, "aéz€" uses 1 +
        // 2 + 1 and stops before the 3-byte euro sign.
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int size = int(QStringView(text).mid(end, width).toUtf8().size());
        if (used + size > bytes)
            break;
        used += size;
        end += width;
    }
    return text.left(end);
}

} // namespace

QString DownloadNames::SafeName(const QString &given, bool voice)
{
    QString name = given;
    const qsizetype slash =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    QString kept;
    kept.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        // A lone half of a surrogate pair is no character at all.
        if (ch.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            kept += ch;
            kept += name.at(++i);
        } else if (!ch.isSurrogate() && !Dropped(ch)) {
            kept += ch;
        }
    }
    name = kept.trimmed();
    // Trimming inside the loop matters: ". .x" becomes ".x" after the first pass and "x" after the
    // second.
    while (name.startsWith(QLatin1Char('.')))
        name = name.mid(1).trimmed();

    // Only the last dot counts, so "a.tar.gz" splits into "a.tar" and ".gz".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString base = dot > 0 ? name.left(dot).trimmed() : name;
    QString suffix = dot > 0 ? name.mid(dot) : QString();
    if (voice)
        suffix = QStringLiteral(".m4a");
    // A suffix longer than a tenth of the limit is part of the name.
    if (suffix.toUtf8().size() > kMaxNameBytes / 10) {
        base += suffix;
        suffix.clear();
    }
    if (base.isEmpty())
        base = voice ? QStringLiteral("voice") : QStringLiteral("file");
    // The suffix is paid for first: ".pdf" leaves 196 of the 200 bytes to the base. Trimming again
    // removes a blank that the cut may have left at the end.
    base = CutToBytes(base, kMaxNameBytes - int(suffix.toUtf8().size())).trimmed();
    return base + suffix;
}

QString DownloadNames::Take(const QString &folder, const QString &safeName)
{
    const QDir dir(folder);
    const qsizetype dot = safeName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? safeName.left(dot) : safeName;
    const QString suffix = dot > 0 ? safeName.mid(dot) : QString();
    // Copy 0 is the plain name. With "a.pdf" on disk and "a (1).pdf" reserved, the result is "a
    // (2).pdf".
    for (int copy = 0; copy <= kMaxCopies; ++copy) {
        const QString name =
            copy == 0 ? safeName : QStringLiteral("%1 (%2)%3").arg(base).arg(copy).arg(suffix);
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        const QFileInfo there(path);
        // exists() follows links and is false for a dangling one, hence the separate link test.
        // The set covers downloads that have not yet produced their file.
        if (m_taken.contains(path) || there.exists() || there.isSymLink())
            continue;
        m_taken.insert(path);
        return path;
    }
    return {};
}

void DownloadNames::Release(const QString &path)
{
    m_taken.remove(path);
}

} // namespace ks::chat::impl
