#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <optional>

/// The reading rules that the web API's records share, and the writing that each one reads back.
/// Every reader gives a value for any input: what is missing or of another JSON type gives the
/// rule's default.
namespace ChatApi::json {

/// A JSON string, else empty.
QString string(const QJsonObject &object, const QString &key);
/// A JSON number holding an integer that fits, else `defaultValue`.
int integer(const QJsonObject &object, const QString &key, int defaultValue = 0);
/// A JSON bool, else false.
bool boolean(const QJsonObject &object, const QString &key);
/// A number as its decimal text (a fraction or an out-of-range number gives "0"), else the
/// string rule: identifiers the service sends either way.
QString identifier(const QJsonObject &object, const QString &key);
/// A JSON string holding a decimal integer, else 0.
qint64 decimalString(const QJsonObject &object, const QString &key);

/// Absent or null gives nothing; a number gives its nearest integer (0 when out of range); a
/// string gives the integer it spells (0 when it spells none); anything else gives 0.
std::optional<qint64> nullableInteger(const QJsonValue &value);

/// Whole seconds since the epoch as a JSON number, in UTC; below 1 (or no number) gives a
/// null date.
QDateTime secondsDate(const QJsonObject &object, const QString &key);
QDateTime secondsDate(double seconds);
/// Milliseconds since the epoch as a number or a string of digits; absent or null gives a null
/// date.
QDateTime millisecondsDate(const QJsonObject &object, const QString &key);

/// Every element of the array as a string (a non-string gives an empty one).
QStringList stringList(const QJsonObject &object, const QString &key);
QJsonArray stringArray(const QStringList &list);

/// Inserts the date as the rule above reads it back; a null date is left out.
void insertSeconds(QJsonObject &object, const QString &key, const QDateTime &date);
void insertMilliseconds(QJsonObject &object, const QString &key, const QDateTime &date);

} // namespace ChatApi::json
