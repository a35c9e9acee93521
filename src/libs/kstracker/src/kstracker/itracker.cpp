#include "kstracker/itracker.h"

namespace ks::tracker {

ITracker::ITracker(QObject *parent)
    : QObject(parent)
{
}

ITracker::~ITracker() = default;

} // namespace ks::tracker
