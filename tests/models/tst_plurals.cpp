// Counts in the client's texts take their Russian plural form from the client's catalogue,
// under the translation contexts the models' code uses.
#include <QtTest/QTest>

#include "models/conversations/conversationlistmodel.h"
#include "support/clientlanguage.h"

// Each count is a data row checked against texts in two translation contexts, the list model's and
// `QObject`'s, since a catalogue keeps the forms for each context separately.
class TestPlurals : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the rows; if the catalogue does not load, Qt Test skips them all.
    void initTestCase() { QVERIFY(kstest::UseClientLanguage()); }

    void countsTakeTheirForm_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("subscribers");
        QTest::addColumn<QString>("days");
        // The last digit alone does not choose the form: 21 and 101 take the form of 1, but 11
        // takes that of 5. The blank after the days is part of the text.
        const QList<std::tuple<int, const char *, const char *, const char *>> rows {
            { 1, "1 участник", "1 подписчик", "1 день " },
            { 2, "2 участника", "2 подписчика", "2 дня " },
            { 5, "5 участников", "5 подписчиков", "5 дней " },
            { 11, "11 участников", "11 подписчиков", "11 дней " },
            { 21, "21 участник", "21 подписчик", "21 день " },
            { 22, "22 участника", "22 подписчика", "22 дня " },
            { 25, "25 участников", "25 подписчиков", "25 дней " },
            { 101, "101 участник", "101 подписчик", "101 день " },
        };
        for (const auto &[n, members, subscribers, days] : rows)
            QTest::addRow("%d", n) << n << QString::fromUtf8(members)
                                   << QString::fromUtf8(subscribers) << QString::fromUtf8(days);
    }

    void countsTakeTheirForm()
    {
        QFETCH(int, n);
        QFETCH(QString, members);
        QFETCH(QString, subscribers);
        QFETCH(QString, days);
        // The chat list's rows.
        QCOMPARE(Models::ConversationListModel::tr("%n участников", nullptr, n), members);
        // The source text with its `%n` is the lookup key, so it has to match the catalogue letter
        // for letter.
        QCOMPARE(Models::ConversationListModel::tr("%n подписчиков", nullptr, n), subscribers);
        // The call history's meeting members and lengths.
        QCOMPARE(QObject::tr("%n участников", nullptr, n), members);
        // The closing blank belongs to the key as well; without it the lookup finds another entry
        // or none.
        QCOMPARE(QObject::tr("%n дней ", nullptr, n), days);
    }
};

QTEST_GUILESS_MAIN(TestPlurals)
#include "tst_plurals.moc"
