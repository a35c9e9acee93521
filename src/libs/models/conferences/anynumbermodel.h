#pragma once

#include "models/base/abstractdatamodel.h"
#include "models/numbers/anynumber.h"

namespace Models {

/// The numbers a person typed in for an audio conference, newest where they were put.
class AnyNumberModel : public Models::AbstractDataModel
{
    Q_OBJECT

public:
    enum Role { TextRole = Qt::DisplayRole, NormalizedNumberRole = Qt::UserRole, AnyNumberRole };

    explicit AnyNumberModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    /// Each returns whether the number was valid and so was added.
    bool prepend(const QString &number);
    bool prepend(const AnyNumber &anyNumber);
    bool append(const QString &number);
    bool append(const AnyNumber &anyNumber);
    void reset() { AbstractDataModel::reset(); }

protected:
    void clear() override { m_numbers.clear(); }

private:
    bool insert(int row, const AnyNumber &number);

    QList<AnyNumber> m_numbers;
};

} // namespace Models
