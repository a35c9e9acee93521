#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>

#include <memory>
#include <unordered_map>
#include <vector>

#include "kschat/types.h"
#include "models/base/modelcontext.h"
#include "models/calllog/vcsmaterials.h"
#include "models/reactive/reactivelistviewmodel.h"

namespace ks {

/// One recording of a meeting: its start and its three materials.
class Record : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString atTime READ atTime CONSTANT)
    Q_PROPERTY(ks::CallRecordItem *vcsRecord READ vcsRecord CONSTANT)
    Q_PROPERTY(ks::CallRecordItem *vcsTranscription READ vcsTranscription CONSTANT)
    Q_PROPERTY(ks::CallRecordItem *vcsSummary READ vcsSummary CONSTANT)
    Q_PROPERTY(bool hasRequestedAiMaterials READ hasRequestedAiMaterials NOTIFY Changed)

public:
    Record(const VcsRecordInfo &info, MeetingServicesPtr services);
    ~Record() override;

    QString id() const { return m_id; }
    QString atTime() const;
    CallRecordItem *vcsRecord() const { return m_video.get(); }
    CallRecordItem *vcsTranscription() const { return m_transcription.get(); }
    CallRecordItem *vcsSummary() const { return m_summary.get(); }
    bool hasRequestedAiMaterials() const;

    /// Applies newer record information to the three materials.
    void Update(const VcsRecordInfo &info);

signals:
    void Changed();

private:
    QString m_id;
    QDateTime m_start;
    std::unique_ptr<VcsRecordItem> m_video;
    std::unique_ptr<VcsTranscription> m_transcription;
    std::unique_ptr<VcsSummary> m_summary;
};

/// The records the meeting record model shows; it replaces them as a whole and attaches the
/// source again.
class RecordSource : public QObject
{
    Q_OBJECT

public:
    std::vector<Record *> items;

signals:
    void Added(size_t position, ks::Record *model);
    void Removed(size_t position);
    void Moved(size_t from, size_t new_position);
};

/// The materials of one recorded meeting of the call history: a row per recording, rebuilt
/// whenever the meeting's call message changes. Also tells the card whether the AI features
/// are there for the user, whether the AI minutes ran out for this meeting and whether to ask
/// for a rating.
class CallRecordModel : public OwnedListViewModel<RecordSource>, public Models::ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant call READ callValue WRITE setCallValue NOTIFY CallChanged)
    Q_PROPERTY(bool shouldShowQualityFeedback READ shouldShowQualityFeedback NOTIFY
            ShouldShowQualityFeedbackChanged)
    Q_PROPERTY(bool vcsServiceNotConnected READ vcsServiceNotConnected NOTIFY
            VcsServiceNotConnectedChanged)
    Q_PROPERTY(bool vcsLimitReached READ vcsLimitReached NOTIFY VcsLimitChanged)

public:
    explicit CallRecordModel(QObject *parent = nullptr);
    ~CallRecordModel() override;

    /// What the records use of the client; the model stays without updates and
    /// permissions until it is given.
    void setServices(MeetingServicesPtr services);
    /// What the materials use of a client context; each part asks it at each use.
    static MeetingServicesPtr ServicesOf(Models::ModelContext *context);

    ks::chat::IMessagePtr call() const { return m_call; }
    void SetCall(const ks::chat::IMessagePtr &call);
    QVariant callValue() const;
    void setCallValue(const QVariant &value);
    bool shouldShowQualityFeedback() const { return m_shouldShowQualityFeedback; }
    bool vcsServiceNotConnected() const { return m_serviceNotConnected; }
    bool vcsLimitReached() const { return m_limitReached; }

    /// The row of a record; null outside the rows.
    Record *recordAt(int row) const;

signals:
    void CallChanged();
    void ShouldShowQualityFeedbackChanged();
    void VcsServiceNotConnectedChanged();
    void VcsLimitChanged();

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(Models::ModelContext *context) override;

private:
    void OnCallChanged();
    void OnUpdateReceived(const std::shared_ptr<ks::chat::api::Update> &update);
    void UpdateServiceAvailability();
    void UpdateShouldShowQualityFeedback();
    void SetLimitReached(bool reached);
    void ShowRecords(std::vector<Record *> records);

    std::unordered_map<QString, std::unique_ptr<Record>> m_records;
    ks::chat::IMessagePtr m_call;
    QMetaObject::Connection m_callConnection;
    MeetingServicesPtr m_services;
    ks::chat::IPermissionsPtr m_permissions;
    bool m_shouldShowQualityFeedback = false;
    QHash<QString, bool> m_limitReachedByCall;
    bool m_serviceNotConnected = false;
    bool m_limitReached = false;
};

} // namespace ks
