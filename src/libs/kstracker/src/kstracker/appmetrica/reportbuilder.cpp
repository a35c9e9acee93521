#include "kstracker/appmetrica/reportbuilder.h"

#include "appmetrica.pb.h"
#include "kstracker/appmetrica/formatting.h"
#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"

namespace ks::tracker::appmetrica {

namespace {

using Report = proto::ReportMessage;
using ReportEvent = proto::ReportMessage::Session::Event;

void NumberEvent(ReportEvent *event, EventNumbering &numbering)
{
    ++numbering.globalEventNumber;
    event->set_number_in_session(numbering.numberInSession++);
    event->set_global_number(quint64(numbering.globalEventNumber));
    event->set_number_of_type(quint64(numbering.globalEventNumber));
}

void AddSessionOpeningEvents(Report::Session *session, EventNumbering &numbering)
{
    static constexpr ReportEvent::EventType kTypes[] = { ReportEvent::EVENT_INIT,
        ReportEvent::EVENT_START, ReportEvent::EVENT_FIRST };
    quint64 time = 0;
    for (const ReportEvent::EventType type : kTypes) {
        ReportEvent *event = session->add_events();
        NumberEvent(event, numbering);
        event->set_time(time++);
        event->set_type(quint32(type));
    }
    numbering.sessionEventsSent = true;
}

void AddQueuedEvent(Report::Session *session, const QueuedEvent &queued, qint64 sessionStartSecs,
    EventNumbering &numbering)
{
    ReportEvent *event = session->add_events();
    NumberEvent(event, numbering);
    event->set_time(quint64(qMax<qint64>(0, queued.time.toSecsSinceEpoch() - sessionStartSecs)));
    event->set_type(queued.type);
    if (!queued.name.isEmpty())
        event->set_name(queued.name.toStdString());
    if (!queued.value.isEmpty())
        event->set_value(queued.value.constData(), size_t(queued.value.size()));
}

void FillSession(Report::Session *session, const ReportContext &context)
{
    session->set_id(quint64(context.state.sessionId));
    auto *description = session->mutable_session_desc();
    auto *startTime = description->mutable_start_time();
    startTime->set_timestamp(quint64(context.sessionStartSecs));
    startTime->set_time_zone(context.config.timeZoneOffset);
    description->set_locale(context.config.locale.toStdString());
    description->set_session_type(Report::Session::SessionDesc::SESSION_FOREGROUND);
}

void FillRequestParameters(Report::RequestParameters *parameters, const ReportContext &context)
{
    parameters->set_uuid(context.state.uuid.toStdString());
    parameters->set_device_id(context.state.deviceId.toStdString());
    parameters->set_app_version_name(context.environment.appVersion.toStdString());
    parameters->set_os_version(context.environment.osVersion.toStdString());
    parameters->set_locale(context.config.locale.toStdString());
    parameters->set_is_rooted(false);
    parameters->set_app_build_number(1);
    parameters->set_api_key_128(context.config.apiKey.toStdString());
}

} // namespace

bool ReportBuilder::BuildReportMessage(const QList<QueuedEvent> &batch,
    const ReportContext &context, EventNumbering &numbering, QByteArray &serialized, QString &error)
{
    Report report;
    Report::Session *session = report.add_sessions();
    FillSession(session, context);
    session->mutable_events()->Reserve(int(batch.size()) + (numbering.sessionEventsSent ? 0 : 3));
    if (!numbering.sessionEventsSent)
        AddSessionOpeningEvents(session, numbering);
    for (const QueuedEvent &queued : batch)
        AddQueuedEvent(session, queued, context.sessionStartSecs, numbering);

    FillRequestParameters(report.mutable_report_request_parameters(), context);
    report.add_certificates_sha1_fingerprints(AppIdFingerprint(context.config.appId).toStdString());

    std::string bytes;
    if (!report.SerializeToString(&bytes)) {
        error = QStringLiteral("protobuf serialization failed: %1")
                    .arg(QString::fromStdString(report.InitializationErrorString()));
        return false;
    }
    serialized = QByteArray(bytes.data(), qsizetype(bytes.size()));
    return true;
}

QByteArray ReportBuilder::SerializeStringProfile(const QString &key, const QString &value)
{
    proto::Profile profile;
    proto::Profile::Attribute *attribute = profile.add_attributes();
    const QByteArray name = key.toUtf8();
    const QByteArray text = value.toUtf8();
    attribute->set_name(name.constData(), size_t(name.size()));
    attribute->set_type(proto::Profile::Attribute::STRING);
    attribute->mutable_meta_info()->set_set_if_undefined(false);
    attribute->mutable_meta_info()->set_reset(false);
    attribute->mutable_value()->set_string_value(text.constData(), size_t(text.size()));
    std::string bytes;
    if (!profile.SerializeToString(&bytes))
        return {};
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace ks::tracker::appmetrica
