#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <functional>

#include "kschat/types.h"
#include "models/base/abstractdatamodel.h"

namespace Models {

/// The device enumerations the pages compare against ("DeviceStatusType.Current").
namespace DeviceStatusType {
Q_NAMESPACE
enum Value { Current = 0, Active = 1 };
Q_ENUM_NS(Value)
} // namespace DeviceStatusType

namespace DeviceStatusActivityType {
Q_NAMESPACE
enum Value { Offline = 0, Online = 1 };
Q_ENUM_NS(Value)
} // namespace DeviceStatusActivityType

/// The devices the user's profile is signed in on, this client's first, followed as they
/// sign in, change and are deactivated.
class DeviceModel : public Models::AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole,
        NameRole,
        TypeRole,
        IpRole,
        DateRole,
        StatusRole,
    };
    Q_ENUM(Role)

    /// What the model reads; tests replace both.
    struct Sources
    {
        std::function<ks::chat::IProfilePtr()> profile;
        std::function<void(const QString &title, const QString &text)> showInfo;
        static Sources client();
    };

    explicit DeviceModel(QObject *parent = nullptr);
    DeviceModel(Sources sources, QObject *parent);
    ~DeviceModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void populate();
    /// Ends the session of that row's device; the row goes when the profile reports it.
    Q_INVOKABLE void deacticateDevice(int ind);

protected:
    void clear() override;

private:
    struct Device
    {
        QString id;
        int type = DeviceStatusType::Active;
        QString name;
        QString ip;
        QString date;
        int status = DeviceStatusActivityType::Offline;
    };

    Device record(const ks::chat::IDevicePtr &device);
    void refresh();
    void added(QSharedPointer<ks::chat::IDevice> device);
    void removed(QSharedPointer<ks::chat::IDevice> device);
    void notify(const QString &title, const QString &text, const QString &name) const;

    Sources m_sources;
    ks::chat::IProfilePtr m_profile;
    QList<Device> m_rows;
};

} // namespace Models
