// A chat's shared files and links: pages come newest first and continue from the oldest row,
// live messages join or leave, a filter searches on the service and clearing it reloads,
// and a click opens only what is safe to open.

#include <QtTest/QtTest>

#include "kschat/messageextras.h"
#include "messagefixture.h"
#include "models/conversations/sharedfilesmodel.h"
#include "models/conversations/sharedlinksmodel.h"
#include "models/messages/messagesearcher.h"

using messagetest::MessageFixture;
using Models::BaseSharedDataModel;
using Models::SharedFilesModel;
using Models::SharedLinksModel;

namespace sharedtest {

// One hour in milliseconds, used to set message times clearly apart.
const qint64 kHour = 3600000;

/// Alice sends a file of that name and size at the time; its server id.
QString AliceSendsFile(MessageFixture &f, const QString &name, int size, qint64 timeMs)
{
    // The file is stored first because the message refers to it by id. Its content really has
    // `size` bytes, so a download has something to fetch.
    const qint64 fileId =
        f.service.AddFile(MessageFixture::kAlice, name, QString(), QByteArray(size, 'x'));
    // Ids follow the order of these calls while timeMs is free, which lets a test make the order
    // of pages and the order of rows disagree. Numbers go in as double, which holds millisecond
    // times exactly.
    return f.service.PostMessage(MessageFixture::kTeam, MessageFixture::kAlice,
        QJsonObject { { QStringLiteral("type"), 4 }, { QStringLiteral("time"), double(timeMs) },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("fileId"), double(fileId) },
                    { QStringLiteral("name"), name }, { QStringLiteral("size"), size } } } });
}

// A signed-in account and one shared-data model, with the model's outside actions recorded instead
// of carried out. Tests post their messages first, then call SignIn and Open in that order. The
// message fixture is declared before the model and so outlives it, and the tester, declared after
// the model, goes before it.
template<typename Model>
struct SharedFixture
{
    MessageFixture f;
    Model model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<QUrl> opened;
    QStringList calls;
    QStringList downloads;

    // Gives false when the account cannot sign in; the model then has no environment and the test
    // should stop.
    bool SignIn()
    {
        if (!f.SignIn())
            return false;
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Models::MessageListEnvironment environment;
        // Handed over as a function, so the model asks for the session when it needs it instead of
        // holding one from the start.
        environment.session = [this] { return f.session; };
        // Reports success without opening anything; the test reads the addresses from the list
        // afterwards.
        environment.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        environment.call = [this](const QString &number) { calls.append(number); };
        // Notes the message id and fetches nothing, so a row clicked this way stays not
        // downloaded.
        environment.download = [this](const ks::chat::IMessagePtr &message) {
            downloads.append(message->GetSid());
            return true;
        };
        model.setEnvironment(environment);
        // Fixed, so that month captions do not depend on the machine's locale.
        model.setLanguageSource([] { return QStringLiteral("ru_RU"); });
        return true;
    }

    // Picking the conversation starts the first page. The wait keeps the event loop running, and
    // gives false if the model is still busy after five seconds.
    bool Open()
    {
        model.setConversation(MessageFixture::kTeam);
        return QTest::qWaitFor([this] { return !model.busy(); }, 5000);
    }

    QStringList Column(int role) const
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(model.index(row, 0).data(role).toString());
        return values;
    }
};

} // namespace sharedtest

using namespace sharedtest;

class TestShared : public QObject
{
    Q_OBJECT

private slots:
    void filesComeInPagesNewestFirstAndFollowTheChat();
    void aRemovedFileStaysGoneWhenTheNextPageComes();
    void aShownRowFollowsItsDownload();
    void anOlderPageKeepsTheRowsInTimeOrder();
    void filesSearchOnTheServiceAndClearingReloads();
    void linksShowTheirSiteAndOpenOnlySafeSchemes();
    // Qt Test pairs this with the test of the same name by the _data ending and calls it first to
    // fill the table.
    void sizesReadAsThePageShowsThem_data();
    void sizesReadAsThePageShowsThem();
    void datesAndFiltersReadInTheLanguage();
};

void TestShared::filesComeInPagesNewestFirstAndFollowTheChat()
{
    SharedFixture<SharedFilesModel> s;
    // Two days back, so that the times up to base + 3 hours are still in the past and a file sent
    // "now" is newer than the rest. The 22 old files run from 22 hours before base to one hour
    // before it.
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 48 * kHour;
    // Pages go by server id: older files first, then the newest three out of time order.
    for (int i = 0; i < 22; ++i)
        AliceSendsFile(s.f, QStringLiteral("old%1.bin").arg(i), 1, base - (22 - i) * kHour);
    // Sent in the order ten, twelve, eleven but timed 0, 2 and 1 hours after base, so the rows
    // must read twelve, eleven, ten.
    const QString at10 = AliceSendsFile(s.f, QStringLiteral("ten.txt"), 10, base);
    const QString at12 = AliceSendsFile(s.f, QStringLiteral("twelve.PDF"), 2048, base + 2 * kHour);
    const QString at11 = AliceSendsFile(s.f, QStringLiteral("eleven.doc"), 5000000, base + kHour);
    // The newest message of the chat has no file and must not take a row: the total stays 22 + 3 =
    // 25.
    s.f.AliceWrites(MessageFixture::kTeam, QStringLiteral("no file here"), base + 3 * kHour);
    QVERIFY(s.SignIn());

    // Without a conversation there is nothing to continue from.
    QCOMPARE(s.model.canFetchMore({}), false);
    QVERIFY(s.Open());
    QCOMPARE(s.model.rowCount(), BaseSharedDataModel::kPageSize);
    const QStringList firstThree = s.Column(SharedFilesModel::IdentifierRole).mid(0, 3);
    QCOMPARE(firstThree, (QStringList { at12, at11, at10 }));
    const QModelIndex pdf = s.model.index(0, 0);
    QCOMPARE(pdf.data(SharedFilesModel::NameRole).toString(), QStringLiteral("twelve.PDF"));
    QCOMPARE(pdf.data(SharedFilesModel::FileExtensionRole).toString(), QStringLiteral("PDF"));
    QCOMPARE(pdf.data(SharedFilesModel::FileTypeRole).toString(), QStringLiteral("file"));
    // 2048 bytes are exactly two units of 1024.
    QCOMPARE(pdf.data(SharedFilesModel::WeightRole).toString(), QStringLiteral("2 кб"));
    QCOMPARE(pdf.data(SharedFilesModel::PreviewIdRole).toString(), QString());
    QCOMPARE(pdf.data(SharedFilesModel::IsDownloadingRole).toBool(), false);
    QVERIFY(!pdf.data(SharedFilesModel::SectionRole).toString().isEmpty());
    // Row 1 is eleven.doc: 5000000 / 1048576 is about 4.77, and the fraction is cut, not rounded.
    QCOMPARE(
        s.model.index(1, 0).data(SharedFilesModel::WeightRole).toString(), QStringLiteral("4 мб"));
    // An id just past the last one tested here must give an invalid value instead of another
    // field.
    QVERIFY(!s.model.index(0, 0).data(SharedFilesModel::SectionRole + 1).isValid());
    // A file not yet on disk is saved as the user's download settings say.
    s.model.handleItem(0);
    QCOMPARE(s.downloads, QStringList { at12 });

    // The next page continues below the oldest row and adds only what is new.
    QVERIFY(s.model.canFetchMore({}));
    s.model.fetchMore({});
    // Busy from the call itself, before any answer, so a view asking again can tell that a page is
    // on its way.
    QVERIFY(s.model.busy());
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), 25, 5000);
    QTRY_VERIFY(!s.model.busy());

    // A file sent while the dialog is open joins at the top; a text does not.
    const QString fresh =
        AliceSendsFile(s.f, QStringLiteral("fresh.txt"), 3, QDateTime::currentMSecsSinceEpoch());
    s.f.AliceWrites(MessageFixture::kTeam, QStringLiteral("just text"));
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), 26, 5000);
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole).first(), fresh);

    // Another chat, then none: the rows go with the chat.
    s.model.setConversation(MessageFixture::kPrivate);
    QTRY_VERIFY_WITH_TIMEOUT(!s.model.busy(), 5000);
    QCOMPARE(s.model.rowCount(), 0);
    s.model.setConversation(QStringLiteral("no-such-chat"));
    QCOMPARE(s.model.rowCount(), 0);
    QVERIFY(!s.model.busy());
    QVERIFY(!s.model.canFetchMore({}));
}

void TestShared::aRemovedFileStaysGoneWhenTheNextPageComes()
{
    SharedFixture<SharedFilesModel> s;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 48 * kHour;
    QStringList sids;
    // Times rise with the sending order here, so the last id is the newest file both for paging
    // and for the rows, and it is sure to be in the first page.
    for (int i = 0; i < 22; ++i)
        sids.append(AliceSendsFile(s.f, QStringLiteral("f%1.bin").arg(i), 1, base + i * kHour));
    QVERIFY(s.SignIn());
    // The chat's history is open too, so the newest file can leave it.
    QVERIFY(s.f.Open(MessageFixture::kTeam));
    QVERIFY(s.Open());
    QCOMPARE(s.model.rowCount(), BaseSharedDataModel::kPageSize);

    const auto chat = s.f.Conversation(MessageFixture::kTeam);
    // FindMessage looks the file up in the history opened above. The removal must reach the shared
    // list as a change of the chat, since the model itself is not told to drop anything.
    chat->RemoveLocalMessages({ chat->FindMessage(sids.last()) });
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), BaseSharedDataModel::kPageSize - 1, 5000);
    // The list the pages collect in still holds it; the next page must not bring it back.
    s.model.fetchMore({});
    QTRY_VERIFY_WITH_TIMEOUT(!s.model.busy(), 5000);
    // 22 files sent less the removed one. Adding the next page without checking for removals would
    // give 22.
    QCOMPARE(s.model.rowCount(), 21);
    QVERIFY(!s.Column(SharedFilesModel::IdentifierRole).contains(sids.last()));
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole).last(), sids.first());
}

void TestShared::aShownRowFollowsItsDownload()
{
    SharedFixture<SharedFilesModel> s;
    const QString sid = AliceSendsFile(
        s.f, QStringLiteral("report.pdf"), 4096, QDateTime::currentMSecsSinceEpoch() - kHour);
    QVERIFY(s.SignIn());
    QVERIFY(s.Open());
    QCOMPARE(s.model.rowCount(), 1);
    // The row is shown before the file comes: the view learns of each step.
    const QModelIndex row = s.model.index(0, 0);
    QCOMPARE(row.data(SharedFilesModel::IdentifierRole).toString(), sid);
    QCOMPARE(row.data(SharedFilesModel::IsDownloadedRole).toBool(), false);
    QSignalSpy changed(&s.model, &QAbstractItemModel::dataChanged);
    // The same message is taken from the conversation and downloaded directly, not through
    // handleItem, so the row can change only if the model follows the message's own progress.
    ks::chat::IMessagePtr message;
    for (const auto &shared : s.f.Conversation(MessageFixture::kTeam)->GetSharedFiles()) {
        if (shared->GetSid() == sid)
            message = shared;
    }
    QVERIFY(message);
    // Deletes itself with the downloaded file when the test ends.
    QTemporaryDir folder;
    // True means that the download has begun; the file itself arrives later, hence the wait on the
    // next line.
    QVERIFY(message->Download(folder.path()));
    QTRY_VERIFY_WITH_TIMEOUT(message->IsFileAvailable(), 5000);
    QVERIFY(!changed.isEmpty());
    // Earlier signals may report progress. The last one must name this row and the downloaded
    // role, or a view would keep showing the old state.
    const auto last = changed.last();
    QCOMPARE(last.at(0).toModelIndex(), row);
    QVERIFY(last.at(2).value<QList<int>>().contains(SharedFilesModel::IsDownloadedRole));
    QCOMPARE(row.data(SharedFilesModel::IsDownloadedRole).toBool(), true);
    QCOMPARE(row.data(SharedFilesModel::IsDownloadingRole).toBool(), false);
}

void TestShared::anOlderPageKeepsTheRowsInTimeOrder()
{
    SharedFixture<SharedFilesModel> s;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 200 * kHour;
    // The first file sent comes in the second page, yet is the newest by time; two files of
    // the first page share a moment, the later sent one goes first.
    const QString late = AliceSendsFile(s.f, QStringLiteral("late.bin"), 1, base + 100 * kHour);
    QStringList order;
    // Prepending turns the sending order into newest first: f17 down to f0.
    for (int i = 0; i < 18; ++i)
        order.prepend(AliceSendsFile(s.f, QStringLiteral("f%1.bin").arg(i), 1, base + i * kHour));
    const QString tieA = AliceSendsFile(s.f, QStringLiteral("a.bin"), 1, base + 50 * kHour);
    const QString tieB = AliceSendsFile(s.f, QStringLiteral("b.bin"), 1, base + 50 * kHour);
    // Both ties are at base + 50 hours, above f17 at base + 17. With equal times the higher id
    // decides, so b.bin stands over a.bin.
    order = QStringList { tieB, tieA } + order;
    QVERIFY(s.SignIn());
    QVERIFY(s.Open());
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole), order);

    s.model.fetchMore({});
    QTRY_VERIFY_WITH_TIMEOUT(!s.model.busy(), 5000);
    // A page appended below the rows would put this file last; it has to be placed by its time, at
    // the top.
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole), QStringList { late } + order);
}

void TestShared::filesSearchOnTheServiceAndClearingReloads()
{
    SharedFixture<SharedFilesModel> s;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 5 * kHour;
    const QString report = AliceSendsFile(s.f, QStringLiteral("Отчет.pdf"), 100, base);
    AliceSendsFile(s.f, QStringLiteral("photo.txt"), 100, base + kHour);
    QVERIFY(s.SignIn());
    // Declared after the fixture, so it is destroyed before the model that points to it. That is
    // why the test takes it back out at the end.
    Models::MessageSearcher searcher;
    searcher.SetSession([&s] { return s.f.session; });
    s.model.setMessageSearcher(&searcher);
    QCOMPARE(s.model.messageSearcher(), &searcher);

    // Before a chat is shown a filter is neither applied nor kept.
    s.model.setFilter(QStringLiteral("отчет"));
    QCOMPARE(s.model.filter(), QString());
    QVERIFY(s.Open());
    QCOMPARE(s.model.rowCount(), 2);

    // One search changes the state twice, on and off. A second search for the same text would add
    // to the count of 2 expected below.
    QSignalSpy searching(&searcher, &Models::MessageSearcher::searchingChanged);
    // The old rows go at once, not when the answer comes, so unfiltered files are not shown under
    // a filter.
    s.model.setFilter(QStringLiteral("отчет"));
    QCOMPARE(s.model.rowCount(), 0);
    QVERIFY(s.model.busy());
    s.model.setFilter(QStringLiteral("отчет"));
    // One search for the same text typed twice.
    QTRY_COMPARE_WITH_TIMEOUT(searching.count(), 2, 5000);
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole), QStringList { report });
    QVERIFY(!s.model.busy());
    QVERIFY(!s.model.nothingFound());

    // A file sent during the search shows only when its name matches.
    AliceSendsFile(s.f, QStringLiteral("other.txt"), 1, QDateTime::currentMSecsSinceEpoch());
    const QString second =
        AliceSendsFile(s.f, QStringLiteral("отчет-2.txt"), 1, QDateTime::currentMSecsSinceEpoch());
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), 2, 5000);
    QCOMPARE(s.Column(SharedFilesModel::IdentifierRole).first(), second);

    QSignalSpy nothing(&s.model, &BaseSharedDataModel::nothingFoundChanged);
    s.model.setFilter(QStringLiteral("zzzz"));
    QTRY_VERIFY_WITH_TIMEOUT(s.model.nothingFound(), 5000);
    QCOMPARE(s.model.rowCount(), 0);

    // Clearing waits a moment, then the chat's list comes back from its first page.
    s.model.setFilter(QString());
    QVERIFY(!s.model.nothingFound());
    QVERIFY(s.model.busy());
    QCOMPARE(s.model.rowCount(), 0);
    // The two files from the start and the two sent during the search, matching or not.
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), 4, 5000);
    QVERIFY(!s.model.busy());

    // A filter typed while the reload waits stops it.
    s.model.setFilter(QString(QStringLiteral("x")));
    s.model.setFilter(QString());
    s.model.setFilter(QStringLiteral("photo"));
    QTRY_COMPARE_WITH_TIMEOUT(s.model.rowCount(), 1, 5000);
    // Waits 200 ms past the reload delay. A reload still pending would have brought the four files
    // back over the single match.
    QTest::qWait(BaseSharedDataModel::kReloadDelayMs + 200);
    QCOMPARE(s.model.rowCount(), 1);

    // Parts the model from the searcher before the searcher goes out of scope.
    s.model.setMessageSearcher(nullptr);
    QCOMPARE(s.model.messageSearcher(), nullptr);
}

void TestShared::linksShowTheirSiteAndOpenOnlySafeSchemes()
{
    SharedFixture<SharedLinksModel> s;
    const qint64 base = QDateTime::currentMSecsSinceEpoch() - 5 * kHour;
    // The three links are an hour apart and listed newest first, so web ends in row 2, pbx in row
    // 1 and odd in row 0.
    const QString web = s.f.AliceWrites(
        MessageFixture::kTeam, QStringLiteral("see https://www.example.org/page"), base);
    const QString pbx = s.f.AliceWrites(
        MessageFixture::kTeam, QStringLiteral("call https://pbx.example.org"), base + kHour);
    const QString odd = s.f.AliceWrites(
        MessageFixture::kTeam, QStringLiteral("get https://files.example.org"), base + 2 * kHour);
    s.f.AliceWrites(MessageFixture::kTeam, QStringLiteral("no link"), base + 3 * kHour);
    QVERIFY(s.SignIn());
    // The chat's history is loaded, as when the chat is open beside the dialog.
    QVERIFY(s.f.Open(MessageFixture::kTeam));
    QVERIFY(s.Open());
    QCOMPARE(s.Column(SharedLinksModel::IdentifierRole), (QStringList { odd, pbx, web }));

    const QModelIndex row = s.model.index(2, 0);
    QCOMPARE(row.data(SharedLinksModel::NameRole).toString(), QString());
    QCOMPARE(row.data(SharedLinksModel::PreviewIdRole).toString(), QString());
    QCOMPARE(row.data(SharedLinksModel::InitialsRole).toString(), QStringLiteral("E"));
    QCOMPARE(row.data(SharedLinksModel::UriRole).toUrl(),
        QUrl(QStringLiteral("https://www.example.org/page")));

    // A stored preview names the link; "sip:" calls the whole text, other schemes stay shut.
    const auto team = s.f.Conversation(MessageFixture::kTeam);
    QVERIFY(ks::chat::StoreLinkPreview(team, team->FindMessage(pbx),
        { QStringLiteral("sip:200@pbx.example.org"), QStringLiteral("Desk"), QString(), {} }));
    // Stored without a title and with a scheme that must not be opened: a click on row 0 has to do
    // nothing at all.
    QVERIFY(ks::chat::StoreLinkPreview(team, team->FindMessage(odd),
        { QStringLiteral("file:///etc/passwd"), QString(), QString(), {} }));
    QCOMPARE(
        s.model.index(1, 0).data(SharedLinksModel::NameRole).toString(), QStringLiteral("Desk"));
    // Row 0 is refused, row 1 becomes a call and row 2 opens in the browser. Rows 3 and -1 are
    // outside the three rows and are ignored, so each list below holds exactly one entry.
    s.model.handleItem(0);
    s.model.handleItem(1);
    s.model.handleItem(2);
    s.model.handleItem(3);
    s.model.handleItem(-1);
    QCOMPARE(s.calls, QStringList { QStringLiteral("sip:200@pbx.example.org") });
    QCOMPARE(s.opened, QList<QUrl> { QUrl(QStringLiteral("https://www.example.org/page")) });
}

void TestShared::sizesReadAsThePageShowsThem_data()
{
    // When both numbers are equal one size is shown; when they differ, the received part stands
    // before a slash and the unit belongs to the total.
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("weight");

    QTest::newRow("nothing") << qint64(0) << qint64(0) << QStringLiteral("0 байт");
    QTest::newRow("negative") << qint64(-5) << qint64(-5) << QStringLiteral("0 байт");
    // A larger unit starts above 1024, not at it: 1024 stays in bytes and 1025 becomes 1 кб. The
    // same holds one step up, at 1048576.
    QTest::newRow("one kilobyte in bytes")
        << qint64(1024) << qint64(1024) << QStringLiteral("1024 байт");
    QTest::newRow("just over") << qint64(1025) << qint64(1025) << QStringLiteral("1 кб");
    QTest::newRow("one megabyte in kb")
        << qint64(1048576) << qint64(1048576) << QStringLiteral("1024 кб");
    QTest::newRow("megabytes") << qint64(1048577) << qint64(1048577) << QStringLiteral("1 мб");
    // 512000 / 1024 = 500 and 3145728 / 1048576 = 3.
    QTest::newRow("downloading") << qint64(512000) << qint64(3145728) << QStringLiteral("500/3 мб");
    // The received part is scaled by itself: 600 is below the first step and stays as it is,
    // though the unit printed after the total is the megabyte.
    QTest::newRow("own scales") << qint64(600) << qint64(2097152) << QStringLiteral("600/2 мб");
}

void TestShared::sizesReadAsThePageShowsThem()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, weight);
    QCOMPARE(BaseSharedDataModel::FormatWeight(received, total), weight);
}

void TestShared::datesAndFiltersReadInTheLanguage()
{
    // False leaves the unit off, and the number is cut to a whole one just as in the weight.
    QCOMPARE(BaseSharedDataModel::FormatSize(1048577, false), QStringLiteral("1"));

    const QDate march(2024, 3, 5);
    // The month stands alone, so Russian needs "Март" and not the "марта" of a full date, with a
    // capital letter in each language.
    QCOMPARE(BaseSharedDataModel::FormatSection(march, QStringLiteral("ru_RU")),
        QStringLiteral("Март 2024"));
    QCOMPARE(BaseSharedDataModel::FormatSection(march, QStringLiteral("en_US")),
        QStringLiteral("March 2024"));
    QCOMPARE(BaseSharedDataModel::FormatSection(march, QStringLiteral("de_DE")),
        QStringLiteral("März 2024"));
    // The day has two digits, so the 5th reads "05".
    QCOMPARE(BaseSharedDataModel::FormatDate(march, QStringLiteral("en_US")),
        QStringLiteral("05 March"));
    // An invalid date gives an empty text in both forms instead of a broken caption.
    QCOMPARE(BaseSharedDataModel::FormatDate(QDate(), QStringLiteral("ru_RU")), QString());
    QCOMPARE(BaseSharedDataModel::FormatSection(QDate(), QStringLiteral("ru_RU")), QString());

    // The whole filter in either layout; words apart do not match.
    QVERIFY(BaseSharedDataModel::MatchesText(QStringLiteral("отчет"), QStringLiteral("Отчет.pdf")));
    // Both words occur in the name, but not side by side and in this order, so splitting the
    // filter into words would wrongly match.
    QVERIFY(!BaseSharedDataModel::MatchesText(
        QStringLiteral("annual plan"), QStringLiteral("plan for the annual meeting")));
}

QTEST_MAIN(TestShared)
#include "tst_shared.moc"
