/*
 * Objects and arrays are wrapped in a QJsonDocument and so end in the document operator, while the
 * value operator chooses by type and hands containers back to those two.
 */
#include "common/json/jsonoutput.h"

QTextStream &operator<<(QTextStream &stream, const QJsonDocument &document)
{
    return stream << document.toJson(QJsonDocument::Indented);
}

QTextStream &operator<<(QTextStream &stream, const QJsonObject &object)
{
    return stream << QJsonDocument(object);
}

QTextStream &operator<<(QTextStream &stream, const QJsonArray &array)
{
    return stream << QJsonDocument(array);
}

QTextStream &operator<<(QTextStream &stream, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return stream << value.toObject();
    case QJsonValue::Array:
        return stream << value.toArray();
    case QJsonValue::Bool:
        return stream << (value.toBool() ? 1 : 0);
    case QJsonValue::Double:
        return stream << value.toDouble();
    case QJsonValue::String:
        // Written without quotes or escapes, so the string "1" and the number 1 both come out as
        // 1.
        return stream << value.toString();
    case QJsonValue::Null:
        return stream << "(null)";
    case QJsonValue::Undefined:
        break;
    }
    // Reached for Undefined, such as the result of looking up a key the object lacks.
    return stream << "(undefined)";
}
