/*
 * Keeps a flat list of the devices on the user's profile and tells the user when one is added or
 * removed. The rows are plain copies of text and state, so a change in a device or the profile
 * rebuilds the whole list, while a single added or removed device moves only its own row.
 * populate() must run first, since it fetches the profile and connects its signals; the facade's
 * initialized signal triggers it. Deactivating a device only sends the request and leaves the rows
 * as they are.
 */
#include "models/devices/devicemodel.h"

#include "kschat/idevice.h"
#include "kschat/idevicestatus.h"
#include "kschat/iprofile.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/glue/facade.h"

namespace Models {

namespace {

constexpr int PresenceOnline = 3;

// Puts the separator in only when both parts are there: "Phone" and "X1" with ", " give "Phone,
// X1", while "Phone" and an empty part give "Phone". Two empty parts give an empty string.
QString joinedNonEmpty(const QString &first, const QString &second, const QString &separator)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + separator + second;
}

} // namespace

DeviceModel::Sources DeviceModel::Sources::client()
{
    Sources sources;
    // The session is looked up on each call and not kept, so every populate() gets the profile of
    // the session current at that moment.
    sources.profile = [] { return ks::gui::history::GetProfile(Glue::Facade::chatSession()); };
    sources.showInfo = [](const QString &title, const QString &text) {
        Glue::Facade::showInfoNotice(title, text);
    };
    return sources;
}

DeviceModel::DeviceModel(QObject *parent)
    : DeviceModel(Sources::client(), parent)
{
}

DeviceModel::DeviceModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    // Construction loads no rows; they come with the initialized signal or an explicit populate().
    // Without a facade only the explicit call is left.
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::initialized, this, &DeviceModel::populate);
        connect(facade, &Glue::Facade::unregistered, this, [this] { reset(); });
    }
}

DeviceModel::~DeviceModel() = default;

int DeviceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DeviceModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Device &device = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return device.id;
    case NameRole:
        return device.name;
    case TypeRole:
        return device.type;
    case IpRole:
        return device.ip;
    case DateRole:
        return device.date;
    case StatusRole:
        return device.status;
    default:
        return {};
    }
}

QHash<int, QByteArray> DeviceModel::roleNames() const
{
    return { { IdRole, "id" }, { NameRole, "name" }, { TypeRole, "type" }, { IpRole, "ip" },
        { DateRole, "date" }, { StatusRole, "status" } };
}

DeviceModel::Device DeviceModel::record(const ks::chat::IDevicePtr &device)
{
    // The same device is recorded again on every refresh. Without dropping the old connections
    // first, they would pile up: after three refreshes one change would rebuild the list three
    // times. The device must not be null; callers check that.
    disconnect(device.data(), nullptr, this, nullptr);
    connect(device.data(), &ks::chat::IDevice::changed, this, &DeviceModel::refresh);
    connect(device.data(), &ks::chat::IDevice::statusChanged, this, &DeviceModel::refresh);
    Device out;
    out.id = device->GetId();
    out.type = device->IsCurrent() ? DeviceStatusType::Current : DeviceStatusType::Active;
    out.name = joinedNonEmpty(device->GetName(), device->GetModel(), QStringLiteral(", "));
    out.ip = joinedNonEmpty(device->GetAddress(), device->GetLocation(), QStringLiteral(" - "));
    // A device with no status keeps the defaults, an empty date and Offline.
    if (const ks::chat::IDeviceStatusPtr status = device->GetStatus()) {
        // Converted to local time before the day is taken: 23:30 UTC is already the next day for a
        // user at UTC+3.
        out.date = status->GetTimestamp().toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
        // Any status other than the online value is shown as Offline.
        out.status = status->GetStatus() == PresenceOnline ? DeviceStatusActivityType::Online
                                                           : DeviceStatusActivityType::Offline;
    }
    return out;
}

void DeviceModel::populate()
{
    const ks::chat::IProfilePtr profile = m_sources.profile ? m_sources.profile() : nullptr;
    // The old profile is cut off before the pointer is replaced, or its signals would go on
    // changing the rows. It also keeps the connections single when the same profile comes back.
    if (m_profile)
        disconnect(m_profile.data(), nullptr, this, nullptr);
    m_profile = profile;
    if (m_profile) {
        connect(m_profile.data(), &ks::chat::IProfile::changed, this, &DeviceModel::refresh);
        connect(m_profile.data(), &ks::chat::IProfile::devicesChanged, this, &DeviceModel::refresh);
        connect(m_profile.data(), &ks::chat::IProfile::deviceAdded, this, &DeviceModel::added);
        connect(m_profile.data(), &ks::chat::IProfile::deviceRemoved, this, &DeviceModel::removed);
    }
    // Runs without a profile as well, which leaves the list empty.
    refresh();
}

void DeviceModel::refresh()
{
    const ks::chat::IDevicePtrList devices =
        m_profile ? m_profile->GetDevices() : ks::chat::IDevicePtrList();
    // The insert below announces rows from 0 as if the list were empty, so the old rows have to go
    // first.
    reset();
    QList<Device> rows;
    for (const ks::chat::IDevicePtr &device : devices) {
        if (!device)
            continue;
        const Device made = record(device);
        // Prepending puts this client's device on top wherever it stood: A, current B, C becomes
        // B, A, C.
        if (made.type == DeviceStatusType::Current)
            rows.prepend(made);
        else
            rows.append(made);
    }
    // With no rows the last row would be -1, which beginInsertRows() does not accept.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, 0, int(rows.size()) - 1);
    m_rows = rows;
    endInsertRows();
}

void DeviceModel::added(QSharedPointer<ks::chat::IDevice> device)
{
    if (!device)
        return;
    const Device made = record(device);
    // Keeps the order refresh() sets up: the current device goes to the top, others to the end.
    // The position is worked out before the insert, as beginInsertRows() needs it in advance.
    const int at = made.type == DeviceStatusType::Current ? 0 : int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.insert(at, made);
    endInsertRows();
    notify(tr("Новое устройство"), tr("Выполнен вход с нового устройства"), made.name);
}

void DeviceModel::removed(QSharedPointer<ks::chat::IDevice> device)
{
    if (!device)
        return;
    // Rows hold copies and not device pointers, so the match is made by id.
    const QString id = device->GetId();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        notify(tr("Устройство деактивировано"), tr("Устройство деактивировано"),
            joinedNonEmpty(device->GetName(), device->GetModel(), QStringLiteral(", ")));
        // Stops at the first match, so the loop does not go on over a list that has just shrunk. A
        // device with no row brings no notice.
        return;
    }
}

void DeviceModel::notify(const QString &title, const QString &text, const QString &name) const
{
    // An unnamed device gets the bare text, without a trailing ": ".
    if (m_sources.showInfo)
        m_sources.showInfo(title, name.isEmpty() ? text : text + QStringLiteral(": ") + name);
}

void DeviceModel::deacticateDevice(int ind)
{
    // The row number comes from the page and may be out of date by the time of the call, so it is
    // checked against the present rows.
    if (ind < 0 || ind >= m_rows.size() || !m_profile)
        return;
    m_profile->DeactivateDevice(m_rows.at(ind).id);
}

void DeviceModel::clear()
{
    // Sends no model signals itself, so it has to be called from within a model reset.
    m_rows.clear();
}

} // namespace Models
