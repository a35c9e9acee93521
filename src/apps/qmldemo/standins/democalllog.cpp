/*
 * Fills a call history with three fixed calls and lets a search finish at once without results.
 * fill writes a short WAV file into the model's temporary folder, builds the calls as JSON
 * messages, attaches a ready waveform to the recorded one and passes them to setCalls. The
 * constructor installs the environment and, when autoFill is on, refills an empty list once the
 * model stops being busy.
 */
#include "standins/democalllog.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QJsonObject>

#include <cmath>

#include "kschat/imessage.h"
#include "libks/addressbook/historycontactcontext.h"
#include "models/calllog/calllogitem.h"

namespace demo {

namespace {

// A fixed day, so that the pictures never change with the clock.
const QDateTime kDemoCallLogNoon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

// Builds a call message whose times derive from one offset: 5 minutes before noon gives a start of
// 11:55 UTC and a callId of 6. Offsets must differ between calls, or their callIds would collide.
// An unanswered call simply lacks "answer" and "end"; an empty recordPath gives a call without a
// record.
ks::chat::IMessagePtr DemoCallLogCall(const QString &sid, int minutesBefore, const QString &number,
    bool outgoing, bool answered, const QString &recordPath = {})
{
    const QDateTime start = kDemoCallLogNoon.addSecs(-60 * minutesBefore);
    QJsonObject call { { QStringLiteral("callId"), minutesBefore + 1 },
        { QStringLiteral("outgoing"), outgoing }, { QStringLiteral("state"), 3 },
        { QStringLiteral("start"), double(start.toMSecsSinceEpoch()) },
        { QStringLiteral("remote"),
            QJsonObject { { QStringLiteral("number"), number },
                { QStringLiteral("address"), QStringLiteral("sip:") + number } } } };
    if (answered) {
        // Answered 5 seconds after the start and ended at 187, so the conversation lasts 182
        // seconds, or 3:02.
        call.insert(QStringLiteral("answer"), double(start.addSecs(5).toMSecsSinceEpoch()));
        call.insert(QStringLiteral("end"), double(start.addSecs(187).toMSecsSinceEpoch()));
    }
    if (!recordPath.isEmpty())
        call.insert(QStringLiteral("recorded"), true);
    QJsonObject message { { QStringLiteral("type"), 0 }, { QStringLiteral("sid"), sid },
        { QStringLiteral("localId"), QStringLiteral("local-") + sid },
        { QStringLiteral("time"), double(start.toMSecsSinceEpoch()) },
        { QStringLiteral("outgoing"), outgoing }, { QStringLiteral("call"), call } };
    if (recordPath.isEmpty())
        return ks::chat::CreateMessageFromJson(message);
    // A record saved on this computer: only the client's own messages keep a local file.
    message.insert(
        QStringLiteral("local"), QJsonObject { { QStringLiteral("filePath"), recordPath } });
    return ks::chat::CreateOwnMessageFromJson(message);
}

/// Three seconds of a rising and falling tone, so that the waveform has a shape.
QString DemoCallLogWriteRecord(const QString &path)
{
    const int rate = 8000;
    const int count = rate * 3;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV fields are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus 24000 samples of 2
    // bytes, 48036 in total.
    out << quint32(36 + count * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples and 16000 bytes per second,
    // 2 bytes per frame, 16 bits per sample. Rate and sample width must agree with the loop below.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(count * 2);
    for (int i = 0; i < count; ++i) {
        // The sine runs through five half-periods over the record, and its absolute value makes
        // five swells. The peak of 20000 stays within qint16.
        const double envelope = std::fabs(std::sin(i * 3.14159 * 5 / count));
        out << qint16(20000 * envelope * std::sin(i * 0.2));
    }
    QFile file(path);
    // A failed open or a short write gives an empty path, which DemoCallLogCall then treats as a
    // call without a record.
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size() ? path : QString();
}

} // namespace

DemoCallLogModel::DemoCallLogModel(QObject *parent)
    : Models::CallLogListModel(parent)
{
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    environment->contactContext = [](const QString &number) {
        return ks::addressbook::contact::HistoryContactContext::Create(number, QString());
    };
    // A constant section key puts calls of any date into the same section.
    environment->dateSection = [](const QDateTime &) { return 0; };
    environment->hasRight = [](Models::CallLogEnvironment::Right) { return true; };
    setEnvironment(environment);
    // The row count check leaves a list that already has calls alone.
    connect(this, &Models::AbstractDataModel::busyChanged, this, [this](bool busy) {
        if (!busy && m_autoFill && rowCount() == 0)
            fill();
    });
}

DemoCallLogModel::~DemoCallLogModel() = default;

void DemoCallLogModel::fill()
{
    // Later fills overwrite the same file. The folder is removed along with the model, so the
    // record's path is valid only while the model lives.
    const QString record = DemoCallLogWriteRecord(m_folder.filePath(QStringLiteral("record.wav")));
    const auto recorded = DemoCallLogCall(
        QStringLiteral("101"), 5, QStringLiteral("74951112233"), false, true, record);
    // The waveform as if computed before, so that the picture never waits for it.
    QList<double> waveform;
    // 120 levels between 0 and 1: a fast wave scaled by a slow factor that moves between 0.3 and
    // 1.
    for (int i = 0; i < 120; ++i)
        waveform.append(
            std::fabs(std::sin(i * 0.13)) * (0.3 + 0.7 * std::fabs(std::sin(i * 0.031))));
    recorded->setProperty(Models::CallLogItem::kWaveformPathProperty, record);
    recorded->setProperty(Models::CallLogItem::kWaveformProperty, QVariant::fromValue(waveform));
    setCalls({ recorded,
        DemoCallLogCall(QStringLiteral("102"), 40, QStringLiteral("79161234567"), false, false),
        DemoCallLogCall(QStringLiteral("103"), 95, QStringLiteral("74957654321"), true, true) });
}

DemoCallLogSearchModel::DemoCallLogSearchModel(QObject *parent)
    : Models::CallLogSearchListModel(parent)
{
}

// Completes inside the call, so a listener has to be connected to searchFinished beforehand. The
// filter is stored first, so GetFilter already returns the new one when the signals arrive.
void DemoCallLogSearchModel::StartSearch(const ks::chat::CallsFilter &filter)
{
    m_filter = filter;
    setBusy(false);
    emit searchFinished();
}

} // namespace demo
