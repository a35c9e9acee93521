/*
 * Declares the items for a meeting's recording and for its AI documents, all built on
 * CallRecordItem. The recording item is complete in itself, while the document base holds the
 * shared status logic and leaves two things to its derived classes: the set of texts and the
 * request that fetches the file. An item is created from one VcsRecordInfo and refreshed by
 * passing a newer one to Update().
 */
#pragma once

#include <QtCore/QDateTime>

#include <array>

#include "kschat/payloads.h"
#include "models/calllog/callrecorditem.h"

namespace ks {

using VcsRecordInfo = ks::chat::ICallPayload::VcsRecordInfo;

/// Record statuses of a meeting recording the materials act on.
enum VcsRecordStatus {
    // These values are compared with the number in VcsRecordInfo::status, so they must not be
    // renumbered.
    VcsRecordProcessing = 2,
    VcsRecordReady = 3,
    VcsRecordExpired = 4,
    VcsRecordProcessingFailed = 5,
    // Like ready, it makes the AI documents requestable.
    VcsRecordReadyForAi = 6,
};

/// The video recording of a meeting.
class VcsRecordItem : public CallRecordItem
{
    Q_OBJECT

public:
    VcsRecordItem(const VcsRecordInfo &info, MeetingServicesPtr services);

    // Replaces times, status and size with newer data; the id given to the constructor is not read
    // again.
    void Update(const VcsRecordInfo &info);

    QString Text() const override { return FileName(); }
    QString ExtendedText() const override;
    void Retry() override;
    void Download() override { StartDownload(); }
    void Cancel() override { CancelDownload(); }

    /// "Запись встречи dd.MM.yyyy с hh.mm.mp4" for a recording that started then.
    static QString FileNameFor(const QDateTime &start);

protected:
    QString FileName() const override { return FileNameFor(m_start); }
    QString Suffix() const override { return QStringLiteral("mp4"); }
    void OnDownloadCompleted(bool wasReady) override;
    void OnDownloadFailed() override;

private:
    // The template argument selects the request that asks for this kind of file.
    void FetchAvailability() { FetchFileAvailability<ks::chat::api::GetVcsRecordFile>(); }

    // Names the file, so FileName() changes when an update moves the start.
    QDateTime m_start;
    // Invalid while the meeting has no known end; the duration then reads as zero.
    QDateTime m_end;
    // Set by Retry() and cleared once a processing failure has been announced.
    bool m_retryRequested = false;
};

/// An AI document made from a meeting's recording: its transcription or its summary.
class AiMaterialItem : public CallRecordItem
{
    Q_OBJECT

public:
    // Positions in Texts. A new entry needs its string at the same place in both derived
    // constructors.
    enum TextIndex {
        ActionText,
        ProcessingText,
        RetryText,
        FileNameTemplate,
        WaitingLine,
        RequestableLine,
        ProcessingLine,
        ProcessingFailedLine,
        ReadyMessage,
        ReadyTitle,
        DownloadFailedMessage,
        DownloadFailedTitle,
        ProcessingFailedMessage,
        ProcessingFailedTitle,
        // Gives the array its size, so it must stay last.
        TextCount
    };
    using Texts = std::array<QString, TextCount>;

    // Must be called by the derived constructor, since the base constructor leaves it out.
    void Update(const VcsRecordInfo &info);

    QString Text() const override;
    QString ExtendedText() const override;
    void Retry() override;
    void Download() override { StartDownload(); }
    void Cancel() override { CancelDownload(); }
    void RequestAction() override;
    bool RequestedByUser() const override { return m_requestedByUser; }

protected:
    AiMaterialItem(
        quint32 kind, const VcsRecordInfo &info, Texts texts, MeetingServicesPtr services);

    virtual void FetchAvailability() = 0;
    QString FileName() const override;
    QString Suffix() const override { return QStringLiteral("pdf"); }
    // A file that is ready needs no announcement, so a pending one is dropped.
    void OnFileReadyAnswer() override { m_notifyWhenReady = false; }
    void OnFileDownloadableAnswer() override;
    void OnUnusableAnswer() override;
    void OnDownloadFailed() override;

private:
    // The result refers into info and is valid only as long as info is.
    const ks::chat::ICallPayload::VcsAiInfo &Group(const VcsRecordInfo &info) const;

    Texts m_texts;
    QDateTime m_start;
    // Lasts from RequestAction() to the next answer that the file is ready or downloadable.
    bool m_notifyWhenReady = false;
    // Is not reset once a request or the retry of a failed document has set it.
    bool m_requestedByUser = false;
};

class VcsTranscription : public AiMaterialItem
{
    Q_OBJECT

public:
    VcsTranscription(const VcsRecordInfo &info, MeetingServicesPtr services);

protected:
    void FetchAvailability() override
    {
        FetchFileAvailability<ks::chat::api::GetVcsTranscriptionRecordFile>();
    }
};

class VcsSummary : public AiMaterialItem
{
    Q_OBJECT

public:
    VcsSummary(const VcsRecordInfo &info, MeetingServicesPtr services);

protected:
    void FetchAvailability() override
    {
        FetchFileAvailability<ks::chat::api::GetVcsSummaryRecordFile>();
    }
};

} // namespace ks
