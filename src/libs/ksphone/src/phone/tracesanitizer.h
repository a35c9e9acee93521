#pragma once

#include <QtCore/QString>

namespace ks::phone {

/// Makes a SIP stack trace fit for the log: CR LF becomes LF, the final line end goes,
/// credentials in Authorization and Proxy-Authorization headers and message bodies (SDP,
/// SMS texts) are replaced by a marker. Safe on any thread.
class TraceSanitizer
{
public:
    static QString Sanitize(const QString &text);
};

} // namespace ks::phone
