#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "models/calllog/calllogitem.h"
#include "models/calllog/calllogsortproxymodel.h"

namespace Models {

/// Fills the history's detail card: every role of the selected call written into the card's
/// same-named property, kept current as the call's entry, its contact and the record's
/// playback and download change. Follows the entry, not the row number.
class CallLogObjectMapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(int row READ row NOTIFY rowChanged)
    Q_PROPERTY(Models::CallLogItem *currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(bool isOutboundCall READ isOutboundCall NOTIFY isOutboundCallChanged)
    Q_PROPERTY(bool isVideoConference READ isVideoConference NOTIFY isVideoConferenceChanged)

public:
    explicit CallLogObjectMapper(QObject *parent = nullptr);
    ~CallLogObjectMapper() override;

    QObject *target() const { return m_target.data(); }
    QAbstractItemModel *model() const { return m_model.data(); }
    int row() const { return m_row; }
    CallLogItem *currentItem() const { return m_currentItem.data(); }
    bool isOutboundCall() const;
    bool isVideoConference() const;

    Q_INVOKABLE void prepareObject(Models::CallLogSortProxyModel *model, int row);
    Q_INVOKABLE void updatePlayingRoles();
    Q_INVOKABLE void updateDownloadingRoles();
    Q_INVOKABLE void calculateRecordWaveform();

    /// The card's value of one role for the shown entry; invalid without one.
    QVariant roleValue(int role) const;

public slots:
    void setTarget(QObject *target);

signals:
    void targetChanged(QObject *target);
    void modelChanged(QAbstractItemModel *model);
    void rowChanged(int row);
    void currentItemChanged();
    void isOutboundCallChanged();
    void isVideoConferenceChanged();

private:
    void applyRoles(const QList<int> &roles);
    void applyAllRoles();
    void clearTarget();
    void setModel(CallLogSortProxyModel *model);
    void updateItem();
    CallLogItemPtr itemAtRow() const;

    QPointer<QObject> m_target;
    QPointer<CallLogSortProxyModel> m_model;
    int m_row = -1;
    QHash<int, QByteArray> m_roleNames;
    CallLogItemPtr m_currentItem;
};

} // namespace Models
