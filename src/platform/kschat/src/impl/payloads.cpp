/*
 * Builds the payload object that fits a message's type and holds the getters that need more than
 * one field lookup. CreatePayload is the entry: it takes the "payload" object and the text out of
 * the message JSON and hands both to the chosen class. The list getters read the stored JSON again
 * at each call, so a caller that needs a list repeatedly does better to keep it.
 */
#include "impl/payloads.h"

#include "impl/callpayload.h"
#include "impl/contact.h"
#include "impl/messagejson.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

namespace {

/// Far more than any client draws; a sender's longer list is folded to this.
constexpr qsizetype kMaxWaveformBars = 256;

} // namespace

QList<double> MediaPayload::GetWaveform() const
{
    // The sender's levels, at most kMaxWaveformBars of them: each bar the loudest of its share.
    const QJsonArray levels = m_payload.value(QStringLiteral("waveform")).toArray();
    // With 600 levels and 256 bars, bar 0 covers levels 0 and 1, bar 1 covers 2 and 3, and bar 2
    // covers 4 to 6; no level is skipped or used twice. Up to 256 levels, each bar is one level.
    // An empty list never reaches the division by count.
    const qsizetype size = levels.size();
    const qsizetype count = qMin<qsizetype>(size, kMaxWaveformBars);
    QList<double> bars;
    bars.reserve(count);
    for (qsizetype bar = 0; bar < count; ++bar) {
        double level = 0;
        // Levels are held within 0 to 1, and an entry that is not a number counts as 0.
        for (qsizetype i = size * bar / count; i < size * (bar + 1) / count; ++i)
            level = qMax(level, qBound(0.0, levels.at(i).toDouble(), 1.0));
        bars.append(level);
    }
    return bars;
}

// The contact is made once, here, so GetContact hands out the same object each time. Without a
// "contact" entry it is made from an empty object.
ContactPayload::ContactPayload(const QJsonObject &payload, const QString &text)
    : JsonPayload(payload, text)
    , m_contact(new Contact(nullptr, payload.value(QStringLiteral("contact")).toObject()))
{
}

QList<PollOption> PollPayload::GetOptions() const
{
    return json::PollOptionsFromJson(m_payload.value(QStringLiteral("options")).toArray());
}

// False for a poll without options.
bool PollPayload::HasMyVote() const
{
    const QList<PollOption> options = GetOptions();
    return std::any_of(
        options.cbegin(), options.cend(), [](const PollOption &option) { return option.myVote; });
}

QStringList ChatEventPayload::GetTargetAccounts() const
{
    return json::Strings(m_payload.value(QStringLiteral("targets")).toArray());
}

IPayloadPtr CreatePayload(const QJsonObject &message)
{
    const QJsonObject payload = message.value(QStringLiteral("payload")).toObject();
    const QString text = message.value(QStringLiteral("text")).toString();
    // The -1 matters: a missing type would otherwise read as 0, which is TypeCall.
    switch (message.value(QStringLiteral("type")).toInt(-1)) {
    case json::TypeCall:
    case json::TypeCallRecord:
        // Calls get the whole message, not just its "payload" object.
        return IPayloadPtr(new CallPayload(message));
    case json::TypeContact:
        return IPayloadPtr(new ContactPayload(payload, text));
    case json::TypeFax:
        return IPayloadPtr(new FaxPayload(payload, text));
    case json::TypeFile:
        return IPayloadPtr(new FilePayload(payload, text));
    case json::TypeGeo:
        return IPayloadPtr(new GeoLocationPayload(payload, text));
    case json::TypeImage:
        return IPayloadPtr(new ImagePayload(payload, text));
    case json::TypeSms:
        return IPayloadPtr(new SmsPayload(payload, text));
    case json::TypeVideo:
        return IPayloadPtr(new VideoPayload(payload, text));
    case json::TypeVoice:
        return IPayloadPtr(new MediaPayload(payload, text));
    case json::TypePoll:
        return IPayloadPtr(new PollPayload(payload, text));
    case json::TypeChatEvent:
        return IPayloadPtr(new ChatEventPayload(payload, text));
    case json::TypeVideoCall:
        return IPayloadPtr(new VideoCallPayload(payload, text));
    // Takes in text and deleted messages as well as unknown types, so the result is never null.
    default:
        return IPayloadPtr(new TextPayload(payload, text));
    }
}

} // namespace ks::chat::impl
