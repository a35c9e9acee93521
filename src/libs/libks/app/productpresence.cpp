#include "libks/app/productpresence.h"

#include "desktop/sharedmarker.h"
#include "ksidentity/identity.h"

namespace ks::app {

ProductPresence::ProductPresence() = default;

ProductPresence::~ProductPresence() = default;

QString ProductPresence::SemaphoreKey()
{
    return desktop::SharedMarker::UserKey(QStringLiteral(KS_CLIENT_SEMAPHORE_KEY));
}

QString ProductPresence::SegmentKey()
{
    return desktop::SharedMarker::UserKey(QStringLiteral(KS_CLIENT_SEGMENT_KEY));
}

bool ProductPresence::Acquire()
{
    m_marker = std::make_unique<desktop::SharedMarker>(SemaphoreKey(), SegmentKey());
    return m_marker->Acquire() == desktop::SharedMarker::State::HeldElsewhere;
}

} // namespace ks::app
