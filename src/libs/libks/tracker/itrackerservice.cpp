/*
 * Holds the common parameters and the default hand-over. Batches go through the virtual PushEvent
 * and PushScreenView, so a subclass that overrides those shapes batched messages too.
 */
#include "libks/tracker/itrackerservice.h"

#include "kstracker/event.h"
#include "kstracker/screenview.h"

namespace ks::tracker {

ITrackerService::~ITrackerService() = default;

void ITrackerService::SetCommonParameter(const QString &name, const QVariant &value)
{
    // Only an invalid value or an empty string removes the name; 0 and false are stored like other
    // values.
    const bool empty = !value.isValid() ||
        (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
    if (empty)
        m_commonParameters.remove(name);
    else
        m_commonParameters.insert(name, value);
}

void ITrackerService::PushEvent(const Event &event)
{
    SendEvent(event.category, event.action, event.label);
}

void ITrackerService::PushScreenView(const ScreenView &) { }

void ITrackerService::PushMessages(const QList<Event> &events, const QList<ScreenView> &screenViews)
{
    for (const Event &event : events)
        PushEvent(event);
    for (const ScreenView &screenView : screenViews)
        PushScreenView(screenView);
}

} // namespace ks::tracker
