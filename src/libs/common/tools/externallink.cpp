/*
 * Filters links by scheme before they reach the desktop: OpenExternalLink opens only what
 * ExternalLink returns, while OpenLocalFile is a separate route that takes a path and accepts
 * existing files only.
 */
#include "common/tools/externallink.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

namespace tools::url {

QUrl ExternalLink(const QUrl &link)
{
    if (!link.isValid())
        return {};
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return link.host().isEmpty() ? QUrl() : link;
    if (scheme != QLatin1String("mailto"))
        return {};
    const QString address = link.path(QUrl::FullyDecoded).trimmed();
    // The path is already decoded here, so %3F in the address shows up as a question mark and the
    // link is refused.
    if (address.isEmpty() || address.contains(QLatin1Char('?')))
        return {};
    QUrlQuery kept;
    const QUrlQuery given(link);
    // Names compare in lower case and the first of each wins: ?Subject=A&subject=B&cc=x keeps only
    // subject=A.
    for (const auto &[key, value] : given.queryItems(QUrl::FullyDecoded)) {
        const QString name = key.toLower();
        if ((name == QLatin1String("subject") || name == QLatin1String("body")) &&
            !kept.hasQueryItem(name))
            kept.addQueryItem(name, value);
    }
    QUrl safe;
    safe.setScheme(QStringLiteral("mailto"));
    safe.setPath(address);
    if (!kept.isEmpty())
        safe.setQuery(kept);
    return safe;
}

bool OpenExternalLink(const QUrl &link)
{
    const QUrl safe = ExternalLink(link);
    return !safe.isEmpty() && QDesktopServices::openUrl(safe);
}

bool OpenLocalFile(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace tools::url
