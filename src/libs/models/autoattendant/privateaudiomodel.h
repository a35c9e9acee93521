#pragma once

#include "models/autoattendant/melodylistmodel.h"
#include "models/base/abstractdatamodel.h"

namespace Models {

/// The subscriber's own greetings, by name, as the melody list last loaded them; the card
/// removes one when the melody list reports it deleted. It asks the service nothing.
class PrivateAudioModel : public Models::AbstractDataModel
{
    Q_OBJECT
    Q_PROPERTY(
        QVariant melodiesData READ melodiesData WRITE setMelodiesData NOTIFY melodiesDataChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
    };

    explicit PrivateAudioModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant melodiesData() const { return QVariant::fromValue(m_rows); }
    void setMelodiesData(const QVariant &data);
    void setMelodies(const MelodiesData &melodies);

    Q_INVOKABLE void removeAudio(int id);

signals:
    void melodiesDataChanged();

protected:
    void clear() override;

private:
    MelodiesData m_rows;
};

} // namespace Models
