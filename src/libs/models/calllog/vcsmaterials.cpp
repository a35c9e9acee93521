/*
 * Presents a meeting's video recording and the two PDF documents made from it as call-record items
 * with a status, display texts and a download. New data enters through Update(), which turns the
 * numeric statuses into an item status, stores the size and in some cases asks whether the file is
 * available. The texts are computed on demand from the item's state and status. Answers and
 * download results come back through the On... methods, which show notifications, and flags set by
 * the user's own retry or request decide whether some of these appear.
 */
#include "models/calllog/vcsmaterials.h"

#include <QtCore/QTime>

namespace ks {

namespace {

const QString VcsMaterialsSeparator = QStringLiteral(" • ");

// Escapes the text first, so a translation containing < or & shows as written instead of being
// read as markup.
QString VcsMaterialsRed(const QString &text)
{
    return QStringLiteral("<font color=\"#e53935\">") + text.toHtmlEscaped();
}

// Tells whether a document can be requested from the recording: statuses 3 and 6 qualify, while 2,
// 4 and 5 do not.
bool VcsMaterialsAiRequestable(int status)
{
    return status == VcsRecordReady || status == VcsRecordReadyForAi;
}

// Fills %1 with the date and %2 with the time, both in the local time zone. The time uses a dot,
// so 14:05 becomes 14.05, because Windows does not allow a colon in file names.
QString VcsMaterialsFileName(const QString &pattern, const QDateTime &start)
{
    const QDateTime local = start.toLocalTime();
    return pattern.arg(
        local.toString(QStringLiteral("dd.MM.yyyy")), local.toString(QStringLiteral("hh.mm")));
}

} // namespace

VcsRecordItem::VcsRecordItem(const VcsRecordInfo &info, MeetingServicesPtr services)
    : CallRecordItem(VideoKind, info.id, std::move(services))
{
    Update(info);
}

QString VcsRecordItem::FileNameFor(const QDateTime &start)
{
    return VcsMaterialsFileName(tr("Запись встречи %1 с %2.mp4"), start);
}

void VcsRecordItem::Update(const VcsRecordInfo &info)
{
    // The times are stored before the status is handled, because the failure message below builds
    // its file name from m_start.
    m_start = info.start;
    m_end = info.end;
    if (m_end.isValid())
        OnMeetingEnded();
    // A status without a case here keeps the item's current status; the size and Changed() still
    // go through.
    switch (info.status) {
    case VcsRecordProcessing:
        SetStatus(Status::Processing);
        break;
    case VcsRecordReady:
        SetStatus(Status::Downloadable);
        FetchAvailability();
        break;
    case VcsRecordExpired:
        SetStatus(Status::Expired);
        FetchAvailability();
        break;
    case VcsRecordProcessingFailed:
        SetStatus(Status::ProcessingFailed);
        // Only a failure that follows Retry() is announced, and only once: the flag is cleared, so
        // the same status arriving again stays silent.
        if (m_retryRequested) {
            services().Notify(ICallRecordNotifier::Error,
                tr("Не удалось обработать файл «%1». %2").arg(FileName(), tr("Попробуйте еще раз")),
                tr("Ошибка обработки записи встречи"));
            m_retryRequested = false;
        }
        break;
    default:
        break;
    }
    // A negative size would wrap to a huge unsigned number, -1 to 18446744073709551615, so it is
    // raised to 0, which the texts below treat as unknown.
    StoreSize(quint64(qMax<qint64>(0, info.size)));
    emit Changed();
}

// The state is looked at first and settles the line while the item waits, downloads, is ready or
// has failed to download; only InStatus leaves the choice to the status.
QString VcsRecordItem::ExtendedText() const
{
    // Stays 0 until both times are known, and an end before the start is cut to 0 as well. A
    // meeting from 10:00:00 to 11:02:05 gives 3725 seconds and reads 01:02:05.
    const qint64 seconds = m_start.isValid() && m_end.isValid() ? m_start.secsTo(m_end) : 0;
    const QString duration =
        QTime(0, 0).addSecs(int(qMax<qint64>(0, seconds))).toString(QStringLiteral("HH:mm:ss"));
    switch (state()) {
    case State::Waiting:
        return tr("Будет доступна после встречи");
    case State::Downloading:
        // The stored size is preferred as the second figure; while it is 0, Total() takes its
        // place.
        return QStringLiteral("%1 • %2/%3")
            .arg(duration, FormatSize(Received()), FormatSize(size() ? size() : Total()));
    case State::Ready:
        return size() == 0 ? duration : duration + VcsMaterialsSeparator + FormatSize(size());
    case State::DownloadFailed:
        return duration + VcsMaterialsSeparator + VcsMaterialsRed(tr("Не удалось скачать")) +
            QStringLiteral("</font>");
    case State::InStatus:
        break;
    }
    switch (status()) {
    case Status::RequestAction:
        return tr("Будет доступна после встречи");
    case Status::Processing:
        return duration + VcsMaterialsSeparator + tr("В обработке...");
    case Status::Downloadable:
        return size() == 0 ? duration : duration + VcsMaterialsSeparator + FormatSize(size());
    case Status::ProcessingFailed:
        return duration + VcsMaterialsSeparator + VcsMaterialsRed(tr("Не удалось обработать")) +
            QStringLiteral("</font>");
    case Status::Expired:
        return tr("Срок хранения записи истек");
    }
    return {};
}

// Remembers the request before anything is fetched, so that a later Update() with a failure can
// tell the user. A processing failure asks for the file again and a failed download starts again;
// in other states only the flag is set.
void VcsRecordItem::Retry()
{
    m_retryRequested = true;
    if (isFailed() && state() == State::InStatus)
        FetchAvailability();
    else if (state() == State::DownloadFailed)
        StartDownload();
}

void VcsRecordItem::OnDownloadCompleted(bool wasReady)
{
    if (!wasReady)
        services().Notify(ICallRecordNotifier::Info, tr("Посмотрите файл «%1»").arg(FileName()),
            tr("Вы скачали запись встречи"));
}

void VcsRecordItem::OnDownloadFailed()
{
    if (state() == State::DownloadFailed)
        services().Notify(ICallRecordNotifier::Error,
            tr("Не удалось скачать файл «%1»").arg(FileName()),
            tr("Ошибка скачивания записи встречи"));
}

// Does not call Update(), which may reach FetchAvailability(): that method is pure virtual until
// the derived constructor runs. Each derived constructor calls Update() in its body instead.
AiMaterialItem::AiMaterialItem(
    quint32 kind, const VcsRecordInfo &info, Texts texts, MeetingServicesPtr services)
    : CallRecordItem(kind, info.id, std::move(services))
    , m_texts(std::move(texts))
    , m_start(info.start)
{
}

const ks::chat::ICallPayload::VcsAiInfo &AiMaterialItem::Group(const VcsRecordInfo &info) const
{
    return isTranscription() ? info.transcription : info.summary;
}

// An expired recording expires the document, whatever the document's own group says. Otherwise the
// group decides if it is present, and without one a requestable recording is enough to offer the
// action. If none of this applies, state and status stay as they were.
void AiMaterialItem::Update(const VcsRecordInfo &info)
{
    SetActionEnabled(info.status != VcsRecordProcessingFailed);
    m_start = info.start;
    const auto &group = Group(info);
    if (info.status == VcsRecordExpired) {
        OnMeetingEnded();
        SetStatus(Status::Expired);
        FetchAvailability();
    } else if (group.present) {
        // Empty means the group gives no reason to leave the current status. With recording status
        // 2 and group status 0 it stays empty; with recording status 3 and the same group it
        // becomes RequestAction.
        std::optional<Status> target;
        switch (group.status) {
        case 0:
            if (VcsMaterialsAiRequestable(info.status))
                target = Status::RequestAction;
            break;
        case 1:
            target = Status::Processing;
            break;
        case 2:
            target = Status::Downloadable;
            break;
        case 3:
            target = Status::ProcessingFailed;
            break;
        default:
            break;
        }
        StoreSize(quint64(qMax<qint64>(0, group.size)));
        if (group.status == 2)
            FetchAvailability();
        if (target) {
            OnMeetingEnded();
            SetStatus(*target);
        }
    } else if (VcsMaterialsAiRequestable(info.status)) {
        OnMeetingEnded();
        SetStatus(Status::RequestAction);
    }
    emit Changed();
}

QString AiMaterialItem::FileName() const
{
    return VcsMaterialsFileName(m_texts[FileNameTemplate], m_start);
}

QString AiMaterialItem::Text() const
{
    switch (state()) {
    case State::Waiting:
        return m_texts[ActionText];
    case State::Downloading:
    case State::Ready:
    case State::DownloadFailed:
        return FileName();
    case State::InStatus:
        break;
    }
    switch (status()) {
    case Status::RequestAction:
    case Status::Expired:
        return m_texts[ActionText];
    case Status::Processing:
        return m_texts[ProcessingText];
    case Status::Downloadable:
        return FileName();
    case Status::ProcessingFailed:
        return m_texts[RetryText];
    }
    return {};
}

QString AiMaterialItem::ExtendedText() const
{
    switch (state()) {
    case State::Waiting:
        return m_texts[WaitingLine];
    case State::Downloading:
        return QStringLiteral("%1/%2").arg(
            FormatSize(Received()), FormatSize(size() ? size() : Total()));
    case State::Ready:
        return FormatSize(size());
    case State::DownloadFailed:
        return VcsMaterialsRed(tr("Не удалось скачать"));
    case State::InStatus:
        break;
    }
    switch (status()) {
    case Status::RequestAction:
        return m_texts[RequestableLine];
    case Status::Processing:
        return m_texts[ProcessingLine];
    case Status::Downloadable:
        return FormatSize(size());
    case Status::ProcessingFailed:
        return m_texts[ProcessingFailedLine];
    case Status::Expired:
        return tr("Не нашли запись встречи в хранилище");
    }
    return {};
}

// Unlike RequestAction(), this leaves m_notifyWhenReady alone. For a processing failure Changed()
// is emitted only when m_requestedByUser turns true, so a second retry announces nothing new.
void AiMaterialItem::Retry()
{
    if (state() == State::InStatus && status() == Status::ProcessingFailed) {
        FetchAvailability();
        if (!m_requestedByUser) {
            m_requestedByUser = true;
            emit Changed();
        }
    } else if (state() == State::DownloadFailed) {
        StartDownload();
    }
}

void AiMaterialItem::RequestAction()
{
    // Set before the fetch, so that the answer finds the flag whenever it comes.
    m_notifyWhenReady = true;
    if (!m_requestedByUser) {
        m_requestedByUser = true;
        emit Changed();
    }
    FetchAvailability();
}

// Update() fetches too, without the user asking, so the message depends on the flag from
// RequestAction(). The first such answer uses the flag up and later ones stay silent.
void AiMaterialItem::OnFileDownloadableAnswer()
{
    if (!m_notifyWhenReady)
        return;
    m_notifyWhenReady = false;
    services().Notify(
        ICallRecordNotifier::Info, m_texts[ReadyMessage].arg(FileName()), m_texts[ReadyTitle]);
}

void AiMaterialItem::OnUnusableAnswer()
{
    // Named after the recording the document is made from.
    services().Notify(ICallRecordNotifier::Error,
        m_texts[ProcessingFailedMessage].arg(VcsRecordItem::FileNameFor(m_start)),
        m_texts[ProcessingFailedTitle]);
}

void AiMaterialItem::OnDownloadFailed()
{
    services().Notify(ICallRecordNotifier::Error, m_texts[DownloadFailedMessage].arg(FileName()),
        m_texts[DownloadFailedTitle]);
}

// The strings are taken by position and must follow TextIndex exactly. The file name template
// needs %1 for the date and %2 for the time; the ready, download-failed and processing-failed
// messages take one file name at %1.
VcsTranscription::VcsTranscription(const VcsRecordInfo &info, MeetingServicesPtr services)
    : AiMaterialItem(TranscriptionKind, info,
          { tr("Расшифровать"), tr("Обработка расшифровки"), tr("Повторить расшифровку"),
              tr("Расшифровка встречи %1 с %2.pdf"), tr("Можно после обработки записи"),
              tr("Преобразуем видео в текст"),
              tr("Это займет время - пришлем уведомление, когда будет готово"),
              VcsMaterialsRed(tr("Не удалось обработать")), tr("Файл «%1» готов к скачиванию"),
              tr("Расшифровка готова"), tr("Не удалось скачать файл «%1». Повторите еще раз"),
              tr("Ошибка скачивания расшифровки"),
              tr("Не удалось обработать расшифровку файла «%1». Повторите еще раз"),
              tr("Ошибка обработки расшифровки") },
          std::move(services))
{
    // Virtual calls reach this class's FetchAvailability() by now, so a document that is
    // downloadable from the start already asks for the right file.
    Update(info);
}

// Keeps the same order of strings as VcsTranscription; two swapped entries would still compile and
// show the wrong text.
VcsSummary::VcsSummary(const VcsRecordInfo &info, MeetingServicesPtr services)
    : AiMaterialItem(SummaryKind, info,
          { tr("Получить конспект"), tr("Обработка конспекта"), tr("Повторить конспект"),
              tr("Конспект встречи %1 с %2.pdf"), tr("Можно после обработки записи"),
              tr("Краткое содержание расшифровки"),
              tr("Это займет время - пришлем уведомление, когда будет готово"),
              VcsMaterialsRed(tr("Не удалось обработать")), tr("Файл «%1» готов к скачиванию"),
              tr("Конспект готов"), tr("Не удалось скачать файл «%1». Повторите еще раз"),
              tr("Ошибка скачивания конспекта"),
              tr("Не удалось обработать конспект файла «%1». Повторите еще раз"),
              tr("Ошибка обработки конспекта") },
          std::move(services))
{
    Update(info);
}

} // namespace ks
