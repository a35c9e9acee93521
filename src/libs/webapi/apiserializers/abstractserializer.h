#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

/// Root of every web API reader.
template<typename T>
class BaseSerializer
{
public:
    virtual ~BaseSerializer() = default;
};

/// Reads one T from a JSON object and writes it back. Readers never fail: whatever is missing or
/// of another JSON type takes its field's default.
template<typename T>
class AbstractSerializer : public BaseSerializer<T>
{
public:
    /// Reads from `value` taken as an object (anything else reads as the empty object).
    virtual T fromJson(const QJsonValue &value)
    {
        m_object = value.toObject();
        return read();
    }
    /// Reads from the object of the last fromJson.
    virtual T read() { return T(); }
    /// The record in the form the service sends it, so that reading it back gives it again.
    virtual QJsonObject toJson(const T &) { return QJsonObject(); }

    /// One E per element of the array under `key`, in order; an element that is not an object
    /// reads as the empty object, so none is skipped.
    template<typename E>
    QList<E> readArray(const QString &key, AbstractSerializer<E> &elementSerializer) const
    {
        return readArrayOf(m_object.value(key), elementSerializer);
    }

    /// The same for an array of another object than the one under reading.
    template<typename E>
    static QList<E> readArrayOf(const QJsonValue &value, AbstractSerializer<E> &elementSerializer)
    {
        const QJsonArray array = value.toArray();
        QList<E> result;
        result.reserve(array.size());
        for (const QJsonValue &element : array)
            result.append(elementSerializer.fromJson(QJsonValue(element.toObject())));
        return result;
    }

    /// The array that readArray reads back as `list`.
    template<typename E>
    static QJsonArray writeArray(const QList<E> &list, AbstractSerializer<E> &elementSerializer)
    {
        QJsonArray array;
        for (const E &element : list)
            array.append(elementSerializer.toJson(element));
        return array;
    }

protected:
    QJsonObject m_object;
};
