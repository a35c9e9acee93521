#pragma once

#include <QtCore/QSortFilterProxyModel>

namespace Models {

/// The rooms in the address book's name order, searched word by word in either keyboard
/// layout; `textFilter` (role 269) is the variant of the search found in a row's name.
class SortConferenceModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr int TextFilterRole = Qt::UserRole + 13;

    explicit SortConferenceModel(QObject *parent = nullptr);

    /// The search text; every word must occur in a room's name.
    Q_INVOKABLE void SetFilter(const QString &filter);
    QString filter() const { return m_filter; }

    /// The regular expression the search makes of `filter` (empty: everything passes).
    static QString FilterPattern(const QString &filter);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_filter;
};

} // namespace Models
