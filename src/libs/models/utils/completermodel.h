#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>

class QStringListModel;

namespace Models {

/// The logins used before, behind the login field's drop-down: the rows are the items,
/// filtered (setFilterFixedString) and sorted; the inline completion reads the whole list
/// in the order it was given, so the earliest given login wins, not the alphabetical first.
class CompleterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CompleterModel(QObject *parent = nullptr);

    /// How many items of the whole list, not only the shown rows, start with `prefix`.
    Q_INVOKABLE int countCompletions(const QString &prefix) const;
    /// The rest of the first given item that starts with `prefix`; empty when none does.
    Q_INVOKABLE QString getCompletion(const QString &prefix) const;
    Q_INVOKABLE void setItems(const QStringList &items);
    /// The text of a shown row; empty for a row that does not exist.
    Q_INVOKABLE QString itemText(int index) const;

private:
    QStringListModel *m_items;
};

} // namespace Models
