/*
 * Tests the list of a contact's recent calls with a request object that the test answers by hand.
 * The model asks its `Sources` for a request when a contact is set, is busy until the request
 * emits `changed`, and then takes its rows from the request's calls. Later changes reach it by
 * direct calls for added, updated and removed calls. Recordings are checked with real files in a
 * temporary folder, while opening a URL and showing an error are callbacks that just record what
 * they were given.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "callhistoryfixture.h"
#include "fakedirectory.h"
#include "models/conferences/recentcallsmodel.h"

using Models::RecentCallsModel;
using modeltest::numberedContact;
using namespace ks::addressbook;
using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;

// Named: the test class holds these types.
namespace recentcalls_test {

/// A calls-history request whose answers the test delivers.
class RecentCallsFakeRequest final : public ks::chat::ICallsHistoryRequest
{
public:
    QStringList numbers;
    IMessagePtrList calls;
    int starts = 0;
    int loads = 0;
    bool allLoaded = false;

    // Starts with the numbers stored when the request was made; both overloads end in the one
    // below, so `starts` counts either way.
    bool Start() override { return Start(numbers); }
    bool Start(const QStringList &list) override
    {
        numbers = list;
        ++starts;
        // An empty list of numbers is refused, which the caller sees as a start that failed.
        return !list.isEmpty();
    }
    QStringList GetNumbers() const override { return numbers; }
    // Only counts. Nothing arrives until the test calls `answer`, so the state between asking and
    // receiving can be examined.
    bool LoadMore(int) override { return ++loads, true; }
    bool HasMore() const override { return !allLoaded; }
    bool IsAllLoaded() const override { return allLoaded; }
    IMessagePtrList GetCalls() const override { return calls; }
    // Replaces the whole list, as `GetCalls` returns everything loaded so far. A further page is
    // therefore passed as the old calls plus the new ones.
    void answer(const IMessagePtrList &list)
    {
        calls = list;
        emit changed();
    }
};

/// A call with the given id and number; `recordPath` makes it a recorded call on disk.
IMessagePtr recentCall(
    int id, const QString &number, int minutesBefore = 1, const QString &recordPath = {})
{
    callhistory::CallSpec spec;
    spec.sid = QString::number(id);
    spec.number = number;
    spec.minutesBefore = minutesBefore;
    spec.extra = { { "callId", id } };
    if (!recordPath.isEmpty())
        spec.extra.insert("recorded", true);
    // The call is built by the fixture, taken apart as JSON, given the number at the top level and
    // made into a message again.
    QJsonObject json = callhistory::MakeCall(spec)->GetJson();
    json.insert("number", number);
    if (recordPath.isEmpty())
        return ks::chat::CreateMessageFromJson(json);
    // Only a record this client saved itself carries a local file.
    json.insert("local", QJsonObject { { "filePath", recordPath } });
    // Made as an own message, because the local path is not taken from the JSON of any other.
    return ks::chat::CreateOwnMessageFromJson(json);
}

QList<uint> recentCallIds(const QAbstractItemModel &model)
{
    QList<uint> list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 0).data(RecentCallsModel::IdentifierRole).toUInt());
    return list;
}

// A contact with two phones, a SIP address and a fax. The fax is added by hand because it needs a
// type of its own; it is the number that must not be asked for.
IContactPtr recentCallsBob()
{
    IContactPtr contact = numberedContact(
        "bob", EmployeeContact, { "+7 900 111-22-33", "74950001122" }, { "bob@pbx.kavro.net" });
    IContactNumberPtr fax = contact->CreatePhoneNumber();
    fax->SetNumber("74951111111");
    fax->SetType(int(settings::ContactNumberType::Fax));
    contact->AddPhoneNumber(fax);
    return contact;
}

} // namespace recentcalls_test

using namespace recentcalls_test;

class TestRecentCalls : public QObject
{
    Q_OBJECT

private slots:
    void numbersOfAContact()
    {
        const IContactPtr contact = recentCallsBob();
        QStringList expected { "bob@pbx.kavro.net" };
        // The expected numbers are read back from the contact, less the plus sign and the fax, so
        // they follow the form in which the contact stores them.
        for (const IContactNumberPtr &phone : contact->GetPhoneNumbers()) {
            if (phone->GetType() != int(settings::ContactNumberType::Fax))
                expected.append(phone->GetNumber().remove('+'));
        }
        const QStringList numbers = RecentCallsModel::numbersOf(contact.data());
        QVERIFY(!numbers.contains("74951111111"));
        for (const QString &number : expected)
            QVERIFY2(numbers.contains(number), qPrintable(number));
        // A set drops repeats, so equal sizes mean that no number is listed twice.
        QCOMPARE(numbers.size(), QSet<QString>(numbers.cbegin(), numbers.cend()).size());
        QVERIFY(RecentCallsModel::numbersOf(nullptr).isEmpty());
    }

    void loadsAndFollowsLiveChanges()
    {
        // A weak pointer: the test can reach the request but does not keep it alive, which later
        // shows whether the model let go of it.
        QPointer<RecentCallsFakeRequest> request;
        RecentCallsModel::Sources sources;
        sources.createRequest = [&request](const QStringList &numbers) {
            auto made = QSharedPointer<RecentCallsFakeRequest>::create();
            made->numbers = numbers;
            request = made.data();
            return made.staticCast<ks::chat::ICallsHistoryRequest>();
        };
        // No model tester here: it fetches on its own and would hide the busy state.
        RecentCallsModel model(sources);
        // Held here for the whole test, as the model is given the bare pointer.
        const IContactPtr contact = recentCallsBob();
        QSignalSpy contactChanged(&model, &RecentCallsModel::contactChanged);
        model.setContact(contact.data());
        model.setContact(contact.data());
        // The same contact set twice is no change: one signal, and below one start, so the history
        // is not loaded again.
        QCOMPARE(contactChanged.count(), 1);
        QVERIFY(request);
        QCOMPARE(request->starts, 1);
        QVERIFY(model.busy());
        request->answer(
            { recentCall(2, "74950001122", 10), recentCall(1, "bob@pbx.kavro.net", 20) });
        QVERIFY(!model.busy());
        QCOMPARE(recentCallIds(model), (QList<uint> { 2, 1 }));
        // Without a role `data` asks for the display role, which is the number.
        QCOMPARE(model.index(0, 0).data().toString(), QString("74950001122"));
        QCOMPARE(model.data(model.index(0, 0), "type").toInt(),
            int(RecentCallsModel::CallType::Incoming));
        QCOMPARE(model.data(model.index(0, 0), "status").toInt(),
            int(RecentCallsModel::CallStatus::Finished));

        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(request->loads, 1);
        // The request still has more, but a page is on its way. Saying no here keeps a view from
        // asking for the same page twice.
        QVERIFY(!model.canFetchMore({}));
        request->answer(
            request->calls + IMessagePtrList { recentCall(0, "bob@pbx.kavro.net", 30) });
        QCOMPARE(recentCallIds(model), (QList<uint> { 2, 1, 0 }));

        // A live call on any number asked for comes on top; others and repeats do not.
        model.addCalls({ recentCall(3, "bob@pbx.kavro.net"), recentCall(4, "74959999999"),
            recentCall(2, "74950001122"), nullptr });
        // Of the four, call 3 is new; call 4 has a number nobody asked for, call 2 is already
        // listed, and the null entry is skipped.
        QCOMPARE(recentCallIds(model), (QList<uint> { 3, 2, 1, 0 }));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.updateCalls(
            { recentCall(1, "bob@pbx.kavro.net", 5), recentCall(9, "bob@pbx.kavro.net") });
        // Call 1 is listed and changes its row, the third in 3, 2, 1, 0. Call 9 is unknown, and an
        // update does not insert it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        model.removeCalls({ recentCall(2, "74950001122"), recentCall(3, "74959999999") });
        // Call 2 goes. Call 3 stays although its id is named, because the number given with it is
        // not one of the contact's.
        QCOMPARE(recentCallIds(model), (QList<uint> { 3, 1, 0 }));

        // Another user may have other rights on the records: every row's record roles change.
        changed.clear();
        model.onUserChanged();
        // One signal spans rows 0 to 2 and names just the two record roles, so views need not read
        // the rest again.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
            (QList<int> {
                RecentCallsModel::RecordRole, RecentCallsModel::RecordDownloadableRole }));

        // Another contact drops the request and its rows.
        QPointer<RecentCallsFakeRequest> first = request;
        model.setContact(nullptr);
        QCOMPARE(model.rowCount(), 0);
        changed.clear();
        model.onUserChanged();
        // With no rows there is no valid range to announce, so the model has to keep quiet.
        QCOMPARE(changed.count(), 0);
        // Retried, as the request may be released only once the event loop runs. The weak pointer
        // turns null when the last owner is gone.
        QTRY_VERIFY(!first);
        model.addCalls({ recentCall(5, "bob@pbx.kavro.net") });
        // Without a contact there are no numbers to match, so even a call on Bob's address is not
        // added.
        QCOMPARE(model.rowCount(), 0);
    }

    void contactWithoutNumbersIsNotBusy()
    {
        // Without numbers no request may be made. If the model turned busy regardless, no answer
        // would ever come to end it.
        int made = 0;
        RecentCallsModel::Sources sources;
        sources.createRequest = [&made](const QStringList &) {
            ++made;
            return ks::chat::ICallsHistoryRequestPtr();
        };
        RecentCallsModel model(sources);
        const IContactPtr nobody = numberedContact("", Personal);
        model.setContact(nobody.data());
        QVERIFY(!model.busy());
        QCOMPARE(made, 0);
    }

    void recordings_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("inDownloads");
        QTest::addColumn<QString>("opened");
        // Text marks and filler enough for the content to count as audio; there is no sound in it.
        const QByteArray wav =
            QByteArray("RIFF") + QByteArray(4, '\0') + "WAVEfmt " + QByteArray(40, '\0');
        QTest::newRow("audio in the download folder plays") << true << wav << true << "file";
        // The file is still called record.wav, so the row shows that the content decides and not
        // the name.
        QTest::newRow("not audio shows its folder")
            << true << QByteArray("#!/bin/sh\n") << true << "folder";
        QTest::newRow("outside the download folder shows its folder")
            << true << wav << false << "folder";
        // An empty `opened` means that no URL may be opened at all.
        QTest::newRow("not allowed to download") << false << wav << true << "";
    }

    void recordings()
    {
        QFETCH(bool, allowed);
        QFETCH(QByteArray, content);
        QFETCH(bool, inDownloads);
        QFETCH(QString, opened);
        QTemporaryDir home;
        QDir(home.path()).mkpath("downloads");
        QDir(home.path()).mkpath("elsewhere");
        const QString folder = home.filePath(inDownloads ? "downloads" : "elsewhere");
        const QString path = folder + "/record.wav";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the model looks at it, so the content has been written out and not left in
        // a buffer.
        file.close();

        auto request = QSharedPointer<RecentCallsFakeRequest>::create();
        QList<QUrl> urls;
        QStringList errors;
        RecentCallsModel::Sources sources;
        // The lambda and the test share one request, so the test can answer it directly.
        sources.createRequest = [request](const QStringList &) { return request; };
        sources.mayDownload = [allowed] { return allowed; };
        // Listening is allowed in every row, so "record" stays true while "recordDownloadable"
        // follows `allowed`.
        sources.mayListen = [] { return true; };
        sources.downloadFolder = [&home] { return home.filePath("downloads"); };
        // Notes the URL and reports failure, which leads to the error text checked at the end.
        // Nothing is really opened.
        sources.openUrl = [&urls](const QUrl &url) { return urls.append(url), false; };
        sources.showError = [&errors](const QString &text) { errors.append(text); };
        RecentCallsModel model(sources);
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const IContactPtr contact = recentCallsBob();
        model.setContact(contact.data());
        request->answer({ recentCall(1, "74950001122", 1, path) });
        QCOMPARE(model.data(model.index(0, 0), "record").toBool(), true);
        QCOMPARE(model.data(model.index(0, 0), "recordDownloadable").toBool(), allowed);

        model.downloadAndPlayRecord(0);
        // There is one row, so 5 is out of range and must be ignored; the single URL expected
        // below would otherwise have company.
        model.downloadAndPlayRecord(5);
        if (opened.isEmpty()) {
            QVERIFY(urls.isEmpty());
            return;
        }
        QCOMPARE(urls.size(), 1);
        // A file to be played is opened by its canonical path, with links resolved; for the other
        // cases the URL is the folder that holds it.
        QCOMPARE(urls.first().toLocalFile(),
            opened == "file" ? QFileInfo(path).canonicalFilePath()
                             : QFileInfo(path).absolutePath());
        QCOMPARE(errors, QStringList { "Не удалось открыть файл" });
    }
};

QTEST_MAIN(TestRecentCalls)
#include "tst_recentcalls.moc"
