#pragma once

#include <QtCore/QUrl>

#include "common/kscommon_export.h"

namespace tools::url {

/// The form in which a link from a message, a ticket or any other text of the service may
/// leave the client, or an empty URL when it may not: web links as they are, mail links
/// with their address, subject and body only (a mail program may attach local files or
/// add recipients on a link's say). Any other scheme could start a program.
KSCOMMON_EXPORT QUrl ExternalLink(const QUrl &link);

/// Hands the link in its safe form to the desktop; false when refused or not opened.
KSCOMMON_EXPORT bool OpenExternalLink(const QUrl &link);

/// Opens a file the client saved itself with the desktop's handler for its type (xdg-open on
/// Linux); false when the path is not an existing file or the desktop did not take it. Never
/// for links from outside: their files were not chosen by the client.
KSCOMMON_EXPORT bool OpenLocalFile(const QString &path);

} // namespace tools::url
