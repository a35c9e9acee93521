#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

namespace ChatApi {

/// The envelope almost every reply of the web API arrives in. "data" is one object or an array;
/// both readings are always made and each caller takes the one its endpoint delivers.
template<typename T>
struct Payload
{
    QString status;
    int statusCode = 0;
    T data {};
    QList<T> dataList;
};

/// Reads the envelope; T's own reader (SerializerOf<T>) reads "data".
template<typename T>
class PayloadSerializer : public AbstractSerializer<Payload<T>>
{
public:
    Payload<T> read() override
    {
        using Reader = typename SerializerOf<T>::Type;
        const QJsonObject &object = this->m_object;
        Payload<T> payload;
        payload.status = object.value(QLatin1String("status")).toString();
        payload.statusCode = object.value(QLatin1String("statusCode")).toInt(0);
        Reader dataReader;
        payload.data =
            dataReader.fromJson(QJsonValue(object.value(QLatin1String("data")).toObject()));
        Reader elementReader;
        payload.dataList = this->readArray(QStringLiteral("data"), elementReader);
        return payload;
    }
};

} // namespace ChatApi
