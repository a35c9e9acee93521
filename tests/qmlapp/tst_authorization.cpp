/*
 * Checks how Authorization turns granted permission names into four access flags, and when it
 * reads them again. It gets a function that returns a fake profile, and the permissions object
 * behind that profile holds the names a test grants. The flags stay false until a client that is
 * ready has been set; after that, the profile's permissionsChanged leads to one permissionsUpdated
 * and a fresh read. The fakes emit nothing themselves, so a test first replaces the permissions on
 * the profile and then sets the client or emits the signal.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "apifixture.h"
#include "kschat/ipermissions.h"
#include "kschat/iprofile.h"
#include "qmlapp/services/authorization.h"
#include "webapi/apiclient/client.h"

using QmlApp::Authorization;

namespace {

class AuthorizationPermissions final : public ks::chat::IPermissions
{
public:
    explicit AuthorizationPermissions(QStringList granted)
        : m_granted(std::move(granted))
    {
    }
    // Answers by exact name from the fixed list and ignores the second argument, so a grant here
    // is never limited to a particular object.
    bool HasPermission(const QString &name, const QString & = QString()) const override
    {
        ++asked;
        return m_granted.contains(name);
    }
    bool HasServiceRights() const override { return true; }
    QStringList GetPermissions() const override { return m_granted; }

    // Mutable because HasPermission is const. Comparing the count before and after a getter shows
    // whether a flag was asked for again or taken from a stored value.
    mutable int asked = 0;

private:
    QStringList m_granted;
};

/// A profile that only knows its permissions.
class AuthorizationProfile final : public ks::chat::IProfile
{
public:
    // Public so that a test can swap the whole object. The swap is silent: an Authorization
    // already in use learns of it when the test emits permissionsChanged.
    ks::chat::IPermissionsPtr permissions;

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
    ks::chat::IPermissionsPtr GetPermissions() const override { return permissions; }
    ks::chat::IDeviceStatusPtr GetDeviceStatus() const override { return {}; }
    ks::chat::IDevicePtrList GetDevices() const override { return {}; }
    void DeactivateDevice(const QString &) override { }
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

// The order of this list is the order of the "flags" column in the data table: conference rooms,
// paid services, auto-attendant, voice messages. A change to one needs the same change to the
// other.
QList<bool> AuthorizationFlags(const Authorization &authorization)
{
    return { authorization.conferenceRoomsAccess(), authorization.paidServiceAccess(),
        authorization.autoAttendantAccess(), authorization.voiceMessagesSettingsAccess() };
}

} // namespace

class TestAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void flagsFollowThePermissionKeys_data();
    void flagsFollowThePermissionKeys();
    void falseUntilTheClientIsReady();
    void aPermissionChangeIsReadAgain();

private:
    // Declared before m_authorization and so destroyed after it.
    QSharedPointer<AuthorizationProfile> m_profile;
    std::unique_ptr<Authorization> m_authorization;
};

void TestAuthorization::init()
{
    m_profile = QSharedPointer<AuthorizationProfile>::create();
    m_profile->permissions = QSharedPointer<AuthorizationPermissions>::create(QStringList {});
    // The function keeps only a weak reference, so it does not prolong the profile's life; once
    // the profile is gone, toStrongRef makes it return null.
    const QWeakPointer<AuthorizationProfile> profile = m_profile;
    m_authorization = std::make_unique<Authorization>(
        [profile]() -> ks::chat::IProfilePtr { return profile.toStrongRef(); });
}

void TestAuthorization::flagsFollowThePermissionKeys_data()
{
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QList<bool>>("flags");
    QTest::newRow("none") << QStringList {} << QList<bool> { false, false, false, false };
    // Each of the rows from here on grants a single name and expects a single true flag, so a name
    // tied to the wrong flag fails in two positions.
    QTest::newRow("conference rooms")
        << QStringList { "conference_rooms_access" } << QList<bool> { true, false, false, false };
    QTest::newRow("paid services")
        << QStringList { "paid_services_access" } << QList<bool> { false, true, false, false };
    QTest::newRow("auto-attendant") << QStringList { "memberscard_autosecretary_manage" }
                                    << QList<bool> { false, false, true, false };
    QTest::newRow("voice messages") << QStringList { "voicemessages_settings_access" }
                                    << QList<bool> { false, false, false, true };
}

void TestAuthorization::flagsFollowThePermissionKeys()
{
    QFETCH(QStringList, granted);
    QFETCH(QList<bool>, flags);
    m_profile->permissions = QSharedPointer<AuthorizationPermissions>::create(granted);
    apitest::Environment environment(QStringLiteral("http://127.0.0.1:1"));
    ChatApi::Client client(&environment);
    QVERIFY(client.isReady());
    // Attached before the first setClient, so the final count of 1 covers both calls: one signal
    // for the new client, none for the repeat.
    QSignalSpy changed(m_authorization.get(), &Authorization::clientChanged);
    m_authorization->setClient(&client);
    QCOMPARE(AuthorizationFlags(*m_authorization), flags);
    // The same client again changes nothing.
    m_authorization->setClient(&client);
    QCOMPARE(changed.count(), 1);
}

void TestAuthorization::falseUntilTheClientIsReady()
{
    m_profile->permissions = QSharedPointer<AuthorizationPermissions>::create(
        QStringList { "conference_rooms_access", "paid_services_access" });
    QSignalSpy updated(m_authorization.get(), &Authorization::permissionsUpdated);
    // The profile already grants two of the rights, yet without a client none of them shows.
    QCOMPARE(AuthorizationFlags(*m_authorization), QList<bool>(4, false));
    QCOMPARE(updated.count(), 0);

    ChatApi::Client client;
    QVERIFY(!client.isReady());
    // Setting a client is not enough either: it has no environment yet, so the flags must still
    // read false.
    m_authorization->setClient(&client);
    QCOMPARE(AuthorizationFlags(*m_authorization), QList<bool>(4, false));

    // Drops whatever setting the unready client may have emitted, so that the next count belongs
    // to the change to ready alone.
    updated.clear();
    apitest::Environment environment(QStringLiteral("http://127.0.0.1:1"));
    // The environment makes the client ready while it is already set, so Authorization has to pick
    // up the rights from the client's signal, without another setClient.
    client.setEnvironment(&environment);
    QVERIFY(client.isReady());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(AuthorizationFlags(*m_authorization), (QList<bool> { true, true, false, false }));

    // Repeated readiness never connects the profile twice: one change, one update.
    emit client.readyChanged(true);
    emit client.readyChanged(true);
    updated.clear();
    // If every ready signal had added a connection to the profile, this single emit would be
    // counted several times.
    emit m_profile->permissionsChanged();
    QCOMPARE(updated.count(), 1);
}

void TestAuthorization::aPermissionChangeIsReadAgain()
{
    apitest::Environment environment(QStringLiteral("http://127.0.0.1:1"));
    ChatApi::Client client(&environment);
    m_authorization->setClient(&client);
    // The list from init is empty, so the flag starts false and the true value below can only come
    // from the replaced permissions.
    QVERIFY(!m_authorization->autoAttendantAccess());

    auto granted = QSharedPointer<AuthorizationPermissions>::create(
        QStringList { "memberscard_autosecretary_manage" });
    m_profile->permissions = granted;
    QSignalSpy updated(m_authorization.get(), &Authorization::permissionsUpdated);
    // Authorization has to fetch the permissions object from the profile again here; one kept from
    // setClient would still hold the empty list.
    emit m_profile->permissionsChanged();
    QCOMPARE(updated.count(), 1);
    QVERIFY(m_authorization->autoAttendantAccess());
    // Each read asks the permissions again.
    const int asked = granted->asked;
    QVERIFY(m_authorization->autoAttendantAccess());
    // Compared with the count taken just before, because the update and the earlier check may have
    // asked already; one getter call adds exactly one question.
    QCOMPARE(granted->asked, asked + 1);

    // A client taken away keeps the permissions last read.
    m_authorization->setClient(nullptr);
    QVERIFY(m_authorization->autoAttendantAccess());
}

QTEST_GUILESS_MAIN(TestAuthorization)
#include "tst_authorization.moc"
