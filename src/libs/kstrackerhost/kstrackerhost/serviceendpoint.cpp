#include "kstrackerhost/serviceendpoint.h"

namespace ks::trackerhost {

ServiceEndpoint ServiceEndpoint::FromBuild()
{
    ServiceEndpoint endpoint;
    endpoint.startupHost = QStringLiteral(KS_ANALYTICS_STARTUP_HOST);
    endpoint.startupKey = QByteArrayLiteral(KS_ANALYTICS_STARTUP_KEY);
    endpoint.reportPublicKey = QStringLiteral(KS_ANALYTICS_REPORT_PUBLIC_KEY);
    return endpoint;
}

} // namespace ks::trackerhost
