#include "kschat/callsfilter.h"

namespace ks::chat {

bool CallsFilter::isEmpty() const
{
    return (m_type < Missed || m_type > VoiceMail) && m_searchString.isEmpty() &&
        m_numbers.isEmpty() && !m_from.isValid() && !m_to.isValid();
}

} // namespace ks::chat
