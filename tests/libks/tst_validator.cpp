#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/settings/smartintvalidator.h"

using ks::settings::CSmartIntValidator;

class TestValidator : public QObject
{
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
    void fixupOnlySignals();
};

void TestValidator::validate_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");

    QTest::newRow("inside") << 0 << 100 << false << "42" << int(QValidator::Acceptable);
    // Digits go to QIntValidator, which answers Intermediate for a number out of range that
    // has no more digits than the top.
    QTest::newRow("above") << 0 << 100 << false << "420" << int(QValidator::Intermediate);
    QTest::newRow("far above") << 0 << 100 << false << "4200" << int(QValidator::Invalid);
    QTest::newRow("leading zeros") << 0 << 100 << false << "007" << int(QValidator::Acceptable);
    QTest::newRow("sign") << -10 << 10 << false << "-5" << int(QValidator::Invalid);
    QTest::newRow("blank") << 0 << 100 << false << " 4" << int(QValidator::Invalid);
    QTest::newRow("letter") << 0 << 100 << false << "4a" << int(QValidator::Invalid);
    QTest::newRow("empty") << 0 << 100 << false << "" << int(QValidator::Intermediate);
    QTest::newRow("empty allowed") << 0 << 100 << true << "" << int(QValidator::Acceptable);
    QTest::newRow("allowed, still ranged")
        << 0 << 100 << true << "1010" << int(QValidator::Invalid);
    QTest::newRow("below bottom") << 10 << 100 << false << "5" << int(QValidator::Intermediate);
}

void TestValidator::validate()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(bool, allowEmpty);
    QFETCH(QString, text);
    QFETCH(int, state);

    CSmartIntValidator validator;
    validator.setRange(bottom, top);
    QVERIFY(!validator.isEmptyAllowed());
    if (allowEmpty)
        validator.allowEmpty();
    QCOMPARE(validator.isEmptyAllowed(), allowEmpty);
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), state);
}

void TestValidator::fixupOnlySignals()
{
    CSmartIntValidator validator;
    QSignalSpy fixed(&validator, &CSmartIntValidator::valueIsFixed);
    QString text = QStringLiteral("12x");
    validator.fixup(text);
    QCOMPARE(text, QStringLiteral("12x"));
    QCOMPARE(fixed.count(), 1);
}

QTEST_GUILESS_MAIN(TestValidator)
#include "tst_validator.moc"
