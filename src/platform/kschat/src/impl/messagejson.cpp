/*
 * Turns message JSON into the library's records and back, and trims message JSON that has grown
 * past the limits. Reading is lenient: a missing or mistyped field takes the zero or empty value
 * of its type, and each reader then decides whether such an entry is dropped or kept. The trimming
 * functions work on the raw JSON, before any record is made from it, and hand back either the same
 * content or a copy with the oversized fields replaced. No state is kept here between calls.
 */
#include "impl/messagejson.h"

#include <algorithm>
#include <numeric>

#include <QtCore/QSet>
#include <QtCore/QTimeZone>

namespace ks::chat::impl::json {

// Calls to polls form one unbroken run, 0 to 11, while deleted, chat event and video call stand
// apart at 13, 14 and 17. So 12, 15, 16 and negative numbers are refused, and a type added outside
// the run has to be named here too.
bool IsKnownType(int type)
{
    return (type >= TypeCall && type <= TypePoll) || type == TypeDeleted || type == TypeChatEvent ||
        type == TypeVideoCall;
}

// A fax is left out: its payload carries no file name, size or file id.
bool IsFileType(int type)
{
    return type == TypeFile || type == TypeImage || type == TypeVideo || type == TypeVoice;
}

QJsonArray MentionsToJson(const QList<MentionPayload> &mentions)
{
    QJsonArray array;
    for (const MentionPayload &mention : mentions)
        array.append(QJsonObject { { QStringLiteral("account"), mention.account },
            { QStringLiteral("position"), mention.position },
            { QStringLiteral("length"), mention.length } });
    return array;
}

// A missing position reads as 0 and passes as the start of the text, while a missing length reads
// as 0 and drops the mention. The end is not compared with the text, which is not at hand here.
QList<MentionPayload> MentionsFromJson(const QJsonArray &array)
{
    QList<MentionPayload> mentions;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        MentionPayload mention;
        mention.account = o.value(QStringLiteral("account")).toString();
        mention.position = o.value(QStringLiteral("position")).toInt();
        mention.length = o.value(QStringLiteral("length")).toInt();
        if (mention.position >= 0 && mention.length > 0)
            mentions.append(mention);
    }
    return mentions;
}

QJsonArray AttributesToJson(const QList<TextAttribute> &attributes)
{
    QJsonArray array;
    for (const TextAttribute &attribute : attributes)
        array.append(
            QJsonObject { { QStringLiteral("type"), TextAttributeTypeToString(attribute.type) },
                { QStringLiteral("position"), attribute.position },
                { QStringLiteral("length"), attribute.length } });
    return array;
}

// The kind travels by name, and TextAttributeTypeFromString fills attribute.type through its
// second argument. The result is what NormalizeTextAttributes makes of the spans, so it need not
// match the array entry for entry.
QList<TextAttribute> AttributesFromJson(const QJsonArray &array)
{
    QList<TextAttribute> attributes;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        TextAttribute attribute;
        // Spans of a kind this build does not know are dropped, not guessed.
        if (!TextAttributeTypeFromString(
                o.value(QStringLiteral("type")).toString(), attribute.type))
            continue;
        attribute.position = o.value(QStringLiteral("position")).toInt();
        attribute.length = o.value(QStringLiteral("length")).toInt();
        attributes.append(attribute);
    }
    return NormalizeTextAttributes(attributes, -1);
}

QJsonArray ReactionsToJson(const QList<Reaction> &reactions)
{
    QJsonArray array;
    for (const Reaction &reaction : reactions) {
        QJsonObject o { { QStringLiteral("emoji"), reaction.emoji },
            { QStringLiteral("count"), reaction.count },
            { QStringLiteral("mine"), reaction.mine } };
        // The key is left out when no accounts are known; ReactionsFromJson reads a missing key
        // back as an empty list.
        if (!reaction.accounts.isEmpty())
            o.insert(QStringLiteral("accounts"), QJsonArray::fromStringList(reaction.accounts));
        array.append(o);
    }
    return array;
}

// Drops entries without an emoji or with a count below 1, but does not look for repeats or long
// lists: WithReactionsCapped does that on the JSON.
QList<Reaction> ReactionsFromJson(const QJsonArray &array)
{
    QList<Reaction> reactions;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        Reaction reaction;
        reaction.emoji = o.value(QStringLiteral("emoji")).toString();
        reaction.count = o.value(QStringLiteral("count")).toInt();
        reaction.mine = o.value(QStringLiteral("mine")).toBool();
        reaction.accounts = Strings(o.value(QStringLiteral("accounts")).toArray());
        if (!reaction.emoji.isEmpty() && reaction.count > 0)
            reactions.append(reaction);
    }
    return reactions;
}

QJsonArray PollOptionsToJson(const QList<PollOption> &options)
{
    QJsonArray array;
    for (const PollOption &option : options)
        array.append(QJsonObject { { QStringLiteral("text"), option.text },
            { QStringLiteral("votes"), option.votes }, { QStringLiteral("mine"), option.myVote } });
    return array;
}

// Every entry yields an option, even an empty one, so an option keeps the index it has in the
// service's array.
QList<PollOption> PollOptionsFromJson(const QJsonArray &array)
{
    QList<PollOption> options;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        options.append(PollOption { o.value(QStringLiteral("text")).toString(),
            o.value(QStringLiteral("votes")).toInt(), o.value(QStringLiteral("mine")).toBool() });
    }
    return options;
}

// The result is in UTC whatever the machine's zone, and a negative value counts as no time, like
// 0.
QDateTime TimeFrom(const QJsonValue &value)
{
    const qint64 ms = Int64(value);
    if (ms <= 0)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

// An invalid time is written as 0, which TimeFrom turns back into an invalid one. The number is a
// double, exact for whole milliseconds up to 2^53.
QJsonValue TimeTo(const QDateTime &time)
{
    return time.isValid() ? QJsonValue(double(time.toMSecsSinceEpoch())) : QJsonValue(0);
}

namespace {

// The ranges ("position", "length") that lie within the first size characters.
QJsonArray RangesWithin(const QJsonArray &ranges, qsizetype size)
{
    // A range that crosses the end is dropped whole, not shortened: with size 10, position 8 and
    // length 2 ends at 10 and stays, while length 3 ends at 11 and goes.
    QJsonArray kept;
    for (const QJsonValue &value : ranges) {
        const QJsonObject range = value.toObject();
        // Read as a double because toInt gives 0 for a number outside the int range, which would
        // pass for a range at the start of the text.
        const qint64 position = qint64(range.value(QLatin1String("position")).toDouble());
        const qint64 length = qint64(range.value(QLatin1String("length")).toDouble());
        if (position >= 0 && length > 0 && position + length <= size)
            kept.append(value);
    }
    return kept;
}

} // namespace

// When the text is missing, not a string or short enough, the JSON comes back untouched, its
// mentions and attributes included.
QJsonObject WithTextCut(QJsonObject json)
{
    const auto text = json.constFind(QLatin1String("text"));
    if (text == json.constEnd() || !text->isString())
        return json;
    QString value = text->toString();
    if (value.size() <= kMaxTextLength)
        return json;
    qsizetype size = kMaxTextLength;
    // A high surrogate in the last kept place has its other half beyond the cut, so it goes too
    // and 63999 units remain instead of 64000.
    if (value.at(size - 1).isHighSurrogate())
        --size;
    value.truncate(size);
    json.insert(QLatin1String("text"), value);
    // What marked the text cut away goes with it: a peer's list of them is as long as it likes.
    for (const QLatin1String key : { QLatin1String("mentions"), QLatin1String("attributes") }) {
        // Looked up anew for each key, because insert may invalidate iterators into the object.
        const auto ranges = json.constFind(key);
        if (ranges != json.constEnd() && ranges->isArray())
            json.insert(key, RangesWithin(ranges->toArray(), size));
    }
    return json;
}

QJsonObject WithReactionsCapped(QJsonObject json)
{
    const auto found = json.constFind(QLatin1String("reactions"));
    if (found == json.constEnd() || !found->isArray())
        return json;
    const QJsonArray array = found->toArray();
    QJsonArray kept;
    QSet<QString> seen;
    bool changed = false;
    for (const QJsonValue &value : array) {
        QJsonObject o = value.toObject();
        const QString emoji = o.value(QLatin1String("emoji")).toString();
        // A count that is missing, fractional or too big for an int reads as 0 and is dropped here
        // as well.
        if (emoji.isEmpty() || emoji.size() > kMaxReactionLength ||
            o.value(QLatin1String("count")).toInt() < 1 || seen.contains(emoji)) {
            changed = true;
            continue;
        }
        // Noted only once an entry has passed, so the first usable entry of an emoji wins: after
        // one with count 0, a later one with count 3 is still kept.
        seen.insert(emoji);
        const QJsonArray accounts = o.value(QLatin1String("accounts")).toArray();
        // Only the list of names is shortened; the count stays, so it may be higher than the
        // number of accounts listed.
        if (accounts.size() > kMaxReactionAccounts) {
            QJsonArray shortened;
            for (qsizetype i = 0; i < kMaxReactionAccounts; ++i)
                shortened.append(accounts.at(i));
            o.insert(QLatin1String("accounts"), shortened);
            changed = true;
        }
        kept.append(o);
    }
    if (kept.size() > kMaxMessageReactions) {
        // The most used stay, in the order the service gave them.
        QList<qsizetype> order(kept.size());
        std::iota(order.begin(), order.end(), 0);
        QList<int> counts;
        counts.reserve(kept.size());
        for (const QJsonValue &value : std::as_const(kept))
            counts.append(value.toObject().value(QLatin1String("count")).toInt());
        // Sorts indexes, not entries, so the original order can be restored below. With counts 5,
        // 9, 5, 12 and room for three, the indexes become 3, 1, 0, 2; the cut leaves 3, 1, 0, and
        // sorting those gives 0, 1, 3. Being stable, the sort lets the earlier of two equal counts
        // stay.
        std::stable_sort(order.begin(), order.end(),
            [&counts](qsizetype a, qsizetype b) { return counts.at(a) > counts.at(b); });
        order.resize(kMaxMessageReactions);
        std::sort(order.begin(), order.end());
        QJsonArray top;
        for (const qsizetype i : std::as_const(order))
            top.append(kept.at(i));
        kept = top;
        changed = true;
    }
    // Without a change the original array is left in place instead of being written again.
    if (changed)
        json.insert(QLatin1String("reactions"), kept);
    return json;
}

// Accepts a number or a string of digits. A string keeps all 64 bits, where a JSON number read as
// a double is exact only up to 2^53. Text that is not a number, and a missing value, give 0.
qint64 Int64(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().toLongLong();
    return qint64(value.toDouble());
}

// An entry that is not a string becomes an empty string, so the list is as long as the array.
QStringList Strings(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toString());
    return list;
}

} // namespace ks::chat::impl::json
