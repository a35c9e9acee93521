#pragma once

#include <QtCore/QString>

namespace ks::diagnost {

/// What a report packs unless told otherwise: logs, dumps, descriptions and comments.
inline QString DefaultArchiveWildcards()
{
    return QStringLiteral("*.log*;*.dmp;*.rpt;*.txt");
}

/// Never packed, whatever the masks say: settings, databases and stores that may hold
/// secrets or personal data.
inline QString ExcludedArchiveWildcards()
{
    return QStringLiteral("*.ini;*.conf;*.db;*.db-*;*.sqlite*;*.dat;*.yml;*.yaml;*.key;*.pem;"
                          "*.p12;*.pfx");
}

} // namespace ks::diagnost
