/*
 * Checks DeviceModel against a hand-made profile: the order and texts of its rows, its reaction to
 * the profile's signals, and which rows it lets the user deactivate. init() gives each test a
 * fresh profile with three devices and a model that stays empty until populate() is called. The
 * fake profile never changes or signals by itself, so a test edits its device list and emits the
 * matching signal by hand. Notices come back through a callback as "title|text" strings.
 */
#include <QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "kschat/idevice.h"
#include "kschat/idevicestatus.h"
#include "kschat/iprofile.h"
#include "models/devices/devicemodel.h"

using namespace Models;

namespace devices {

class Status final : public ks::chat::IDeviceStatus
{
public:
    Status(int code, const QDateTime &when)
        : code(code)
        , when(when)
    {
    }
    int GetStatus() const override { return code; }
    QDateTime GetTimestamp() const override { return when; }
    int code;
    QDateTime when;
};

class Device final : public ks::chat::IDevice
{
public:
    QString id, name, model, address, location;
    bool current = false;
    ks::chat::IDeviceStatusPtr status;

    QString GetId() const override { return id; }
    QString GetName() const override { return name; }
    QString GetModel() const override { return model; }
    QString GetAddress() const override { return address; }
    QString GetLocation() const override { return location; }
    bool IsCurrent() const override { return current; }
    ks::chat::IDeviceStatusPtr GetStatus() const override { return status; }
    // Announces a change without making one, which is enough to see how the model reacts to the
    // signal.
    void touch() { emit statusChanged(); }
};

class Profile final : public ks::chat::IProfile
{
public:
    // The live list: tests change it directly, and the model sees the change when it next calls
    // GetDevices().
    ks::chat::IDevicePtrList devices;
    QStringList deactivated;

    QString GetAccount() const override { return QStringLiteral("alice"); }
    qint64 GetUserId() const override { return 1; }
    QString GetNumber() const override { return {}; }
    QString GetEmail() const override { return {}; }
    QString GetProductId() const override { return {}; }
    qint64 GetAbonentId() const override { return 0; }
    QString GetInternalNumber() const override { return {}; }
    QString GetBasicPassword() const override { return {}; }
    bool IsMobileAppLaunched() const override { return false; }
    ks::chat::IUserPtr GetUser() const override { return {}; }
    ks::chat::IVCardPtr GetVCard() const override { return {}; }
    ks::chat::IPresencePtr GetPresence() const override { return {}; }
    ks::chat::IBalancePtr GetBalance() const override { return {}; }
    ks::chat::IPermissionsPtr GetPermissions() const override { return {}; }
    ks::chat::IDeviceStatusPtr GetDeviceStatus() const override { return {}; }
    ks::chat::IDevicePtrList GetDevices() const override { return devices; }
    // Only records the id. The device stays in the list and no signal follows, so a test can see
    // what the model does before the profile confirms.
    void DeactivateDevice(const QString &id) override { deactivated << id; }
    QList<ks::chat::OutgoingLine> GetOutgoingLines() const override { return {}; }
    void CommitPbxSettings() override { }
    ks::chat::IAvatarPtr GetAvatar(int) const override { return {}; }
    bool UploadAvatar(const QString &) override { return false; }
    void CancelAvatarUpload() override { }
    void RemoveAvatar() override { }
    bool HasFeature(int) const override { return false; }
    void RequestFeatures(QObject *, const QList<Feature> &, FeatureCallback) override { }
    void SubscribeFeatures(QObject *, const QList<Feature> &, FeatureCallback) override { }
    void UnsubscribeFeatures(QObject *) override { }
};

// A negative code, the default, leaves the status null, as for a device that has never reported
// one. Any other code comes with a fixed time, so the date text can be compared exactly.
QSharedPointer<Device> device(const QString &id, const QString &name, const QString &model,
    const QString &address, const QString &location, bool current = false, int code = -1)
{
    auto made = QSharedPointer<Device>::create();
    made->id = id;
    made->name = name;
    made->model = model;
    made->address = address;
    made->location = location;
    made->current = current;
    if (code >= 0)
        made->status =
            QSharedPointer<Status>::create(code, QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    return made;
}

} // namespace devices

class TestDevices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listsThisClientFirst();
    void followsTheProfile();
    void deactivatesOnlyListedRows();

private:
    QSharedPointer<devices::Profile> m_profile;
    QStringList m_notices;
    std::unique_ptr<DeviceModel> m_model;
};

void TestDevices::init()
{
    using namespace devices;
    m_profile = QSharedPointer<Profile>::create();
    // Each device covers its own case: d1 has a name, model, address and status; d2 is this client
    // but not first, with a location and no address; d3 has only a model.
    m_profile->devices = { device("d1", "Pixel", "Android 14", "10.0.0.5", "", false, 7),
        device("d2", "Desktop", "", "", "Москва", true, 3),
        device("d3", "", "iPhone", "", "", false) };
    m_notices.clear();
    DeviceModel::Sources sources;
    // Looks the profile up on each call instead of storing a copy in the sources.
    sources.profile = [this] { return m_profile; };
    sources.showInfo = [this](const QString &title, const QString &text) {
        m_notices << title + "|" + text;
    };
    m_model = std::make_unique<DeviceModel>(sources, nullptr);
}

void TestDevices::listsThisClientFirst()
{
    // The tester stays attached to the model and checks its signals and indexes at each change, so
    // a wrong insertion or reset fails the test even where no line below looks at it.
    QAbstractItemModelTester tester(m_model.get());
    m_model->populate();
    QCOMPARE(m_model->rowCount(), 3);
    const auto at = [&](int row, const char *role) {
        return m_model->data(m_model->index(row), role);
    };
    // d2 is second in the profile and moves to the top; d1 and d3 keep their order behind it.
    QCOMPARE(at(0, "id").toString(), QString("d2"));
    QCOMPARE(at(0, "type").toInt(), int(DeviceStatusType::Current));
    QCOMPARE(at(0, "status").toInt(), int(DeviceStatusActivityType::Online));
    // With no address the row shows the location instead; with neither, as for d3, it stays empty.
    QCOMPARE(at(0, "ip").toString(), QString("Москва"));
    QCOMPARE(at(0, "name").toString(), QString("Desktop"));
    // Away reads as offline, with its date.
    QCOMPARE(at(1, "id").toString(), QString("d1"));
    // Name and model are joined by a comma only when both are there, so d3 below reads just
    // "iPhone".
    QCOMPARE(at(1, "name").toString(), QString("Pixel, Android 14"));
    QCOMPARE(at(1, "ip").toString(), QString("10.0.0.5"));
    QCOMPARE(at(1, "status").toInt(), int(DeviceStatusActivityType::Offline));
    QCOMPARE(at(1, "date").toString(), QString("09.03.2026"));
    QCOMPARE(at(2, "name").toString(), QString("iPhone"));
    QCOMPARE(at(2, "ip").toString(), QString());
    QCOMPARE(at(2, "date").toString(), QString());
    QCOMPARE(m_model->roleNames().size(), 6);
    // A role number the model doesn't know must give an invalid value, not an empty text.
    QVERIFY(!m_model->data(m_model->index(0), DeviceModel::StatusRole + 1).isValid());
}

void TestDevices::followsTheProfile()
{
    using namespace devices;
    QAbstractItemModelTester tester(m_model.get());
    m_model->populate();
    // One device's status rebuilds every row: one reset, one insertion of all.
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // The index is into the profile's list, not the model's rows. The cast holds because device()
    // made each entry.
    m_profile->devices.at(2).staticCast<Device>()->touch();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // The third argument of rowsInserted is the last row, so 2 means that rows 0 to 2 came in
    // together.
    QCOMPARE(inserted.first().at(2).toInt(), 2);

    const auto fresh = device("d4", "Laptop", "", "", "");
    // The list is extended before the signal, so the model finds the device whether it rereads the
    // list or uses the argument.
    m_profile->devices.append(fresh);
    emit m_profile->deviceAdded(fresh);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->data(m_model->index(3), "id").toString(), QString("d4"));
    QCOMPARE(
        m_notices, QStringList { "Новое устройство|Выполнен вход с нового устройства: Laptop" });

    // This id was never listed, so neither a row nor a notice may come of it.
    emit m_profile->deviceRemoved(device("zz", "Ghost", "", "", ""));
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_notices.size(), 1);
    // d1 is still in the profile's list, which keeps four entries. The drop to three rows shows
    // that the model acts on the device named by the signal and doesn't reload the list.
    emit m_profile->deviceRemoved(m_profile->devices.at(0));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_notices.last(),
        QString("Устройство деактивировано|Устройство деактивировано: Pixel, Android 14"));
}

void TestDevices::deactivatesOnlyListedRows()
{
    m_model->deacticateDevice(0); // nothing held yet
    m_model->populate();
    // The two nearest rows outside the valid range 0 to 2: one before the first and one past the
    // last.
    m_model->deacticateDevice(-1);
    m_model->deacticateDevice(m_model->rowCount());
    QVERIFY(m_profile->deactivated.isEmpty());
    // Rows count in the model's order: row 1 is d1, while index 1 of the profile's list is d2,
    // this client. Mixing up the two would sign out the wrong device.
    m_model->deacticateDevice(1);
    QCOMPARE(m_profile->deactivated, QStringList { "d1" });
    QCOMPARE(m_model->rowCount(), 3); // until the profile reports it
}

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
