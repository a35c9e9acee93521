#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <limits>

#include "models/base/abstractchatapimodel.h"
#include "webapi/apirecords/melodies.h"

namespace Models {

/// One melody a rule can play: the service's own ("system") or one the subscriber added.
struct MelodyData
{
    /// The placeholder row "no melody chosen".
    static constexpr int kPlaceholderId = std::numeric_limits<int>::min();

    int id = -1;
    QString name;
    QString fileId;
    bool isSystem = false;
    qint64 abonentId = 0;

    static MelodyData fromApi(const ChatApi::MelodyData &melody);
    /// Records are the same melody when their ids are equal.
    bool operator==(const MelodyData &other) const { return id == other.id; }
    bool operator!=(const MelodyData &other) const { return id != other.id; }
};

using MelodiesData = QList<MelodyData>;

/// The melodies of the service and the subscriber's own, after a placeholder that stands for
/// "no melody"; the current melody is the one the rule card shows.
class MelodyListModel : public AbstractChatApiModel
{
    Q_OBJECT
    Q_PROPERTY(int currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)
    Q_PROPERTY(QVariant melodiesData READ melodiesData NOTIFY melodiesDataChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        SectionRole,
    };

    explicit MelodyListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentItemId() const { return m_current.id; }
    QString currentItemText() const;
    /// The personal melodies, in row order.
    QVariant melodiesData() const;
    MelodyData melody(int row) const { return m_rows.value(row); }

    void initialize();
    void removeMelody(int melodyId);
    void setCurrentItem(int melodyId);
    QString getCurrentItemFileId() const;

public slots:
    void onLanguageChanged();

signals:
    void melodiesReceived(const QList<Models::MelodyData> &melodies);
    void currentItemIdChanged();
    void currentItemTextChanged();
    void melodiesDataChanged();
    void melodyRemoved(int melodyId);

protected:
    void clear() override;

private slots:
    void onMelodiesReceived(const QList<Models::MelodyData> &melodies);

private:
    int rowOf(int id) const;

    QList<MelodyData> m_rows;
    MelodyData m_current;
};

} // namespace Models

Q_DECLARE_METATYPE(Models::MelodyData)
Q_DECLARE_METATYPE(Models::MelodiesData)
