/*
 * Tests two input validators built on QRegExp. The plain one only judges a text and may move the
 * cursor, while the fixup one also removes the characters that keep the text from matching. The
 * tables pair a pattern and a text with the expected state and with either the cursor position or
 * the repaired text. Further slots cover the default expression, the change signals and a pattern
 * that does not compile.
 */
#include <QtTest/QtTest>

#include "common/tools/insertionfixupvalidator.h"
#include "common/tools/qregexpvalidator.h"

using tools::CInsertionFixupValidator;

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void plainValidator_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("position");
        QTest::newRow("acceptable") << "[0-9]+"
                                    << "123" << int(QValidator::Acceptable) << 1;
        // Only an invalid text moves the cursor, here from 1 to the length 3. The other rows leave
        // it at 1, even where the text is empty.
        QTest::newRow("invalid moves cursor to end") << "[0-9]+"
                                                     << "12a" << int(QValidator::Invalid) << 3;
        // "abc" does not match yet, but typing "@" and a letter could complete it, so it is
        // Intermediate and not Invalid.
        QTest::newRow("valid beginning") << "[a-z]+@[a-z]+"
                                         << "abc" << int(QValidator::Intermediate) << 1;
        QTest::newRow("empty intermediate") << "[0-9]+"
                                            << "" << int(QValidator::Intermediate) << 1;
        QTest::newRow("empty acceptable") << ".*"
                                          << "" << int(QValidator::Acceptable) << 1;
    }

    void plainValidator()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // The braces matter: with round brackets this line would declare a function taking a
        // QRegExp named pattern.
        QRegExpValidator validator { QRegExp(pattern) };
        QString input = text;
        // Position 1 is neither the start nor the end of the longer texts, so an unwanted move in
        // either direction shows.
        int position = 1;
        // The state travels as int, which spares registering the enum as a meta-type.
        QTEST(int(validator.validate(input, position)), "state");
        QTEST(position, "position");
        // The plain validator must not edit the text, even when it is invalid.
        QCOMPARE(input, text);
    }

    void defaultExpressionAcceptsEverything()
    {
        QRegExpValidator validator;
        QCOMPARE(validator.regExp(), QRegExp(".*"));
        QString input = QStringLiteral("anything at all");
        int position = 0;
        QCOMPARE(validator.validate(input, position), QValidator::Acceptable);
    }

    void setRegExpSignalsOnlyChanges()
    {
        QRegExpValidator validator(QRegExp("[0-9]+"));
        QSignalSpy regExpSpy(&validator, &QRegExpValidator::regExpChanged);
        QSignalSpy changedSpy(&validator, &QValidator::changed);

        // This is a different object with an equal pattern, so the comparison has to go by value
        // for both signals to stay silent.
        validator.setRegExp(QRegExp("[0-9]+"));
        QCOMPARE(regExpSpy.count(), 0);
        QCOMPARE(changedSpy.count(), 0);

        validator.setRegExp(QRegExp("[a-z]+"));
        QCOMPARE(regExpSpy.count(), 1);
        // The signal carries the new expression as its argument.
        QCOMPARE(regExpSpy.at(0).at(0).value<QRegExp>(), QRegExp("[a-z]+"));
        QCOMPARE(changedSpy.count(), 1);
        QCOMPARE(validator.property("regExp").value<QRegExp>(), QRegExp("[a-z]+"));
    }

    void insertionFixup_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("repaired");
        QTest::addColumn<int>("state");
        QTest::newRow("typed letter disappears") << "[0-9]{0,5}"
                                                 << "12a34"
                                                 << "1234" << int(QValidator::Acceptable);
        // Five digits fill the pattern; the sixth and seventh each break the match and are
        // dropped.
        QTest::newRow("paste is cut") << "[0-9]{0,5}"
                                      << "1234567"
                                      << "12345" << int(QValidator::Acceptable);
        QTest::newRow("valid beginning stays") << "[a-z]+@[a-z]+"
                                               << "abc"
                                               << "abc" << int(QValidator::Intermediate);
        // Nothing fits, so the text becomes empty. Since "[0-9]+" needs at least one digit, the
        // result is Intermediate rather than Acceptable.
        QTest::newRow("everything removed") << "[0-9]+"
                                            << "abc"
                                            << "" << int(QValidator::Intermediate);
        QTest::newRow("empty") << "[0-9]+"
                               << ""
                               << "" << int(QValidator::Intermediate);
        // Repair goes on after each break: "1" goes, "-" fits, "c" goes, "2" fits, "x" goes and
        // "3" fits, which leaves "ab-23".
        QTest::newRow("several breaks") << "[a-z]+-[0-9]+"
                                        << "ab1-c2x3"
                                        << "ab-23" << int(QValidator::Acceptable);
    }

    void insertionFixup()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        CInsertionFixupValidator validator { QRegExp(pattern) };
        QString input = text;
        int position = 0;
        // validate() edits the text in place, and the state it returns describes the repaired
        // text, not the one passed in.
        QTEST(int(validator.validate(input, position)), "state");
        QTEST(input, "repaired");

        QString again = text;
        // Calling fixup() directly on a fresh copy must give the same repair as validate().
        validator.fixup(again);
        QTEST(again, "repaired");
    }

    void invalidExpressionLeavesTextAlone()
    {
        // The bracket is never closed, so the expression is invalid and matches nothing. Repairing
        // against it would delete every character; the text must stay as it is and be reported as
        // Invalid.
        CInsertionFixupValidator validator(QRegExp("[0-9"));
        QString input = QStringLiteral("12x");
        validator.fixup(input);
        QCOMPARE(input, QStringLiteral("12x"));
        int position = 0;
        QCOMPARE(validator.validate(input, position), QValidator::Invalid);
    }
};

QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
