#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "desktop/desktop_export.h"

namespace desktop {

/// URL-scheme handlers of the current user, the freedesktop way: a desktop entry in the
/// user's applications folder whose MimeType lists x-scheme-handler/<scheme>, made the
/// default for that type in the user's mimeapps.list ([Default Applications]).
class KSDESKTOP_EXPORT UrlHandlers
{
public:
    /// $XDG_CONFIG_HOME/mimeapps.list.
    static QString MimeAppsListPath();
    /// Full path of the desktop entry with that id in the user's applications folder.
    static QString DesktopFilePath(const QString &desktopId);
    /// A desktop-file id made from a free name: characters other than letters, digits,
    /// ".", "_" and "-" become "-", and ".desktop" is appended.
    static QString DesktopIdFor(const QString &name);
    /// Whether the text is a URL scheme (a letter, then letters, digits, "+", "-", ".").
    static bool IsValidScheme(const QString &scheme);

    /// Writes the desktop entry `desktopId` that starts program with the arguments and
    /// the link (%u), and makes it the default handler of the scheme.
    static bool Register(const QString &scheme, const QString &desktopId, const QString &name,
        const QString &program, const QStringList &arguments);
    /// Removes the desktop entry and, when it is the scheme's default handler, that
    /// default; another program's default is left alone.
    static bool Unregister(const QString &scheme, const QString &desktopId);
    /// The first desktop id that mimeapps.list names as the scheme's default, or empty.
    static QString DefaultHandler(const QString &scheme);

    /// Lets the desktop know handlers changed: runs update-desktop-database on the
    /// applications folder when the tool is installed; otherwise nothing is needed.
    static void NotifyChanged();
};

} // namespace desktop
