#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include "models/numbers/numberformat.h"

/// A SIP identifier: user, "@", host, without a scheme. Plain copyable value.
struct SipNumber
{
    QString uri;
    /// The common library's SIP-identifier check accepts the uri.
    bool valid = false;

    SipNumber() = default;
    explicit SipNumber(const QString &text);

    bool isValid() const { return valid; }
    QString toString(NumberFormat format) const;

    /// User (white space removed) "@" host of a text with an optional "sip:" in any case; the
    /// last "@" separates them. Empty without a user or host.
    static QString normalize(const QString &text);

    bool operator==(const SipNumber &other) const
    {
        return valid == other.valid && uri == other.uri;
    }
    bool operator!=(const SipNumber &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SipNumber)
