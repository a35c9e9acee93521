/*
 * Checks how AppUserAccessRights turns named permissions into numbered rights, and where its
 * answers come from when there are none to go by. The cases feed it a FakePermissions and a
 * logintesting::TestHost that stands for the stored settings. Until a permission set with service
 * rights arrives, chat access is answered from the host; afterwards it follows the permissions and
 * is written back to the host, so that the next object starts from it.
 */
#include <QtTest/QtTest>

#include "kschat/ipermissions.h"
#include "libks/login/appuseraccessrights.h"
#include "logintesting.h"

using ks::login::AccessRight;
using ks::login::AppUserAccessRights;

namespace {

/// A permission set as the chat session holds it.
class FakePermissions : public ks::chat::IPermissions
{
public:
    // The name must match exactly, and the second argument is ignored, so these cases don't cover
    // it.
    bool HasPermission(const QString &name, const QString &) const override
    {
        return names.contains(name);
    }
    bool HasServiceRights() const override { return serviceRights; }
    QStringList GetPermissions() const override { return names; }

    // Emits changed() even when nothing differs, which the last steps of serviceRightsAreStored()
    // rely on. Assigning names directly, as the other cases do, stays silent.
    void set(const QStringList &granted, bool withServiceRights)
    {
        names = granted;
        serviceRights = withServiceRights;
        emit changed();
    }

    QStringList names;
    bool serviceRights = false;
};

} // namespace

class TestAccessRights : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void beforeAnyPermissionSet()
    {
        logintesting::TestHost host(m_dir.path());
        // Set before the rights object is built, so it stands for a value stored by an earlier
        // run.
        host.chat = false;
        AppUserAccessRights rights(&host);
        QVERIFY(!rights.HasAccessRight(AccessRight::AvatarChange));
        QVERIFY(!rights.HasAccessRight(AccessRight::ChatAccess));
        QVERIFY(rights.HasAccessRight(AccessRight::SmsMailingAccess));
        // A number outside the 0 to 12 that the table below covers must be refused.
        QVERIFY(!rights.HasAccessRight(AccessRight(15)));
    }

    void rightsFromPermissions_data()
    {
        QTest::addColumn<QStringList>("granted");
        // Holds the numeric values of AccessRight, so renumbering the enum breaks the rows. Right
        // 4 is expected in every row, even with nothing granted.
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("nothing") << QStringList() << QList<int> { 4 };
        QTest::newRow("record manager")
            << QStringList { QStringLiteral("recording_records_manage") } << QList<int> { 2, 3, 4 };
        // Right 11 needs just the paid services permission; 12 needs member editing as well, as
        // the next row shows.
        QTest::newRow("paid services without member editing")
            << QStringList { QStringLiteral("paid_services_access") } << QList<int> { 4, 11 };
        QTest::newRow("paid services and member editing") << QStringList {
            QStringLiteral("paid_services_access"), QStringLiteral("members_edit_list")
        } << QList<int> { 4, 11, 12 };
        QTest::newRow("address book creation")
            << QStringList { QStringLiteral("addressbook_can_create") } << QList<int> { 4, 8, 9 };
        QTest::newRow("fax and balance") << QStringList { QStringLiteral("fax_can_create"),
            QStringLiteral("info_balance_view"), QStringLiteral("memberscard_change_algoritm") }
                                         << QList<int> { 0, 4, 5, 7 };
    }

    void rightsFromPermissions()
    {
        QFETCH(QStringList, granted);
        QFETCH(QList<int>, expected);
        logintesting::TestHost host(m_dir.path());
        AppUserAccessRights rights(&host);
        auto set = QSharedPointer<FakePermissions>::create();
        set->names = granted;
        rights.SetPermissions(set);
        // Goes through all 13 values and not just the expected ones, so a right granted by mistake
        // fails too. A right added above 12 needs a larger bound here.
        for (int right = 0; right <= 12; ++right)
            QCOMPARE(rights.HasAccessRight(AccessRight(right)), expected.contains(right));
    }

    void serviceRightsAreStored()
    {
        logintesting::TestHost host(m_dir.path());
        AppUserAccessRights rights(&host);
        auto set = QSharedPointer<FakePermissions>::create();
        QSignalSpy changed(&rights, &AppUserAccessRights::changed);

        // Without service rights the settings answer and are not rewritten.
        set->names = { QStringLiteral("zavez_solvek_sms") };
        rights.SetPermissions(set);
        QCOMPARE(changed.size(), 1);
        QVERIFY(rights.HasAccessRight(AccessRight::ChatAccess));
        QCOMPARE(host.availabilityWrites, 0);

        // The names are the same as before and just the flag differs. With service rights the
        // permissions decide, and this set grants SMS but not chat, so chat access turns false and
        // is stored.
        set->set({ QStringLiteral("zavez_solvek_sms") }, true);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!rights.HasAccessRight(AccessRight::ChatAccess));
        QVERIFY(rights.HasAccessRight(AccessRight::SmsMailingAccess));
        QCOMPARE(host.availabilityWrites, 1);
        QVERIFY(!host.chat);

        // An update that changes nothing says nothing.
        set->set({ QStringLiteral("zavez_solvek_sms") }, true);
        // The fake has emitted changed() again, so the silence must come from the rights object
        // finding no difference.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(host.availabilityWrites, 1);

        // The next start answers the stored value before any permission set.
        AppUserAccessRights next(&host);
        QVERIFY(!next.HasAccessRight(AccessRight::ChatAccess));
    }
};

QTEST_GUILESS_MAIN(TestAccessRights)
#include "tst_accessrights.moc"
