/*
 * Stores the session before emitting ready, so handlers read the new one.
 */
#include "standins/standinchat.h"

namespace standins {

void ChatSessionSource::SetSession(const ks::chat::ISessionPtr &session)
{
    m_session = session;
    emit ready();
}

} // namespace standins
