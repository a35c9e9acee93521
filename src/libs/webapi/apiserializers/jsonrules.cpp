/*
 * Implements the shared reading rules on top of Qt's QJsonValue conversions. A missing key gives
 * an undefined value, which those conversions turn into their default, so most readers need no
 * test for presence; nullableInteger tests for it because there absence is an answer of its own.
 * The date readers reduce their input to a number first and then build the date, and the insert
 * functions do the reverse.
 */
#include "webapi/apiserializers/jsonrules.h"

#include <cmath>
#include <limits>

namespace ChatApi::json {

namespace {

// Doubles at or beyond this cannot become a 64-bit integer.
constexpr double IntegerLimit = 9.2e18;

} // namespace

QString string(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

int integer(const QJsonObject &object, const QString &key, int defaultValue)
{
    return object.value(key).toInt(defaultValue);
}

bool boolean(const QJsonObject &object, const QString &key)
{
    return object.value(key).toBool(false);
}

QString identifier(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Numbers need their own branch because toString() on a JSON number gives an empty string: 42
    // becomes "42" here.
    if (value.isDouble())
        return QString::number(value.toInteger(0));
    return value.toString();
}

qint64 decimalString(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString().toLongLong();
}

std::optional<qint64> nullableInteger(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isString())
        return value.toString().toLongLong();
    if (!value.isDouble())
        return 0;
    // Stands for "not an integer": toInteger returns it for a fraction or an out-of-range number.
    // Integers are taken this way first because a double loses exactness above 2^53.
    constexpr qint64 notIntegral = std::numeric_limits<qint64>::min();
    const qint64 exact = value.toInteger(notIntegral);
    if (exact != notIntegral)
        return exact;
    const double number = value.toDouble();
    // Written as a negated "less than" so that NaN also ends here, and so that llround below gets
    // only values it can represent.
    if (!(std::fabs(number) < IntegerLimit))
        return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return qint64(std::llround(number));
}

QDateTime secondsDate(const QJsonObject &object, const QString &key)
{
    return secondsDate(object.value(key).toDouble(0.0));
}

QDateTime secondsDate(double number)
{
    const double seconds = std::trunc(number);
    // The fraction is already cut, so 1.9 counts as 1 and 0.9 as 0, which gives a null date. The
    // negated comparison catches NaN too.
    if (!(seconds >= 1.0) || seconds >= IntegerLimit)
        return QDateTime();
    // An instant, kept in UTC: a local date costs a time-zone look-up at every making,
    // comparing and reading of it, and the pages show it in local time anyway.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

QDateTime millisecondsDate(const QJsonObject &object, const QString &key)
{
    const std::optional<qint64> milliseconds = nullableInteger(object.value(key));
    if (!milliseconds)
        return QDateTime();
    // Unlike the seconds rule, 0 is a real date here, the epoch itself, and the result is in local
    // time.
    return QDateTime::fromMSecsSinceEpoch(*milliseconds);
}

QStringList stringList(const QJsonObject &object, const QString &key)
{
    const QJsonArray array = object.value(key).toArray();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(element.toString());
    return list;
}

QJsonArray stringArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

void insertSeconds(QJsonObject &object, const QString &key, const QDateTime &date)
{
    if (date.isValid())
        object.insert(key, date.toSecsSinceEpoch());
}

void insertMilliseconds(QJsonObject &object, const QString &key, const QDateTime &date)
{
    if (date.isValid())
        object.insert(key, date.toMSecsSinceEpoch());
}

} // namespace ChatApi::json
