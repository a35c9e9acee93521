/*
 * Queues each digit as its own item, with no busy retries yet.
 */
#include "useragent/call/cdtmfqueue.h"

namespace KUA {

void CDtmfQueue::Append(const QByteArray &digits, int mode, int pause)
{
    for (const char digit : digits)
        m_items.append(DtmfItem { digit, mode, pause, 0 });
}

} // namespace KUA
