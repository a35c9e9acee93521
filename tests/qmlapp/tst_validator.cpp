/*
 * Table-driven Qt tests that feed strings to two input validators and an address matcher and
 * compare the verdicts. Each _data slot fills a table, and the slot of the same name runs once per
 * row, fetching the columns by name. The integer rows tell three states apart, while the phone and
 * e-mail rows only separate accepted from refused. Each run builds its own validator, so no state
 * carries over between rows.
 */
#include <QtTest/QtTest>

#include "qmlapp/services/phoneorsipvalidator.h"
#include "qmlapp/services/textfieldintvalidator.h"

using QmlApp::EmailMatcher;
using QmlApp::PhoneOrSipValidator;
using QmlApp::TextFieldIntValidator;

class TestValidator : public QObject
{
    Q_OBJECT

private slots:
    void intStates_data();
    void intStates();
    void intProperties();
    void phoneOrSip_data();
    void phoneOrSip();
    void email_data();
    void email();
};

// The values of a row are streamed in the order the columns are added, and each type must match
// both its column and the QFETCH that reads it. The states are therefore held as int here and cast
// to int in intStates().
void TestValidator::intStates_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("emptyAllowed");
    QTest::addColumn<bool>("spaceAllowed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    const int invalid = QValidator::Invalid;
    const int intermediate = QValidator::Intermediate;
    const int acceptable = QValidator::Acceptable;

    QTest::newRow("below range") << 1 << 600 << false << true << "0" << invalid;
    QTest::newRow("above range") << 1 << 600 << false << true << "601" << invalid;
    QTest::newRow("bottom") << 1 << 600 << false << true << "1" << acceptable;
    QTest::newRow("top") << 1 << 600 << false << true << "600" << acceptable;
    QTest::newRow("empty") << 1 << 600 << false << true << "" << intermediate;
    QTest::newRow("empty allowed") << 1 << 600 << true << true << "" << acceptable;
    // Typing "15" into a field from 10 passes through "1".
    QTest::newRow("beginning of in-range") << 10 << 99 << false << true << "1" << intermediate;
    // Numbers from 10 to 19 start with 1, so no further typing can bring "2" into range and it is
    // refused at once.
    QTest::newRow("beginning of nothing") << 10 << 19 << false << true << "2" << invalid;
    QTest::newRow("leading zero") << 10 << 99 << false << true << "0" << invalid;
    // -1 lies above the top of -10, yet one more digit gives -10 to -19, which is in range, so the
    // text must stay typeable.
    QTest::newRow("negative beginning") << -50 << -10 << false << true << "-1" << intermediate;
    QTest::newRow("minus alone, positive range") << 0 << 100 << false << true << "-" << invalid;
    QTest::newRow("letter") << 0 << 100 << false << true << "a" << invalid;
    // The range spans the whole of int, so only the failed conversion can refuse this number; it
    // must not wrap round to a value in range.
    QTest::newRow("beyond int") << INT_MIN << INT_MAX << false << true << "99999999999" << invalid;
    QTest::newRow("blank refused") << 1 << 120 << false << false << "1 " << invalid;
    // A lone blank does not count as empty text: it is refused although empty input is allowed.
    QTest::newRow("blank, empty refused first") << 1 << 120 << true << false << " " << invalid;
    QTest::newRow("blank allowed, bad number") << 1 << 120 << false << true << "1 2" << invalid;
}

void TestValidator::intStates()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(bool, emptyAllowed);
    QFETCH(bool, spaceAllowed);
    QFETCH(QString, input);
    QFETCH(int, state);
    TextFieldIntValidator validator;
    // The C locale keeps the verdicts independent of the number format of the machine running the
    // test.
    validator.setLocale(QLocale::c());
    validator.setRange(bottom, top);
    validator.setEmptyAllowed(emptyAllowed);
    validator.setSpaceAllowed(spaceAllowed);
    QString text = input;
    int position = int(text.size());
    QCOMPARE(int(validator.validate(text, position)), state);
    // validate() takes text and cursor by reference and may change both; these checks require that
    // it leaves them alone.
    QCOMPARE(text, input);
    QCOMPARE(position, int(input.size()));
}

void TestValidator::intProperties()
{
    TextFieldIntValidator validator;
    QSignalSpy empty(&validator, &TextFieldIntValidator::emptyAllowedChanged);
    QSignalSpy space(&validator, &TextFieldIntValidator::spaceAllowedChanged);
    // These calls set the values a new validator is expected to hold already, so they check the
    // defaults as well as the silence on an unchanged value.
    validator.setEmptyAllowed(false);
    validator.setSpaceAllowed(true);
    QCOMPARE(empty.count() + space.count(), 0);
    validator.setEmptyAllowed(true);
    validator.setSpaceAllowed(false);
    QCOMPARE(empty.count(), 1);
    QCOMPARE(space.count(), 1);
}

void TestValidator::phoneOrSip_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("phone") << "+7 (999) 111-22-33" << true;
    // The escape takes exactly four hex digits, so the string is 8, a long dash, then 999,1.
    QTest::newRow("dashes and commas") << QStringLiteral("8\u2014999,1") << true;
    QTest::newRow("sip, any case") << "Alice@PBX.Example.COM" << true;
    QTest::newRow("sip with scheme") << "sip:1001@pbx.example.com" << true;
    QTest::newRow("letters") << "call me" << false;
    QTest::newRow("plus inside") << "7+7" << false;
}

void TestValidator::phoneOrSip()
{
    QFETCH(QString, input);
    QFETCH(bool, acceptable);
    PhoneOrSipValidator validator;
    int position = 0;
    // Intermediate counts as not acceptable here, so a false row does not tell it from Invalid.
    QCOMPARE(validator.validate(input, position) == QValidator::Acceptable, acceptable);
}

void TestValidator::email_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    // The address sits among other words, so the matcher has to search the text, not match it as a
    // whole.
    QTest::newRow("in a sentence") << "write to ann.lee@mail.example.org today" << true;
    QTest::newRow("no at sign") << "ann.lee mail.example.org" << false;
    QTest::newRow("no domain dot") << "ann@localhost" << false;
}

void TestValidator::email()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QCOMPARE(EmailMatcher().IsValid(text), found);
}

QTEST_MAIN(TestValidator)

#include "tst_validator.moc"
