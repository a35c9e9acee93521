// Reads arbitrary text as the chat service's frames do, and every message record in it through
// the readers the client runs on what peers send: mentions, formatting, reactions, poll options
// and the payloads with their waveforms. Nothing may crash, and what is read stays bounded.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "impl/message.h"
#include "impl/messagejson.h"
#include "impl/payloads.h"

#include <cstdint>
#include <cstdlib>

using namespace ks::chat;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void readRecord(const QJsonObject &json)
{
    impl::json::MentionsFromJson(json.value(QLatin1String("mentions")).toArray());
    impl::json::AttributesFromJson(json.value(QLatin1String("attributes")).toArray());
    impl::json::ReactionsFromJson(json.value(QLatin1String("reactions")).toArray());
    impl::json::PollOptionsFromJson(
        json.value(QLatin1String("payload")).toObject().value(QLatin1String("options")).toArray());
    impl::Message::IsValid(json);
    const IPayloadPtr payload = impl::CreatePayload(json);
    if (const auto *media = dynamic_cast<const IMediaPayload *>(payload.data())) {
        const QList<double> bars = media->GetWaveform();
        require(bars.size() <= 256);
        for (double bar : bars)
            require(bar >= 0 && bar <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    readRecord(frame);
    // A push or a reply carries records in its data: one, or a list.
    for (const QLatin1String key : { QLatin1String("update"), QLatin1String("data") }) {
        const QJsonValue value = frame.value(key);
        if (value.isObject())
            readRecord(value.toObject());
        for (const QJsonValue &item : value.toArray())
            readRecord(item.toObject());
    }
    return 0;
}
