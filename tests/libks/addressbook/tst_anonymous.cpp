/*
 * Checks how a contact built over a chat guest derives its status, texts, colour and picture from
 * that guest. The fakes expose plain fields, so a test can change the guest after the contact
 * exists and see which values are read afresh and which are kept. A contact without any guest is
 * covered as well.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/iguest.h"
#include "kschat/ipresence.h"
#include "libks/addressbook/anonymouscontact.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

// Starts with status 0 and an invalid time, until a test sets them.
class FakePresence : public chat::IPresence
{
public:
    int GetStatus() const override { return status; }
    QDateTime GetDateTime() const override { return seen; }
    QString GetText() const override { return {}; }

    int status = 0;
    QDateTime seen;
};

class FakeGuest : public chat::IGuest
{
public:
    QString GetAccount() const override { return account; }
    chat::IContactPtr GetChatContact() const override { return {}; }
    chat::IPresencePtr GetPresence() const override { return presence; }
    QString GetSource() const override { return source; }

    QString account;
    // Null until a test assigns it, so a guest can also have no presence at all.
    QSharedPointer<FakePresence> presence;
    QString source;
};

} // namespace

class AnonymousTest : public QObject
{
    Q_OBJECT

private slots:
    void presenceAndChannel_data()
    {
        // The code is what the presence reports and the status is what the contact must answer:
        // code 3 becomes status 0, code 1 becomes status 3.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("offline") << 1 << 3;
        QTest::newRow("online") << 3 << 0;
        QTest::newRow("away") << 7 << 1;
        QTest::newRow("do not disturb") << 8 << 2;
        // A code outside the four rows above falls back to 4, the same status that a contact
        // without a guest has.
        QTest::newRow("unknown") << 5 << 4;
    }

    void presenceAndChannel()
    {
        QFETCH(int, code);
        QFETCH(int, status);
        const auto guest = QSharedPointer<FakeGuest>::create();
        guest->account = QStringLiteral("guest-1");
        guest->presence = QSharedPointer<FakePresence>::create();
        guest->presence->status = code;
        guest->source = QStringLiteral("chat");
        const IContactPtr contact = AnonymousContact::Create(guest);
        QCOMPARE(contact->GetStatus(), status);
        QCOMPARE(contact->GetType(), 6);
        QVERIFY(contact->IsChatAvailable());
        QVERIFY(!contact->IsEditable());
        QCOMPARE(contact->GetAccount(), QStringLiteral("guest-1"));
        QVERIFY(contact->GetTitle().isEmpty()); // no "?" for a visitor without a name
        // Only the end of the note is compared, so text in front of the source caption is allowed.
        QVERIFY(contact->GetNote().endsWith(GetContactSourceCaption(QStringLiteral("chat"))));
    }

    void avatarColourAndCorners()
    {
        const auto guest = QSharedPointer<FakeGuest>::create();
        guest->account = QStringLiteral("guest-1");
        const IContactPtr contact = AnonymousContact::Create(guest);
        const QColor first = contact->GetAvatarColor();
        // The colour follows from the account text, which makes it predictable here. The account
        // is changed only after this first read, to show that the contact keeps the colour.
        QCOMPARE(first, GetAvatarColor(QStringLiteral("guest-1")));
        guest->account = QStringLiteral("guest-2");
        QCOMPARE(contact->GetAvatarColor(), first); // computed once

        // No source: no corner mark; any source clears the top-left corner.
        const QImage plain = contact->GetAvatar(false);
        // With an empty source the flag makes no difference, so this picture serves as the
        // baseline for the comparisons below.
        QCOMPARE(contact->GetAvatar(true), plain);
        guest->source = QStringLiteral("avito");
        const QImage avito = contact->GetAvatar(true);
        // The source was set after the contact had already drawn a picture, so GetAvatar must take
        // the source anew at each call.
        QVERIFY(avito != plain);
        guest->source = QStringLiteral("../../../etc/passwd");
        QCOMPARE(contact->GetAvatar(true), avito); // not a known channel: no icon drawn

        QSignalSpy updated(contact.data(), &IContact::contactUpdated);
        // Each of the guest's two signals is passed on as one contactUpdated, hence the count of
        // 2.
        emit guest->statusChanged();
        emit guest->changed();
        QCOMPARE(updated.count(), 2);

        // A null guest is accepted: the status is 4, the last seen time is invalid and there is no
        // account number.
        const IContactPtr nobody = AnonymousContact::Create({});
        QCOMPARE(nobody->GetStatus(), 4);
        QVERIFY(!nobody->GetLastSeen().isValid());
        QVERIFY(!nobody->GetAccountContactNumber());
    }
};

QTEST_MAIN(AnonymousTest)
#include "tst_anonymous.moc"
