#include "libks/app/productpresence.h"

#include "desktop/sharedmarker.h"

namespace ks::app {

ProductPresence::ProductPresence() = default;

ProductPresence::~ProductPresence() = default;

QString ProductPresence::SemaphoreKey()
{
    return desktop::SharedMarker::UserKey(
        QStringLiteral("Kavro-Solvek-{08E4B828-28BA-4FC5-AA46-D8CFFF46ACE9}"));
}

QString ProductPresence::SegmentKey()
{
    return desktop::SharedMarker::UserKey(
        QStringLiteral("Kavro-Solvek-{11BA3141-FA8A-4E67-B176-8467F290049F}"));
}

bool ProductPresence::Acquire()
{
    m_marker = std::make_unique<desktop::SharedMarker>(SemaphoreKey(), SegmentKey());
    return m_marker->Acquire() == desktop::SharedMarker::State::HeldElsewhere;
}

} // namespace ks::app
