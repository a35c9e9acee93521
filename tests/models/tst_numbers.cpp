#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/call/callcardmanager.h"
#include "models/interactors/makeaudioconferencecall.h"
#include "models/numbers/anynumber.h"

using ks::gui::callcard::CallCardManager;

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AnyNumber::registerMetaTypes(); }

    void parsesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("dial");

        QTest::newRow("russian trunk")
            << "8 (900) 123-45-67" << int(AnyNumber::Phone) << true << "79001234567"
            << "+7 900 123-45-67"
            << "79001234567";
        QTest::newRow("plus seven")
            << "+7 900 123 45 67" << int(AnyNumber::Phone) << true << "79001234567"
            << "+7 900 123-45-67"
            << "79001234567";
        QTest::newRow("other eleven digits")
            << "59001234567" << int(AnyNumber::Phone) << true << "59001234567"
            << "59001234567"
            << "59001234567";
        QTest::newRow("international prefix dropped")
            << "8104420123456789" << int(AnyNumber::Phone) << true << "4420123456789"
            << "4420123456789"
            << "4420123456789";
        QTest::newRow("short 810 kept") << "8101234" << int(AnyNumber::Phone) << true << "8101234"
                                        << "8101234"
                                        << "8101234";
        QTest::newRow("ten digits shown unchanged")
            << "4951234567" << int(AnyNumber::Phone) << true << "4951234567"
            << "4951234567"
            << "4951234567";
        QTest::newRow("too short") << "12345" << int(AnyNumber::None) << false << ""
                                   << ""
                                   << "";
        QTest::newRow("dots") << "8.900.123.45.67" << int(AnyNumber::None) << false << ""
                              << ""
                              << "";
        QTest::newRow("scheme keeps a short number")
            << "tel:12345" << int(AnyNumber::Phone) << false << "12345"
            << "12345"
            << "12345";
        QTest::newRow("scheme keeps dots")
            << "tel:8.900.123.45.67" << int(AnyNumber::Phone) << false << ""
            << ""
            << "";
        QTest::newRow("fmc") << "fmc:89001234567" << int(AnyNumber::Fmc) << true << "79001234567"
                             << "+7 900 123-45-67"
                             << "fmc:79001234567";
        QTest::newRow("sip") << "sip:101@pbx.kavro.net" << int(AnyNumber::Sip) << true
                             << "101@pbx.kavro.net"
                             << "101@pbx.kavro.net"
                             << "sip:101@pbx.kavro.net";
        QTest::newRow("sip user with spaces") << "ivan petrov@pbx.kavro.net" << int(AnyNumber::Sip)
                                              << true << "ivanpetrov@pbx.kavro.net"
                                              << "ivanpetrov@pbx.kavro.net"
                                              << "sip:ivanpetrov@pbx.kavro.net";
        QTest::newRow("capital scheme")
            << "SIP:101@pbx.kavro.net" << int(AnyNumber::Sip) << true << "101@pbx.kavro.net"
            << "101@pbx.kavro.net"
            << "sip:101@pbx.kavro.net";
        QTest::newRow("empty") << "" << int(AnyNumber::None) << false << ""
                               << ""
                               << "";
    }
    void parsesText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        const AnyNumber number(text);
        QCOMPARE(int(number.type()), type);
        QTEST(number.isValid(), "valid");
        QTEST(number.toString(NumberFormat::Raw), "raw");
        QTEST(number.toString(NumberFormat::Display), "display");
        QTEST(number.toString(NumberFormat::Dial), "dial");
    }

    void matchesQueries_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("middle") << "79001234567"
                                << "900" << true;
        QTest::newRow("trunk eight") << "79001234567"
                                     << "8900" << true;
        QTest::newRow("typed with signs") << "79001234567"
                                          << "+7 (900" << true;
        QTest::newRow("other code") << "79001234567"
                                    << "8800" << false;
        QTest::newRow("empty query") << "79001234567"
                                     << "" << false;
        QTest::newRow("unreadable query") << "79001234567"
                                          << "abc" << false;
        QTest::newRow("empty query, empty number") << ""
                                                   << "" << true;
    }
    void matchesQueries()
    {
        QFETCH(QString, number);
        QFETCH(QString, query);
        QTEST(PhoneNumber(QStringLiteral("tel"), number).matches(query), "matches");
    }

    void comparesAndOrders()
    {
        const AnyNumber phone(QStringLiteral("89001234567"));
        const AnyNumber fmc(QStringLiteral("fmc:79001234567"));
        const AnyNumber sip(QStringLiteral("sip:101@pbx.kavro.net"));
        const AnyNumber other(QStringLiteral("74951234567"));
        QCOMPARE(AnyNumber(), AnyNumber());
        QCOMPARE(AnyNumber(phone), phone);
        QVERIFY(phone != fmc);
        // A strict weak order: kinds apart, then the numbers.
        QVERIFY(phone < sip && sip < fmc && !(fmc < phone));
        QVERIFY(other < phone && !(phone < other));
        QVERIFY(!(phone < AnyNumber(QStringLiteral("+7 900 123 45 67"))));

        const AnyNumberList list(QVariantList {
            QStringLiteral("89001234567"), QVariant::fromValue(SipNumber("101@h")), 5 });
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).type(), AnyNumber::Phone);
        QCOMPARE(list.at(1).type(), AnyNumber::Sip);
        QCOMPARE(list.at(2).type(), AnyNumber::None);
        QString printed;
        QDebug(&printed) << AnyNumberList { phone, other };
        QCOMPARE(
            printed, QStringLiteral("AnyNumberList {QList(\"79001234567\", \"74951234567\")} "));
    }

    void conferenceDialsEachNumberOnce_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("dialled"); // empty: the command fails
        QTest::newRow("one") << QStringList { "89001234567" } << QStringList { "79001234567" };
        QTest::newRow("invalid dropped, order kept") << QStringList { "89001234567", "12345",
            "fmc:79001234567" } << QStringList { "79001234567", "fmc:79001234567" };
        QTest::newRow("neighbours")
            << QStringList { "89001234567", "+7 900 123 45 67" } << QStringList { "79001234567" };
        QTest::newRow("repeats apart") << QStringList {
            "89001234567", "74951234567", "sip:101@pbx.kavro.net", "79001234567", "74951234567"
        } << QStringList { "79001234567", "74951234567", "sip:101@pbx.kavro.net" };
        QTest::newRow("nothing valid") << QStringList { "12345", "" } << QStringList();
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void conferenceDialsEachNumberOnce()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, dialled);
        CallCardManager::Services services;
        services.checkVpbxLogin = [] { return true; };
        services.ownSipId = [] { return QStringLiteral("100@pbx.kavro.net"); };
        CallCardManager cards(services);
        QSignalSpy conference(&cards, &CallCardManager::makeAudioConference);
        QVariantList numbers;
        for (const QString &entry : std::as_const(entries))
            numbers.append(entry);
        MakeAudioConferenceCall command(&cards, numbers);
        QSignalSpy finished(&command, &AbstractSyncInteractor::finished);
        QSignalSpy failed(&command, &AbstractSyncInteractor::error);
        command.start();
        QCOMPARE(finished.size(), dialled.isEmpty() ? 0 : 1);
        QCOMPARE(failed.size(), dialled.isEmpty() ? 1 : 0);
        QCOMPARE(conference.size(), dialled.isEmpty() ? 0 : 1);
        if (!dialled.isEmpty())
            QCOMPARE(conference.at(0).at(1).toStringList(), dialled);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
