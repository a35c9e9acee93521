/*
 * Checks the helpers that turn contact data into what the user sees: initials, captions, last seen
 * texts, icons, name order, detail rows and avatars. Functions ending in _data supply the rows for
 * the test of the same name, which fetches them by column name, so names and types must match on
 * both sides. Each test builds its own contacts and images and shares no state with the others.
 */
#include <QtTest/QTest>

#include <QtGui/QPainter>

#include <algorithm>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/employee.h"

using namespace ks::addressbook;

namespace {

// Alphabet handed to ContactNameOrder. The letter ё is written out because its code point lies
// outside the run from а to я, so a loop over that range would miss it. Only lower case is listed
// although the sorted names also have capitals.
QSet<QChar> Russian()
{
    QSet<QChar> letters;
    for (const QChar c : QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"))
        letters.insert(c);
    return letters;
}

QSet<QChar> English()
{
    QSet<QChar> letters;
    for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz"))
        letters.insert(c);
    return letters;
}

} // namespace

class PresentationTest : public QObject
{
    Q_OBJECT

private slots:
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Runs of blanks count as one gap, and only the first two words give a letter: the third
        // word adds no "П". The result is upper case.
        QTest::newRow("three words, blanks") << "  анна   мария петрова "
                                             << "АМ";
        QTest::newRow("one word") << "boris"
                                  << "B";
        QTest::newRow("blank") << "   "
                               << "";
        // The emoji takes four bytes in UTF-8 and two QChars in a QString, so the initial has to
        // be a whole code point. Taking one QChar would leave half of a surrogate pair.
        QTest::newRow("emoji first") << QString::fromUtf8("\xF0\x9F\x98\x80 smile")
                                     << QString::fromUtf8("\xF0\x9F\x98\x80S");
    }

    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(GetInitials(name), initials);
    }

    void texts()
    {
        QCOMPARE(GetContactSourceCaption(QStringLiteral("vk")), QStringLiteral("VK"));
        // The lookup is case sensitive: "vk" is known, while "VK" gets the caption for an unknown
        // source.
        QCOMPARE(
            GetContactSourceCaption(QStringLiteral("VK")), QStringLiteral("неизвестный источник"));
        // Code 4000 has a text of its own that replaces the one passed in; 500 has none, so the
        // passed text comes back.
        QCOMPARE(GetContactErrorText(4000, QStringLiteral("x")),
            QStringLiteral("Ошибка уникальности. Номер телефона уже существует"));
        QCOMPARE(GetContactErrorText(500, QStringLiteral("x")), QStringLiteral("x"));

        // The wording depends on whether the moment falls on the current day, so the dates are
        // built from today's date. The fixed 9:05 also shows that hours and minutes are padded to
        // two digits.
        const QDateTime today(QDate::currentDate(), QTime(9, 5));
        const QDateTime yesterday = today.addDays(-1);
        QCOMPARE(GetLastSeenText(3, today, false), QStringLiteral("Был(-а) в сети в 09:05"));
        QCOMPARE(GetLastSeenText(3, yesterday, false),
            QStringLiteral("Был(-а) в сети ") + yesterday.toString(QStringLiteral("dd.MM.yyyy")));
        // For an earlier day the short form gives only the date, while the long form adds the
        // time.
        QCOMPARE(GetLastSeenText(3, yesterday, true),
            QStringLiteral("Последний раз был(-a) в сети ") +
                yesterday.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" в 09:05"));
        // Without a valid time, status 3 falls back to the plain offline text and status 0 still
        // reads as online. Status 4 gives no text even when a time is known.
        QCOMPARE(GetLastSeenText(3, {}, true), QStringLiteral("Не в сети"));
        QCOMPARE(GetLastSeenText(0, {}, true), QStringLiteral("В сети"));
        QVERIFY(GetLastSeenText(4, today, true).isEmpty());
    }

    void sourceIcons_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("icon");
        QTest::newRow("telegram") << "tg"
                                  << ":/addressbook/anonymous/tg.svg";
        QTest::newRow("site widget") << "chat"
                                     << ":/addressbook/anonymous/chat.svg";
        QTest::newRow("caption without icon") << "avito"
                                              << "";
        QTest::newRow("capitals") << "TG"
                                  << "";
        // The source name must not be pasted into a resource path unchecked: a value with path
        // parts gives no icon at all.
        QTest::newRow("path from the service") << "../../etc/passwd"
                                               << "";
        QTest::newRow("none") << ""
                              << "";
    }

    void sourceIcons()
    {
        QFETCH(QString, source);
        QFETCH(QString, icon);
        QCOMPARE(GetContactSourceIcon(source), icon);
    }

    void chatPresence()
    {
        // The two scales are numbered differently, so a chat value can't be passed on as it is: 1
        // becomes 3, the value that gives the last seen text above, and 3 becomes 0, the online
        // one.
        QCOMPARE((QList<int> { ChatPresenceToStatus(1), ChatPresenceToStatus(3),
                     ChatPresenceToStatus(7), ChatPresenceToStatus(8), ChatPresenceToStatus(5) }),
            (QList<int> { 3, 0, 1, 2, 4 }));
    }

    void nameOrder_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QStringList>("sorted");
        // Names in the alphabet of the interface come first, then digits, then the other alphabet,
        // so "1st" sits between the two groups in both rows. "Ёлка" precedes "Ель", which holds
        // when ё ranks with е and к then decides before ь. Of two spellings that differ only in
        // case, the capital goes first.
        QTest::newRow("russian interface")
            << true
            << QStringList { "Анна", "Борис", "борис", "Ёлка", "Ель", "1st", "Ann", "Anna", "zed" };
        QTest::newRow("english interface")
            << false
            << QStringList { "Ann", "Anna", "zed", "1st", "Анна", "Борис", "борис", "Ёлка", "Ель" };
    }

    // Sorting with a strict weak order gives the same result from every starting order.
    void nameOrder()
    {
        QFETCH(bool, russian);
        QFETCH(QStringList, sorted);
        const ContactNameOrder order(russian ? Russian() : English(),
            QLocale(russian ? QLocale::Russian : QLocale::English));
        const auto less = [&order](
                              const QString &a, const QString &b) { return order.LessThan(a, b); };
        QStringList names = sorted;
        // Reversing puts every pair in the wrong order, so the sort can't pass by leaving the list
        // alone.
        std::reverse(names.begin(), names.end());
        std::sort(names.begin(), names.end(), less);
        QCOMPARE(names, sorted);
        // std::sort has undefined behavior with an inconsistent comparison, so every pair of names
        // is checked: none is less than itself, and no two are each less than the other.
        for (const auto &a : sorted) {
            QVERIFY(!less(a, a));
            for (const auto &b : sorted)
                QVERIFY(!(less(a, b) && less(b, a)));
        }
    }

    void contactsWithOneTitleSortById()
    {
        IContactPtr a = Contact::Create();
        IContactPtr b = Contact::Create();
        a->SetName(QStringLiteral("Anna"));
        b->SetName(QStringLiteral("Anna"));
        a->SetId(QStringLiteral("1"));
        b->SetId(QStringLiteral("2"));
        // With equal titles the id decides, "1" before "2", so the order of namesakes does not
        // depend on where they started. A null right-hand contact gives false.
        QVERIFY(ContactNameLessThan(a, b));
        QVERIFY(!ContactNameLessThan(b, a));
        QVERIFY(!ContactNameLessThan(a, a));
        QVERIFY(!ContactNameLessThan(a, {}));
    }

    void detailRows()
    {
        IContactPtr contact = Contact::Create();
        contact->SetName(QStringLiteral("N"));
        contact->SetSite(QStringLiteral("S"));
        contact->AddSipId(CreateContactNumber(QStringLiteral("s@example.org"), NumberType::Sip));
        contact->AddEMail(CreateContactNumber(QStringLiteral("e@example.org"), NumberType::EMail));
        // Rows 0 to 5 are fixed fields, with the name at 0 and the site at 5, and exist even when
        // empty. The numbers follow: the SIP id at 6 and the e-mail at 7, which makes 8.
        QCOMPARE(GetContactDetailRowCount(contact), 8);
        QCOMPARE(GetContactDetailText(contact, 0), QStringLiteral("N"));
        QCOMPARE(GetContactDetailText(contact, 5), QStringLiteral("S"));
        QCOMPARE(GetContactDetailText(contact, 6), QStringLiteral("s@example.org"));
        QVERIFY(IsNumberIndex(contact, 6));
        // An e-mail row is not a number index, yet GetContactNumberAt still returns its entry.
        // That call gives null for a fixed row such as 2 and for 8, one past the end.
        QVERIFY(!IsNumberIndex(contact, 7));
        QCOMPARE(GetContactNumberAt(contact, 7)->GetNumber(), QStringLiteral("e@example.org"));
        QVERIFY(!GetContactNumberAt(contact, 8));
        QVERIFY(!GetContactNumberAt(contact, 2));
    }

    void embeddedNumber_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        // The number is whatever follows the first "number:" in the id, so "number:1number:2"
        // gives "1number:2". Types 9 and 10 are searched here; type 0 gives nothing even with the
        // marker present.
        QTest::newRow("chat number contact") << 9 << "chat:number:+74951234567"
                                             << "+74951234567";
        QTest::newRow("other chat kind") << 10 << "number:101"
                                         << "101";
        QTest::newRow("first marker wins") << 9 << "number:1number:2"
                                           << "1number:2";
        QTest::newRow("no marker") << 9 << "chat:+74951234567"
                                   << "";
        QTest::newRow("marker case matters") << 9 << "Number:101"
                                             << "";
        QTest::newRow("personal contact") << 0 << "number:101"
                                          << "";
    }

    void embeddedNumber()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(QString, number);
        IContactPtr contact = Contact::Create();
        contact->SetType(type);
        contact->SetId(id);
        // A stored number that differs from the embedded one shows which of the two a row
        // displays.
        contact->AddPhoneNumber(CreateContactNumber(QStringLiteral("555"), NumberType::Mobile));
        QCOMPARE(GetEmbeddedNumber(contact), number);
        // Every number row of such a contact shows the embedded number.
        QCOMPARE(
            GetContactDetailText(contact, 6), number.isEmpty() ? QStringLiteral("555") : number);
        // Row 9 lies beyond the single stored number. It still gives the embedded number, or an
        // empty text when there is none.
        QCOMPARE(GetContactDetailText(contact, 9), number);
    }

    void employeeKinds()
    {
        const IContactPtr plain = Contact::Create();
        plain->SetType(EmployeeContact);
        QVERIFY(IsEmployee(plain));
        QVERIFY(!IsChatEmployee(plain)); // no chat user behind it
        QVERIFY(!IsChatEmployee(Employee::Create({})));
        QVERIFY(!IsChatEmployee({}));
        QVERIFY(!GetOwnProfileContact(nullptr));
    }

    void limitsAndLists()
    {
        QCOMPARE(GetMaxEmails(8), 10);
        QCOMPARE(GetMaxSipIds(0), 5);
        QCOMPARE(GetMaxPhoneNumbers(2), 0);
        const IContactNumberList a { CreateContactNumber(QStringLiteral("1"), NumberType::Mobile) };
        const IContactNumberList b { CreateContactNumber(QStringLiteral("1"), NumberType::Home) };
        // Same text but different types: AreNumbersEqual takes the type into account,
        // AreNumberTextsEqual does not.
        QVERIFY(!AreNumbersEqual(a, b));
        QVERIFY(AreNumberTextsEqual(a, b));
        QVERIFY(AreNumbersEqual({}, {}));
        IContactNumberList list = a;
        // For a list of one entry the valid index is 0; -1 and 1 are refused with false.
        QVERIFY(!RemoveNumberAt(list, -1));
        QVERIFY(!RemoveNumberAt(list, 1));
        QVERIFY(RemoveNumberAt(list, 0));
    }

    void avatarColours()
    {
        const QString key = QStringLiteral("{6f1c}");
        // A key must land on the same position in both palettes, so a contact keeps its slot when
        // the flag changes.
        const int index = int(GetAvatarColors(false).indexOf(GetAvatarColor(key, false)));
        QVERIFY(index >= 0);
        QCOMPARE(GetAvatarColors(true).indexOf(GetAvatarColor(key, true)), index);
        QCOMPARE(GetAvatarColor(key, false), GetAvatarColor(key, false));
        // The expected slot uses a hash seed of 0. Qt's global seed normally differs between
        // processes, and with it the color would change from run to run. The remainder is taken
        // before the cast to int, so the index stays within 0 to 4.
        QCOMPARE(GetAvatarColor(QString(), true),
            GetAvatarColors(true).at(int(qHash(QStringView(), 0) % 5)));
        QCOMPARE(GetAvatarColors(false).at(0), QColor(QStringLiteral("#e57373")));
        QCOMPARE(GetAvatarColors(true).at(4), QColor(QStringLiteral("#c27bcf")));
    }

    void images()
    {
        // The central square of a 400 by 200 photo spans x from 100 to 299. Cropping from the left
        // or squeezing the whole width would both bring red to pixel (5, 100), which must be blue.
        QImage photo(400, 200, QImage::Format_ARGB32);
        photo.fill(Qt::blue);
        // The temporary painter ends with this statement, so the image is no longer being painted
        // on when it is read below.
        QPainter(&photo).fillRect(0, 0, 100, 200, Qt::red); // outside the central square
        const QImage round = MakeRoundAvatar(photo);
        QCOMPARE(round.size(), QSize(200, 200));
        QCOMPARE(QColor(round.pixel(100, 100)), QColor(Qt::blue));
        // The corner pixel is about 140 from the center, outside the radius of 100, and must be
        // fully transparent.
        QCOMPARE(qAlpha(round.pixel(1, 1)), 0);
        QCOMPARE(QColor(round.pixel(5, 100)), QColor(Qt::blue));

        QImage avatar = GetColoredCircle(Qt::red);
        // DrawStatusBadge paints into the image it is given, so a copy is kept for comparison.
        // Status 3 draws nothing.
        const QImage before = avatar;
        QCOMPARE(DrawStatusBadge(avatar, 3), before);
        DrawStatusBadge(avatar, 0);
        QCOMPARE(QColor(avatar.pixel(178, 178)), QColor(128, 217, 121));
        QCOMPARE(qAlpha(avatar.pixel(151, 170)), 0); // inside the cut, outside the dot
        QCOMPARE(QColor(avatar.pixel(100, 100)), QColor(Qt::red));

        // The id is the file name up to the underscore, without folder or extension; backslash
        // paths work too. A second argument of 0 adds "personal/", while 1 adds nothing. An
        // underscore in a folder name does not count, so "/a_b/user.png" has no id.
        QCOMPARE(GetAvatarImageId(QStringLiteral("C:\\a\\b\\user42_17.png"), 0),
            QStringLiteral("personal/user42"));
        QCOMPARE(GetAvatarImageId(QStringLiteral("/a_b/user.png"), 1), QString());
        QCOMPARE(GetAvatarImageId(QStringLiteral("/x/room_1.png"), 1), QStringLiteral("room"));
    }
};

QTEST_MAIN(PresentationTest)
#include "tst_presentation.moc"
