#pragma once

#include <QtCore/QList>

#include "models/base/abstractdatamodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// The ringtones the user picks from: the default, the built-in ones and a file chosen
/// elsewhere. The chosen row is stored in the profile's Sound group at once.
class RingtoneModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentRingtonIndex READ currentRingtonIndex WRITE setCurrentRingtonIndex NOTIFY
            currentRingtonIndexChanged)
    Q_PROPERTY(QString currentRingoteName READ currentRingoteName NOTIFY currentRingtonIndexChanged)
    Q_PROPERTY(
        QString currentRingtonePath READ currentRingtonePath NOTIFY currentRingtonIndexChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the shown name
        PathRole, ///< the resource or file path ("ringtonePath")
    };

    struct RingtoneItem
    {
        QString name;
        QString path;
    };

    static const QString &defaultRingtone();
    static const QStringList &builtInRingtones();

    explicit RingtoneModel(QObject *parent = nullptr);
    explicit RingtoneModel(const ClientContext *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentRingtonIndex() const { return m_current; }
    void setCurrentRingtonIndex(int index);
    QString currentRingoteName() const;
    QString currentRingtonePath() const;

    Q_INVOKABLE void fillRingtons();

signals:
    void currentRingtonIndexChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    QString storedRingtone() const;

    HeldContext m_context;
    QList<RingtoneItem> m_items;
    int m_current = -1;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
