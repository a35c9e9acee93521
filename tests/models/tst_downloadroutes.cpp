/*
 * Takes a voice message, a picture or a recorded call through the list item or model that handles
 * it and checks where the file goes. The table row picks the route in `who`, and a real
 * ProfileSettings and FileDownloader decide the folder, with lambdas standing in for the dialogs.
 * The wrapped message ends up with the requested folders in `folders`, which is compared with the
 * row, as is the number of dialogs opened. The paths lie in a temporary directory, so the settings
 * must be loaded, filled and committed before a route runs.
 */
#include <QtTest/QtTest>

#include "../libks/history/historymessages.h"
#include "callhistoryfixture.h"
#include "fakedirectory.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "models/calllog/calllogitem.h"
#include "models/conferences/recentcallsmodel.h"
#include "models/messages/messagelistitem.h"
#include "settings/profilesettings/profilesettings.h"

using ks::gui::history::DownloadDialogs;
using ks::gui::history::FileDownloader;

// Named: the test class holds these types.
namespace downloadroutes_test {

using historytest::RoutedMessage;

// Wraps a message so that the test can read from `folders` where a route told it to save; the
// routes get the wrapper and not the inner message.
QSharedPointer<RoutedMessage> Routed(const ks::chat::IMessagePtr &inner)
{
    return QSharedPointer<RoutedMessage>::create(
        inner, historytest::TransferringMessage::Transfer());
}

// The type decides the route: the voice row passes 10 and the picture row 6, while name and size
// stay the same for both.
QSharedPointer<RoutedMessage> Attachment(int type)
{
    return Routed(historytest::Message(type,
        QJsonObject { { QStringLiteral("payload"),
            QJsonObject { { QStringLiteral("name"), QStringLiteral("a.bin") },
                { QStringLiteral("size"), 10 } } } }));
}

// Builds the call twice: first through MakeCall, then again from its JSON with the number added,
// so that the wrapped message carries the number beside the `recorded` mark.
QSharedPointer<RoutedMessage> RecordedCall()
{
    callhistory::CallSpec spec;
    spec.sid = QStringLiteral("7");
    spec.extra = { { QStringLiteral("callId"), 7 }, { QStringLiteral("recorded"), true } };
    QJsonObject json = callhistory::MakeCall(spec)->GetJson();
    json.insert(QStringLiteral("number"), spec.number);
    return Routed(ks::chat::CreateMessageFromJson(json));
}

// A request that reports itself as started and fully loaded but tells the model nothing until
// Answer() is called. The test thus decides when the calls arrive: fill `calls` first, then call
// Answer().
class CallsRequest final : public ks::chat::ICallsHistoryRequest
{
public:
    ks::chat::IMessagePtrList calls;
    bool Start() override { return true; }
    bool Start(const QStringList &) override { return true; }
    QStringList GetNumbers() const override { return {}; }
    bool LoadMore(int) override { return true; }
    bool HasMore() const override { return false; }
    bool IsAllLoaded() const override { return true; }
    ks::chat::IMessagePtrList GetCalls() const override { return calls; }
    void Answer() { emit changed(); }
};

} // namespace downloadroutes_test

using namespace downloadroutes_test;

/// Who saves an attachment or a recording, and where it goes: everything goes through the
/// attachment downloader, so the profile's folder and "ask every time" hold for all, and what
/// comes by itself never asks.
class TestDownloadRoutes : public QObject
{
    Q_OBJECT

private slots:
    void whoSavesWhere_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("askEveryTime");
        QTest::addColumn<bool>("picturesByThemselves");
        QTest::addColumn<QString>("answer"); // the dialog's answer; empty: cancelled
        QTest::addColumn<QString>("savedInto"); // chat, downloads, chosen; empty: nothing
        QTest::addColumn<bool>("asked");

        QTest::newRow("voice message, by itself") << "voice" << true << true << ""
                                                  << "chat" << false;
        QTest::newRow("picture, by itself") << "picture" << true << true << ""
                                            << "downloads" << false;
        // With automatic pictures off the preview still arrives, but no folder may be requested
        // and no dialog opened.
        QTest::newRow("picture, not by itself") << "picture" << false << false << ""
                                                << "" << false;
        QTest::newRow("call history") << "history" << false << true << ""
                                      << "downloads" << false;
        // "chosen" serves twice: as the dialog's answer it is turned into a path under the
        // temporary directory, and as `savedInto` it is looked up as the same path.
        QTest::newRow("call history, asked") << "history" << true << true << "chosen"
                                             << "chosen" << true;
        QTest::newRow("call history, cancelled") << "history" << true << true << ""
                                                 << "" << true;
        QTest::newRow("recent calls") << "recent" << false << true << ""
                                      << "downloads" << false;
        QTest::newRow("recent calls, asked") << "recent" << true << true << "chosen"
                                             << "chosen" << true;
    }

    void whoSavesWhere()
    {
        QFETCH(QString, who);
        QFETCH(bool, askEveryTime);
        QFETCH(bool, picturesByThemselves);
        QFETCH(QString, answer);
        QFETCH(QString, savedInto);
        QFETCH(bool, asked);

        // Declared first so that it is destroyed last: the settings file and the three folders
        // live under it.
        QTemporaryDir home;
        const QString chat = home.filePath(QStringLiteral("chat"));
        const QString downloads = home.filePath(QStringLiteral("downloads"));
        const QString chosen = home.filePath(QStringLiteral("chosen"));
        ProfileSettings settings(home.filePath(QStringLiteral("profile.ini")));
        settings.loadValues();
        settings.setDownloadFolder(downloads);
        settings.setAskFolderEveryTime(askEveryTime);
        settings.setAutomaticallyDownloadImages(picturesByThemselves);
        QVERIFY(settings.commit());

        int dialogs = 0;
        DownloadDialogs ask;
        // An empty string stands for a cancelled dialog, so an empty `answer` must not be turned
        // into a path: filePath() of it would give the temporary directory itself.
        ask.chooseFolder = [&](const QString &) {
            ++dialogs;
            return answer.isEmpty() ? QString() : home.filePath(answer);
        };
        // The comma expression counts the dialog and then returns an empty name, so a route that
        // asked for a file name instead of a folder would show up in `dialogs`.
        ask.saveFile = [&](const QString &, const QString &) { return ++dialogs, QString(); };
        // What the client hands the message lists for attachments that come by themselves.
        const auto fetch = [&](const ks::chat::IMessagePtr &message) {
            // Gets empty dialogs instead of `ask`: this route has to finish without them even in
            // the rows where "ask every time" is on. The downloader lives for this one call.
            FileDownloader downloader(&settings, DownloadDialogs());
            downloader.SetMessage(message);
            return downloader.FetchByItself(chat);
        };

        QSharedPointer<RoutedMessage> message;
        if (who == QLatin1String("voice")) {
            message = Attachment(10);
            // Nothing is emitted for a voice message, so creating the item must be enough to fetch
            // it; the item is gone at the end of the branch.
            Models::MessageListItem item(message, QDate(), nullptr, fetch);
        } else if (who == QLatin1String("picture")) {
            message = Attachment(6);
            Models::MessageListItem item(message, QDate(), nullptr, fetch);
            // A picture is fetched when its preview is ready, so the signal has to come while the
            // item still exists.
            emit message->previewReady();
        } else if (who == QLatin1String("history")) {
            message = RecordedCall();
            Models::CallLogItem entry(message, nullptr, nullptr);
            FileDownloader downloader(&settings, ask);
            downloader.SetMessage(message);
            // The return value tells whether saving began: the cancelled row expects false, the
            // other two history rows true.
            QCOMPARE(entry.Download(&downloader, true), !savedInto.isEmpty());
        } else {
            message = RecordedCall();
            auto request = QSharedPointer<CallsRequest>::create();
            request->calls = { message };
            Models::RecentCallsModel::Sources sources;
            // Hands out the request the test already holds, so Answer() below reaches the model.
            sources.createRequest = [request](const QStringList &) { return request; };
            sources.mayDownload = [] { return true; };
            // Captures by reference; `settings` and `ask` are declared outside this branch and
            // outlive the model.
            sources.createDownloader = [&] {
                return std::make_unique<FileDownloader>(&settings, ask);
            };
            Models::RecentCallsModel model(sources);
            const auto contact = modeltest::numberedContact(QStringLiteral("bob"),
                ks::addressbook::EmployeeContact, { QStringLiteral("74950001122") });
            model.setContact(contact.data());
            // Comes after setContact(), as the model has to be listening to the request before its
            // calls are announced; row 0 exists from here on.
            request->Answer();
            QCOMPARE(model.rowCount(), 1);
            model.downloadAndPlayRecord(0);
        }

        const QHash<QString, QString> folders { { QStringLiteral("chat"), chat },
            { QStringLiteral("downloads"), downloads }, { QStringLiteral("chosen"), chosen } };
        // Comparing the whole list also catches a second save: "history" without asking must give
        // exactly one entry, the downloads path.
        QCOMPARE(message->folders,
            savedInto.isEmpty() ? QStringList() : QStringList { folders.value(savedInto) });
        QCOMPARE(dialogs, asked ? 1 : 0);
        // A folder chosen in a dialog is the one offered next time.
        QCOMPARE(
            settings.downloadFolder(), savedInto == QLatin1String("chosen") ? chosen : downloads);
    }
};

QTEST_MAIN(TestDownloadRoutes)
#include "tst_downloadroutes.moc"
