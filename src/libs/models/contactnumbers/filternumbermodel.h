#pragma once

#include <QtCore/QSortFilterProxyModel>

#include <vector>

namespace Models {

/// Keeps the rows of a number list whose name holds the filter (any case), whose bare number
/// holds it, or whose telephone number matches it as typed ("8" read as "7"). Rows keep their
/// order.
class FilterNumberModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)

public:
    explicit FilterNumberModel(QObject *parent = nullptr);

    QString filter() const { return m_filter; }
    void setSourceModel(QAbstractItemModel *model) override;

    /// The source row of a row of this model; -1 when there is no such row.
    Q_INVOKABLE int mapToSource(int row) const;

public slots:
    void setFilter(const QString &filter);

signals:
    void filterChanged(const QString &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    /// What a row is searched by, read once per load rather than on each keystroke.
    struct Key
    {
        /// The name case-folded, so that a keystroke compares without folding each row again.
        QString foldedText;
        QString raw;
        /// The digits of a valid telephone number, else empty.
        QString phoneDigits;
    };
    Key keyOf(int sourceRow) const;
    void rebuildKeys();
    /// Whether every row the filter's new form accepts was accepted by its old form.
    static bool narrows(const QString &folded, const QString &text, const QString &digits,
        const QString &digitsAs7, const QString &oldFolded, const QString &oldText,
        const QString &oldDigits, const QString &oldDigitsAs7);

    QString m_filter;
    QString m_foldedFilter;
    /// The filter's digits and their "7" form when it begins with "8".
    QString m_filterDigits;
    QString m_filterDigitsAs7;
    QList<Key> m_keys;
    /// False for a row known to fail the filter: a row that failed it fails every longer
    /// filter that narrows it, so typing on tests again only the rows still shown.
    mutable std::vector<bool> m_mayPass;
    int m_textRole = Qt::DisplayRole;
    int m_numberRole = Qt::UserRole + 8;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace Models
