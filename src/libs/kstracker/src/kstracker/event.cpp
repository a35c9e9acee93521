#include "kstracker/event.h"

namespace ks::tracker {

Event::Event(const QString &category, const QString &action, const QString &label,
    const QVariant &value, const QMap<QString, QVariant> &params)
    : category(category)
    , action(action)
    , label(label)
    , value(value)
    , params(params)
    , time(QDateTime::currentDateTimeUtc())
{
}

Event::Event(const Event &other) = default;
Event::Event(Event &&other) noexcept = default;
Event &Event::operator=(const Event &other) = default;
Event &Event::operator=(Event &&other) noexcept = default;
Event::~Event() = default;

} // namespace ks::tracker
