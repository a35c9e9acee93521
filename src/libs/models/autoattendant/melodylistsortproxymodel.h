/*
 * Gives QML a sorted, filtered view of the melodies together with the current item, so the source
 * model need not be bound directly. Properties and most calls pass straight through to the source.
 */
#pragma once

#include "models/autoattendant/melodylistmodel.h"
#include "models/base/abstractsortproxymodel.h"

namespace Models {

/// The melodies the rule card's chooser shows: personal ones first, each kind by name, filtered
/// by the text typed into the chooser.
class MelodyListSortProxyModel : public Models::AbstractSortProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)
    Q_PROPERTY(QVariant melodiesData READ melodiesData NOTIFY melodiesDataChanged)

public:
    explicit MelodyListSortProxyModel(QObject *parent = nullptr);

    MelodyListModel *melodies() const { return m_melodies; }
    int currentItemId() const { return m_melodies->currentItemId(); }
    QString currentItemText() const { return m_melodies->currentItemText(); }
    QVariant melodiesData() const { return m_melodies->melodiesData(); }

    // Rows taken and returned here are proxy rows, valid only until the next filter, sort or list
    // change; keep ids rather than rows.
    int getRow(int id) const override;
    int getIdByIndex(int index) const override;
    Q_INVOKABLE QString getFileIdByIndex(int index) const;
    Q_INVOKABLE void initialize() { m_melodies->initialize(); }
    Q_INVOKABLE void setFilter(const QString &filter);
    /// Any "no melody" value selects the placeholder.
    Q_INVOKABLE void setCurrentItem(int melodyId);
    Q_INVOKABLE QString getCurrentItemFileId() const { return m_melodies->getCurrentItemFileId(); }
    Q_INVOKABLE void removeMelody(int melodyId) { m_melodies->removeMelody(melodyId); }

signals:
    // Re-emitted from the source model, so bindings to the proxy's properties refresh.
    void currentItemIdChanged();
    void currentItemTextChanged();
    void melodiesDataChanged();
    void melodyRemoved(int melodyId);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Set once in the constructor and used without a null check, so the source must live as long
    // as the proxy.
    MelodyListModel *m_melodies;
    // Empty lets every row through; matching ignores case.
    QString m_filter;
};

} // namespace Models
