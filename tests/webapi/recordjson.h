#pragma once

// Reading and writing one record, for the record tests and the fuzz target.

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace webapitest {

template<typename Serializer>
auto readWith(const QJsonObject &object)
{
    Serializer serializer;
    return serializer.fromJson(QJsonValue(object));
}

template<typename Serializer, typename Record>
QJsonObject writeWith(const Record &record)
{
    Serializer serializer;
    return serializer.toJson(record);
}

/// What the reader makes of `object`, written and read back, is the same record, and the writer
/// gives the same JSON for it again.
template<typename Serializer>
bool roundTrips(const QJsonObject &object)
{
    const auto record = readWith<Serializer>(object);
    const QJsonObject written = writeWith<Serializer>(record);
    const auto again = readWith<Serializer>(written);
    return again == record && writeWith<Serializer>(again) == written;
}

} // namespace webapitest
