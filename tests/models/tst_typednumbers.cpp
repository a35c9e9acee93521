/*
 * Checks what becomes of a typed number in two places: the suggestion object, which offers a shown
 * form, a bare form and a type for one text, and the list model, which takes numbers at either end
 * and refuses unusable ones. The suggestion cases come from a data table, each run on a new
 * object. The model case builds one list step by step, so its row checks depend on the order of
 * the insertions.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "models/conferences/anynumbermodel.h"
#include "models/conferences/anynumbersuggestions.h"

using Models::AnyNumberModel;
using Models::AnyNumberSuggestions;

class TestTypedNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first case, so the types are registered before a variant
    // has to carry a number.
    void initTestCase() { AnyNumber::registerMetaTypes(); }

    void suggestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("bare");
        // The type travels as a plain int, so the table needs no metatype for the enum.
        QTest::addColumn<int>("type");
        // The leading 8 turns into the country code: 8 900 123 45 67 is shown as +7 900 123-45-67
        // and is 79001234567 when bare.
        QTest::newRow("phone") << "8 900 123 45 67"
                               << "+7 900 123-45-67"
                               << "79001234567" << int(AnyNumberSuggestions::PhoneNumber);
        QTest::newRow("sip") << "anna@pbx.kavro.net"
                             << "anna@pbx.kavro.net"
                             << "anna@pbx.kavro.net" << int(AnyNumberSuggestions::SipNumber);
        QTest::newRow("words") << "Анна"
                               << ""
                               << "" << int(AnyNumberSuggestions::None);
        // Four digits alone must not be offered as a number.
        QTest::newRow("too short") << "1234"
                                   << ""
                                   << "" << int(AnyNumberSuggestions::None);
    }

    void suggestions()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, bare);
        QFETCH(int, type);
        AnyNumberSuggestions suggestions;
        QSignalSpy textChanged(&suggestions, &AnyNumberSuggestions::textChanged);
        QSignalSpy numberChanged(&suggestions, &AnyNumberSuggestions::numberSuggestionChanged);
        QSignalSpy bareChanged(
            &suggestions, &AnyNumberSuggestions::normalizedNumberSuggestionChanged);
        QSignalSpy typeChanged(&suggestions, &AnyNumberSuggestions::suggestionTypeChanged);
        suggestions.setText(text);
        suggestions.setText(text);
        QCOMPARE(suggestions.numberSuggestion(), shown);
        QCOMPARE(suggestions.normalizedNumberSuggestion(), bare);
        QCOMPARE(int(suggestions.suggestionType()), type);
        // Every signal once, also for what did not change; nothing for the same text again.
        for (const QSignalSpy *spy : { &textChanged, &numberChanged, &bareChanged, &typeChanged })
            QCOMPARE(spy->count(), 1);
    }

    void typedNumbers()
    {
        AnyNumberModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Watching starts before the insertions, so the single reset counted at the end also
        // proves that append and prepend insert rows without resetting the model.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(model.append(QStringLiteral("+7 900 123-45-67")));
        // Prepending moves the phone number from row 0 to row 1; the next append then lands in row
        // 2.
        QVERIFY(model.prepend(AnyNumber(QStringLiteral("anna@pbx.kavro.net"))));
        QVERIFY(model.append(AnyNumber(QStringLiteral("tel"), QStringLiteral("79009999999"))));
        // Refused entries, a two-digit text and a default-constructed number, return false and
        // must leave the count at three.
        QVERIFY(!model.append(QStringLiteral("12")));
        QVERIFY(!model.prepend(AnyNumber()));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("anna@pbx.kavro.net"));
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("+7 900 123-45-67"));
        QCOMPARE(model.data(model.index(2), "normalizedNumber").toString(),
            QStringLiteral("79009999999"));
        QCOMPARE(
            model.data(model.index(2), "anyNumber").value<AnyNumber>().type(), AnyNumber::Phone);
        QVERIFY(!model.index(0).data(Qt::UserRole + 2).isValid());
        model.reset();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(reset.count(), 1);
    }
};

QTEST_MAIN(TestTypedNumbers)
#include "tst_typednumbers.moc"
