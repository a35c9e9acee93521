/*
 * Checks the texts and badge icons that the history view derives from call messages, meetings and
 * counters. Messages come from the builders in historymessages.h; Meeting() and Member() add the
 * nested meeting object, and the expected Russian captions are compared literally. Table-driven
 * slots take their rows from the slot of the same name ending in _data. Conference results also
 * involve a call group register outside the test object, so each finished leg is registered before
 * its text is read and removed afterwards.
 */
#include <QtTest/QTest>

#include "historymessages.h"
#include "libks/gui/history/utils/calltexts.h"

#include <QtGui/QImage>

using namespace ks::gui::history;
using historytest::Call;
using historytest::Ms;

namespace {

// With started false the "start" key is left out altogether rather than set to zero, which is the
// case the "no start" row and meetingStart() rely on.
ks::chat::IMessagePtr Meeting(int state, const QJsonArray &members, bool started = true)
{
    QJsonObject vcs { { "state", state }, { "members", members }, { "title", "Plan" } };
    if (started)
        vcs.insert("start", Ms(QDateTime(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC)));
    return Call({ { "vcs", vcs } });
}

// The id carries a "u#" prefix in the tests, while GetVcsStateText() is given the bare "42"; the
// rows pass only if the two are matched.
QJsonObject Member(const QString &id, int kind, int state)
{
    return { { "id", id }, { "kind", kind }, { "state", state } };
}

/// The share of the image's pixels that are not fully transparent.
double Covered(const QImage &image)
{
    // Any alpha above zero counts as a whole pixel, so soft edges raise the share slightly.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // The cast comes before the division, which would otherwise truncate to 0. An image without
    // pixels gives 0.0 / 0, a NaN that fails both bounds in badges().
    return double(count) / (image.width() * image.height());
}

class TestCallTexts : public QObject
{
    Q_OBJECT

private slots:
    void captions()
    {
        QCOMPARE(GetCallKindText(16), QStringLiteral("Активный вызов"));
        for (const int kind : { 0, 3, 32 })
            QVERIFY(GetCallKindText(kind).isEmpty());
        QCOMPARE(GetCallDirectionText(true, true), QStringLiteral("Исходящий вызов"));
        QCOMPARE(GetCallDirectionText(false, true), QStringLiteral("Пропущенный вызов"));
        // Only the second argument differs between these two calls, and it alone switches the
        // caption from another user to another device.
        QCOMPARE(GetCallAnsweredElsewhereText(true, true),
            QStringLiteral("Принят другим пользователем"));
        QCOMPARE(GetCallAnsweredElsewhereText(true, false),
            QStringLiteral("Принят на другом устройстве"));
    }

    void callStates_data()
    {
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::addColumn<QString>("text");
        // This message has no "call" object at all, yet still reads as an active call because its
        // type is 0.
        QTest::newRow("no payload: active")
            << historytest::Message(0, { { "text", "" } }) << "Активный вызов";
        // This row and the next two differ by one field at a time: with "answer" the text is
        // empty, without it the call is missed, and adding "outgoing" turns missed into cancelled.
        QTest::newRow("answered incoming") << Call({ { "state", 3 }, { "answer", 1.0e12 } }) << "";
        QTest::newRow("missed") << Call({ { "state", 3 } }) << "Пропущенный вызов";
        QTest::newRow("cancelled")
            << Call({ { "state", 3 }, { "outgoing", true } }) << "Отмененный вызов";
        QTest::newRow("not a call") << historytest::Text("x") << "";
    }
    void callStates()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        QTEST(GetCallStateText(message), "text");
    }

    void conferenceResult()
    {
        // The end is the start plus the duration in milliseconds: 3725 seconds gives
        // 1700003725000, shown as 1:02:05, that is 3600 + 2 * 60 + 5.
        const auto ended = [](qint64 seconds, bool outgoing, int key) {
            return Call({ { "groupKey", key }, { "conference", true }, { "outgoing", outgoing },
                { "remote", QJsonObject { { "address", "sip:room@pbx" } } },
                { "start", 1700000000000.0 }, { "end", 1700000000000.0 + seconds * 1000.0 } });
        };
        // No "end" is set, which separates a conference still going on from the finished legs
        // below.
        const auto running = Call({ { "groupKey", 901 }, { "conference", true } });
        QCOMPARE(GetConferenceResultText(running), QStringLiteral("Продолжается"));
        // Hours appear only when there are any, so 65 seconds is 01:05. A zero duration gives no
        // time but a caption chosen by direction.
        const QList<std::tuple<qint64, bool, QString>> cases { { 3725, false, "1:02:05" },
            { 65, false, "01:05" }, { 0, false, "Пропущенный вызов" },
            { 0, true, "Отмененный вызов" } };
        int key = 902;
        for (const auto &[seconds, outgoing, text] : cases) {
            // The increment comes first, so the legs use keys 903 to 906, distinct from each other
            // and from 901 above; legs sharing a key would belong to one group.
            const auto leg = ended(seconds, outgoing, ++key);
            RegisterCallGroupMessage(leg);
            QCOMPARE(GetConferenceResultText(leg), text);
            UnregisterCallGroup(leg);
        }
    }

    void meetings_data()
    {
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::addColumn<QString>("state");
        QTest::newRow("taking part") << Meeting(1, { Member("u#42", 1, 0) }) << "Вы участвуете";
        QTest::newRow("invited") << Meeting(0, { Member("u#42", 1, 2) }) << "Вы приглашены";
        // Compared with "taking part", only the member's state changes here and only the kind in
        // the next row; either is enough to fall back to the neutral text.
        QTest::newRow("other participation")
            << Meeting(1, { Member("u#42", 1, 1) }) << "Идёт сейчас";
        QTest::newRow("other member kind") << Meeting(1, { Member("u#42", 2, 0) }) << "Идёт сейчас";
        // Once the meeting has ended, the member's state decides: 2 reads as missed, 0 as
        // finished.
        QTest::newRow("ended, invited") << Meeting(2, { Member("u#42", 1, 2) }) << "Пропущенный";
        QTest::newRow("ended, attended") << Meeting(2, { Member("u#42", 1, 0) }) << "Завершена";
        // Same member as in the first row, but without a start the state text is empty; the title
        // is still expected.
        QTest::newRow("no start") << Meeting(1, { Member("u#42", 1, 0) }, false) << "";
    }
    void meetings()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        QTEST(GetVcsStateText(message, QStringLiteral("42")), "state");
        QCOMPARE(GetVcsTitle(message), QStringLiteral("Plan"));
    }

    void meetingStart()
    {
        const QString text = GetVcsStartText(Meeting(2, {}));
        // The hour is left unchecked because it may depend on the time zone. 10:00 UTC falls on 4
        // March in zones from UTC-10 to UTC+13, so the date holds there in local time too.
        QVERIFY2(text.startsWith(QStringLiteral("04.03.2024 в ")), qPrintable(text));
        QVERIFY(GetVcsStartText(Meeting(2, {}, false)).isEmpty());
        QVERIFY(GetVcsStartText(Call({})).isEmpty());
    }

    void badges()
    {
        // Zero and negative counts give no badge, 1 to 9 the digit itself, and from 10 on a single
        // "!", so the text never exceeds one character.
        const QList<QPair<int, QString>> cases { { -1, "" }, { 0, "" }, { 1, "1" }, { 9, "9" },
            { 10, "!" }, { 250, "!" } };
        for (const auto &[count, text] : cases)
            QCOMPARE(GetBadgeText(count), text);

        QVERIFY(CreateNoticeIcon(QString()).isNull());
        const QIcon notice = CreateNoticeIcon(QStringLiteral("3"));
        const auto sizes = notice.availableSizes(QIcon::Normal, QIcon::On);
        // The list comparison is ordered, so the sizes must be reported from smallest to largest.
        QCOMPARE(sizes, (QList<QSize> { { 16, 16 }, { 24, 24 }, { 32, 32 }, { 48, 48 } }));
        // The disc is drawn: most of the square, not all of it.
        const double covered = Covered(notice.pixmap(48).toImage());
        // A disc touching all four sides covers pi / 4, about 0.785, of its square. The bounds
        // leave room for a margin and soft edges, yet reject an empty or fully filled picture.
        QVERIFY2(covered > 0.6 && covered < 0.95, qPrintable(QString::number(covered)));

        // Needed before the next check: two null icons both have cache key 0 and would compare
        // equal.
        QVERIFY(!GetApplicationIcon().isNull());
        QCOMPARE(CreateTrayNoticeIcon(QString()).cacheKey(), GetApplicationIcon().cacheKey());
        const QIcon tray = CreateTrayNoticeIcon(QStringLiteral("!"));
        QVERIFY(!tray.availableSizes(QIcon::Normal, QIcon::On).isEmpty());
        const QImage plain = GetApplicationIcon().pixmap(48).toImage();
        const QImage marked = tray.pixmap(48).toImage();
        // Images of different formats compare as unequal, so without the conversion this would
        // pass even if no badge had been drawn.
        QVERIFY(plain.convertToFormat(marked.format()) != marked);
    }
};

} // namespace

// Creates the application object that icons and pixmaps need before the slots run. The moc include
// below must stay, as the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCallTexts)

#include "tst_calltexts.moc"
