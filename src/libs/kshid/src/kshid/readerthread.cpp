/*
 * Logs the destruction of a reader thread; the destructor does nothing else.
 */
#include "kshid/readerthread.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

ReaderThread::~ReaderThread()
{
    LOG_DEBUG() << "hid::ReaderThread::~ReaderThread";
}

} // namespace hid
