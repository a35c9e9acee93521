#include "vpbx/sessionstep.h"

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/sessiondata.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

SessionStep::SessionStep(api::API *api, SessionData *data, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_data(data)
{
}

const QString &SessionStep::State() const
{
    return m_data->stateName;
}

void SessionStep::AbortOnStateExit(api::Request *request) const
{
    connect(m_data, &SessionData::stateExited, request, &api::Request::Abort);
}

void SessionStep::Fail(int error, const QString &status)
{
    LOG_ERROR() << QStringLiteral("Failed (%1/'%2')").arg(error).arg(status);
    emit failed(error, status);
}

} // namespace ks::vpbx
