#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ks::trackerhost {

/// Where the analytics service is and how it is spoken to: build settings, never compiled
/// into the tracker itself. While any of them is empty the tracker switches itself off.
struct ServiceEndpoint
{
    QString startupHost;
    QByteArray startupKey;
    QString reportPublicKey;

    /// The values the program was built with.
    static ServiceEndpoint FromBuild();
};

} // namespace ks::trackerhost
