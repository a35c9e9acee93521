#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <functional>

#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace ks::phone {
class IDevice;
}

namespace ks::settings {
class CDeviceManager;
class MediaSettings;
} // namespace ks::settings

namespace Models {

/// The audio devices the call's device popup offers, speakers first, with the one in use of
/// each kind marked; picking a row switches to it.
class AudioDeviceModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Role {
        DeviceNameRole = Qt::UserRole,
        DeviceTypeRole,
        IsCurrentRole,
    };

    /// The media settings choose the devices; the device manager lists them. Both are asked
    /// at each use (the client makes them at sign-in); either may be missing: the list is
    /// then empty.
    struct Sources
    {
        std::function<ks::settings::MediaSettings *()> media;
        std::function<ks::settings::CDeviceManager *()> devices;
    };

    explicit AudioDeviceModel(QObject *parent = nullptr);
    AudioDeviceModel(Sources sources, QObject *parent = nullptr);

    /// Takes the client's parts; once only.
    void attach(Sources sources);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateDeviceList();

public:
    Q_INVOKABLE void setAudioDeviceByIndex(int index);

protected:
    void clear() override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    // The name and type are read once per list: data() runs for every row on each change.
    struct Row
    {
        QString name;
        int type = 0;
        QSharedPointer<ks::phone::IDevice> device;
    };

    QString SelectedName(int type) const;
    ks::settings::MediaSettings *Media() const;
    void FollowMedia();

    Sources m_sources;
    bool m_attached = false;
    QList<Row> m_rows;
};

} // namespace Models
