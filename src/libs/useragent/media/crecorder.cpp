/*
 * Starts the stack recorder on a file and reports the end of recording as a Qt signal. Start fills
 * the record with the options and this object as event handler; the stack later calls
 * OnRecordFinished, which queues recordFinished. Without a stack recorder the queries answer false
 * and the other calls NoMediaObject.
 */
#include "useragent/media/crecorder.h"

#include "KavroSIP/codes.h"

namespace KUA {

CRecorder::CRecorder(KavroSIP::IReference *recorder)
    : m_recorder(static_cast<KavroSIP::IRecorder *>(recorder))
{
    if (m_recorder)
        m_recorder->AddRef();
}

CRecorder::~CRecorder()
{
    if (m_recorder)
        m_recorder->Release();
}

// Null options leave the record's defaults in place. An empty file name reaches the stack as a
// zero-length string, not as a null pointer.
int CRecorder::Start(const QString &file, const RecordOptions *options)
{
    if (!m_recorder)
        return KavroSIP::Result::NoMediaObject;
    KavroSIP::IRecorder::StartRecord record;
    if (options) {
        record.firstValue = static_cast<quint32>(options->firstValue);
        record.flag = options->flag;
        record.thirdValue = options->thirdValue;
    }
    record.handler = this;
    const QByteArray name = file.toLocal8Bit();
    return m_recorder->Start(name.constData(), &record);
}

bool CRecorder::QueryRecorderFlagA()
{
    return m_recorder && m_recorder->QueryFlagA();
}

bool CRecorder::QueryRecorderFlagB()
{
    return m_recorder && m_recorder->QueryFlagB();
}

int CRecorder::RecorderCall()
{
    return m_recorder ? m_recorder->Call() : KavroSIP::Result::NoMediaObject;
}

bool CRecorder::QueryRecorderFlagC()
{
    return m_recorder && m_recorder->QueryFlagC();
}

bool CRecorder::QueryRecorderFlagD()
{
    return m_recorder && m_recorder->QueryFlagD();
}

bool CRecorder::OnRecordFinished()
{
    // The stack calls back on its own threads: the signal is queued to ours at once.
    QMetaObject::invokeMethod(
        this, [this] { emit recordFinished(); }, Qt::QueuedConnection);
    return true;
}

} // namespace KUA
