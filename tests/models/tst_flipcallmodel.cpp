// Where a call can be flipped to: the user's SIP IDs first, then own phone numbers, and the
// outcome notice of a flip the list started.

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "libks/fakeengine.h"
#include "models/calls/flipcallmodel.h"

using Models::FlipCallModel;

namespace {

// Records what the model does: targets go to `flipped` and notices to `notices`. The model is
// declared after the phone and the lists its callbacks use, so it is destroyed before them.
struct FlipFixture
{
    fakeengine::FakePhone phone;
    QList<ks::chat::LineInfo> lines;
    QStringList flipped;
    QStringList notices;
    FlipCallModel model;
    QAbstractItemModelTester tester { &model,
        QAbstractItemModelTester::FailureReportingMode::QtTest };

    FlipFixture()
    {
        FlipCallModel::Sources sources;
        sources.phone = &phone;
        // Reads `lines` at the time of the call, so a test changes the list and then calls
        // update().
        sources.ownLines = [this] { return lines; };
        // Has no "sip:" prefix, while the matching line may have one; the model must still
        // recognise it as the current account.
        sources.currentAccount = [] { return QStringLiteral("1001@pbx.kavro.net"); };
        sources.flip = [this](const QString &target) { flipped.append(target); };
        sources.showInfo = [this](const QString &title, const QString &text) {
            // Joins kind, title and text with bars, so that one string comparison checks the whole
            // notice.
            notices.append(QStringLiteral("info|%1|%2").arg(title, text));
        };
        sources.showError = [this](const QString &title, const QString &text) {
            notices.append(QStringLiteral("error|%1|%2").arg(title, text));
        };
        model.attach(std::move(sources));
    }

    // Joins number, description, section and identifier with bars. An empty field leaves two bars
    // together, as in "79161234567||На мой телефон|79161234567", which has no description.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex at = model.index(row);
            rows.append(QStringList { at.data(FlipCallModel::NumberRole).toString(),
                at.data(FlipCallModel::DescriptionRole).toString(),
                at.data(FlipCallModel::SectionRole).toString(),
                at.data(FlipCallModel::IdentifierRole).toString() }
                            .join('|'));
        }
        return rows;
    }
};

} // namespace

class TestFlipCallModel : public QObject
{
    Q_OBJECT

private slots:
    void sipIdsComeFirstThenOwnNumbers();
    void onlyTheUsersOwnLinesAreOffered();
    void flipAndItsOutcome_data();
    void flipAndItsOutcome();
};

void TestFlipCallModel::sipIdsComeFirstThenOwnNumbers()
{
    FlipFixture fixture;
    fixture.lines = { { 1, QStringLiteral("79161234567"), QStringLiteral("tel") },
        { 2, QStringLiteral("sip:1001@pbx.kavro.net"), QStringLiteral("sip") },
        { 3, QStringLiteral("1002@pbx.kavro.net"), QStringLiteral("sip") },
        { 4, QStringLiteral("79031112233"), QStringLiteral("fmc") } };
    fixture.model.update();
    QCOMPARE(fixture.Rows(),
        QStringList({ "На другое устройство|Текущий SIP ID||sip:1001@pbx.kavro.net",
            "На другое устройство|1002@pbx.kavro.net||sip:1002@pbx.kavro.net",
            "79161234567||На мой телефон|79161234567",
            "79031112233||На мой телефон|79031112233" }));

    // An update without lines must empty the list and not keep the old rows.
    fixture.lines.clear();
    fixture.model.update();
    QCOMPARE(fixture.model.rowCount(), 0);
}

void TestFlipCallModel::onlyTheUsersOwnLinesAreOffered()
{
    // A line shared with colleagues (a group's number or SIP ID) would ring them too.
    constexpr int kShared = 2;
    FlipFixture fixture;
    // Of five lines two remain, those with kOwnLine. The fourth field decides, not the kind of
    // line: the "fmc" line with 0 is left out, although that kind is offered in the test above.
    fixture.lines = { { 1, QStringLiteral("74950000100"), QStringLiteral("tel"), kShared },
        { 2, QStringLiteral("sip:1001@pbx.kavro.net"), QStringLiteral("sip"),
            ks::chat::LineInfo::kOwnLine },
        { 3, QStringLiteral("sip:group@pbx.kavro.net"), QStringLiteral("sip"), kShared },
        { 4, QStringLiteral("79161234567"), QStringLiteral("tel"), ks::chat::LineInfo::kOwnLine },
        { 5, QStringLiteral("79031112233"), QStringLiteral("fmc"), 0 } };
    fixture.model.update();
    QCOMPARE(fixture.Rows(),
        QStringList({ "На другое устройство|Текущий SIP ID||sip:1001@pbx.kavro.net",
            "79161234567||На мой телефон|79161234567" }));
}

void TestFlipCallModel::flipAndItsOutcome_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("notice");

    // A SIP target is not named in the notice, while a phone number is, so the two kinds need
    // separate texts.
    QTest::newRow("to another device") << "sip:1002@pbx.kavro.net" << true
                                       << "info|Переключение вызова|Примите вызов на другом "
                                          "устройстве и продолжайте разговор";
    QTest::newRow("to a phone") << "79161234567" << true
                                << "info|Переключение вызова|Примите вызов на номер 79161234567 "
                                   "и продолжайте разговор";
    // The notice has a fixed text: neither the code 500 nor "busy" from the signal may appear in
    // it.
    QTest::newRow("failed") << "79161234567" << false
                            << "error|Переключение вызова|Ошибка соединения. Попробуйте ещё раз.";
    // An empty target must not reach the `flip` callback, and the success that follows belongs to
    // no flip of this list, so no notice is shown.
    QTest::newRow("nothing to flip to") << "" << true << "";
}

void TestFlipCallModel::flipAndItsOutcome()
{
    QFETCH(QString, target);
    QFETCH(bool, succeeds);
    QFETCH(QString, notice);

    FlipFixture fixture;
    fixture.model.flipCall(target);
    // Checked before an outcome is emitted: the request goes out at once, without waiting for the
    // phone.
    QCOMPARE(fixture.flipped, target.isEmpty() ? QStringList() : QStringList { target });
    if (succeeds)
        emit fixture.phone.transferCallSuccess();
    else
        emit fixture.phone.transferCallFailed(500, QStringLiteral("busy"));
    QCOMPARE(fixture.notices, notice.isEmpty() ? QStringList() : QStringList { notice });

    // Outcomes of transfers this list did not start show nothing.
    emit fixture.phone.transferCallSuccess();
    emit fixture.phone.transferCallFailed(500, QStringLiteral("busy"));
    QCOMPARE(fixture.notices.size(), notice.isEmpty() ? 0 : 1);
}

QTEST_MAIN(TestFlipCallModel)
#include "tst_flipcallmodel.moc"
