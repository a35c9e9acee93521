// The message view of a group chat of 100,000 messages of every kind (texts short and long,
// files, pictures, voice messages, polls, deleted messages, chat events, places, contact cards
// and meeting invitations), loaded from the client's QML module as the chats tab loads it,
// drawn offscreen by the software renderer. Beside it, in the same run, the same view whose
// list shows each row as one plain Text over the same model. Reported:
// - flicking towards older messages at a steady 40 px a frame: the median frame of each view
//   (CPU time of the GUI thread, where the software renderer draws; and wall time), and the
//   message view's over the plain one's as "ratio";
// - opening the chat from another one until a frame shows its first page, each view's median,
//   and what a row of the message view is made of (objects and popups per row).

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>
#include <vector>

#include "chatbench.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "models/messages/messagelistmodel.h"
#include "qmlapp/qmlapp.h"
#include "standins/demoservices.h"

namespace {

using namespace chatbench;

constexpr int kMessages = 100000;
constexpr int kFramesPerRound = 200;
constexpr int kRounds = 3;
constexpr int kOpenings = 7;
// About a fast flick: 2,400 px a second at 60 frames a second.
constexpr double kStepPx = 40;
const QString kAlice = QStringLiteral("u-alice");
const QString kBob = QStringLiteral("u-bob");
const QString kCarol = QStringLiteral("u-carol");
const QString kLongChat = QStringLiteral("c-long");
const QString kShortChat = QStringLiteral("c-short");

QJsonObject Typed(
    int type, const QJsonObject &payload, double time, const QString &text = QString())
{
    QJsonObject message { { QStringLiteral("type"), type }, { QStringLiteral("time"), time },
        { QStringLiteral("text"), text } };
    if (!payload.isEmpty())
        message.insert(QStringLiteral("payload"), payload);
    return message;
}

/// Bob signed in, member of a group of three with 100,000 messages of every kind (the last
/// read) and of a short chat to open the long one from. Made once per program.
struct ViewBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;

    ViewBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        service.AddUser(
            kschattest::MakeUser(kCarol, 3, QStringLiteral("Carol"), QStringLiteral("Cooper")));
        for (const QString &account : { kLongChat, kShortChat }) {
            ks::chat::test::ConversationRecord chat;
            chat.account = account;
            chat.topic = account;
            chat.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("owner") },
                { kCarol, QStringLiteral("member") } };
            service.AddConversation(chat);
        }
        for (int i = 0; i < 30; ++i)
            service.PostText(kShortChat, i % 2 ? kAlice : kBob, QStringLiteral("short %1").arg(i));
        AddLongChat();
        session = kschattest::MakeSession(folder.path() + QStringLiteral("/bob"), kBob);
        kschattest::LogIn(session, kschattest::Bob());
        if (!QTest::qWaitFor(
                [this] {
                    return session->GetConversation(kLongChat) &&
                        session->GetConversation(kShortChat);
                },
                120000))
            qFatal("Bob's chats did not arrive");
    }

    void AddLongChat()
    {
        const QByteArray png = kschattest::Png(64, 48, Qt::darkCyan);
        const qint64 picture =
            service.AddFile(kAlice, QStringLiteral("photo.png"), QStringLiteral("image/png"), png);
        const qint64 document = service.AddFile(kCarol, QStringLiteral("report.pdf"),
            QStringLiteral("application/pdf"), kschattest::Bytes(4096));
        const qint64 voice = service.AddFile(kBob, QStringLiteral("voice.m4a"),
            QStringLiteral("audio/mp4"), kschattest::Bytes(2048));
        QJsonArray waveform;
        for (int i = 0; i < 120; ++i)
            waveform.append(((i * 37) % 100) / 100.0);
        const QJsonObject file { { QStringLiteral("fileId"), double(document) },
            { QStringLiteral("name"), QStringLiteral("report.pdf") },
            { QStringLiteral("size"), 4096 },
            { QStringLiteral("mime"), QStringLiteral("application/pdf") } };
        const QJsonObject image { { QStringLiteral("fileId"), double(picture) },
            { QStringLiteral("name"), QStringLiteral("photo.png") },
            { QStringLiteral("size"), int(png.size()) },
            { QStringLiteral("mime"), QStringLiteral("image/png") },
            { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 480 } };
        const QJsonObject voiceMessage { { QStringLiteral("fileId"), double(voice) },
            { QStringLiteral("name"), QStringLiteral("voice.m4a") },
            { QStringLiteral("size"), 2048 },
            { QStringLiteral("mime"), QStringLiteral("audio/mp4") },
            { QStringLiteral("duration"), 7000 }, { QStringLiteral("waveform"), waveform } };
        const QJsonObject poll { { QStringLiteral("title"), QStringLiteral("Lunch at one?") },
            { QStringLiteral("voted"), 3 },
            { QStringLiteral("options"),
                QJsonArray { QJsonObject { { QStringLiteral("text"), QStringLiteral("Yes") },
                                 { QStringLiteral("votes"), 2 } },
                    QJsonObject { { QStringLiteral("text"), QStringLiteral("No") },
                        { QStringLiteral("votes"), 1 } },
                    QJsonObject { { QStringLiteral("text"), QStringLiteral("Later") },
                        { QStringLiteral("votes"), 0 } } } } };
        const QJsonObject event { { QStringLiteral("event"), 7 },
            { QStringLiteral("actor"), kCarol } };
        const QJsonObject place { { QStringLiteral("latitude"), 55.75 },
            { QStringLiteral("longitude"), 37.62 },
            { QStringLiteral("name"), QStringLiteral("Office") },
            { QStringLiteral("address"), QStringLiteral("Main st. 1") } };
        const QJsonObject card { { QStringLiteral("contact"),
            QJsonObject { { QStringLiteral("id"), QStringLiteral("k-1") },
                { QStringLiteral("firstName"), QStringLiteral("Dora") },
                { QStringLiteral("lastName"), QStringLiteral("Dunn") } } } };
        const QJsonObject meeting { { QStringLiteral("link"),
            QStringLiteral("https://join.example.invalid/?accessKey=bench") } };
        const QString paragraph = QStringLiteral(
            "The figures for the quarter are in the shared folder, see "
            "https://example.invalid/reports/q%1 for the summary.\nThe second part follows "
            "tomorrow, together with the notes of the meeting and the list of open questions.");

        const QString senders[] = { kAlice, kBob, kCarol };
        const double start =
            double(QDateTime::currentMSecsSinceEpoch()) - double(kMessages) * 60000 - 3600000;
        QString last;
        for (int i = 0; i < kMessages; ++i) {
            const double at = start + double(i) * 60000;
            const QString &sender = senders[(i / 2) % 3];
            QJsonObject message;
            switch (i % 20) {
            case 2:
            case 17:
                message = Typed(4, file, at);
                break;
            case 4:
            case 18:
                message = Typed(6, image, at);
                break;
            case 5:
                message = Typed(10, voiceMessage, at);
                break;
            case 7:
                message = Typed(11, poll, at);
                break;
            case 9:
                message = Typed(13, {}, at);
                break;
            case 10:
                message = Typed(14, event, at);
                break;
            case 12:
                message = Typed(5, place, at);
                break;
            case 13:
                message = Typed(2, card, at);
                break;
            case 15:
                message = Typed(17, meeting, at, meeting.value(QStringLiteral("link")).toString());
                break;
            case 1:
            case 11:
                message = Typed(8, {}, at, paragraph.arg(i));
                break;
            default:
                message = Typed(8, {}, at, QStringLiteral("message %1, all fine").arg(i));
            }
            last = service.PostMessage(kLongChat, sender, message);
        }
        service.ReportSeen(kLongChat, kBob, last);
    }

    Models::MessageListEnvironment environment() const
    {
        Models::MessageListEnvironment environment;
        environment.session = [this] { return session; };
        environment.chatAvailable = [] { return true; };
        environment.showError = [](const QString &) {};
        environment.openUrl = [](const QUrl &) { return false; };
        return environment;
    }

    // Left to the end of the process: the session's storage thread cannot be stopped once the
    // application object is gone.
    static ViewBench &Instance()
    {
        static auto *bench = new ViewBench;
        return *bench;
    }
};

QQmlEngine *g_engine = nullptr;

/// Waits for the window's next frame; false after 10 s without one.
bool NextFrame(QQuickWindow *window)
{
    QEventLoop loop;
    bool drawn = false;
    const auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(swapped);
    return drawn;
}

/// A window of the chat page's message view as the chat tab makes it; with plain, its list
/// draws each row as one Text of the message's text instead.
struct ViewWindow
{
    // Outlives the window whose list uses it.
    std::unique_ptr<QQmlComponent> plainRow;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *view = nullptr;
    QQuickItem *list = nullptr;
    Models::MessageListModel *model = nullptr;

    bool make(bool plain)
    {
        // Under a local file's name the text compiles at once, in this thread.
        QQmlComponent component(g_engine);
        component.setData(QByteArrayLiteral("import QtQuick\n"
                                            "import Solvek.Chat.Components\n"
                                            "Window {\n"
                                            "    width: 900; height: 900; visible: true\n"
                                            "    ConversationView {\n"
                                            "        objectName: \"benchView\"\n"
                                            "        anchors.fill: parent\n"
                                            "    }\n"
                                            "}\n"),
            QUrl::fromLocalFile(
                QCoreApplication::applicationDirPath() + QStringLiteral("/chatview.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        view = window->findChild<QQuickItem *>(QStringLiteral("benchView"));
        list = view ? view->findChild<QQuickItem *>(QStringLiteral("messageList")) : nullptr;
        model = view
            ? view->findChild<Models::MessageListModel *>(QStringLiteral("messageListModel"))
            : nullptr;
        if (!list || !model) {
            fprintf(stderr, "the view's list or model is missing\n");
            return false;
        }
        if (plain) {
            plainRow = std::make_unique<QQmlComponent>(g_engine);
            plainRow->setData(
                QByteArrayLiteral("import QtQuick\n"
                                  "Text {\n"
                                  "    required property var model\n"
                                  "    width: ListView.view ? ListView.view.width : 0\n"
                                  "    text: model.text\n"
                                  "    textFormat: Text.PlainText\n"
                                  "    wrapMode: Text.Wrap\n"
                                  "}\n"),
                QUrl::fromLocalFile(
                    QCoreApplication::applicationDirPath() + QStringLiteral("/plainrow.qml")));
            if (!plainRow->isReady()) {
                fprintf(stderr, "%s\n", qPrintable(plainRow->errorString()));
                return false;
            }
            QQmlProperty(list, QStringLiteral("delegate"))
                .write(QVariant::fromValue(plainRow.get()));
        }
        // The bench's own session, as the chats tab's model has it from the sign-in; nothing
        // is downloaded, so pictures show at their size without their files.
        model->setEnvironment(ViewBench::Instance().environment());
        model->initialize();
        if (!NextFrame(window.get())) {
            fprintf(stderr, "the view drew no frame\n");
            return false;
        }
        return true;
    }

    void open(const QString &chat) { view->setProperty("conversationId", chat); }

    bool pageShown() const
    {
        return !model->busy() && model->rowCount() > 0 && list->property("count").toInt() > 0;
    }

    /// Opens the short chat and lets it settle; then the long one: the wall and CPU time
    /// (ms) until a frame shows its first page.
    bool timeOpening(double *wallMs, double *cpuMs)
    {
        open(kShortChat);
        if (!QTest::qWaitFor([this] { return pageShown(); }, 30000) || !NextFrame(window.get()))
            return false;
        QTest::qWait(50);
        QElapsedTimer wall;
        wall.start();
        const double cpu = threadCpuSeconds();
        open(kLongChat);
        while (!pageShown()) {
            if (wall.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (!NextFrame(window.get()))
            return false;
        *wallMs = double(wall.nsecsElapsed()) / 1e6;
        *cpuMs = (threadCpuSeconds() - cpu) * 1000;
        return true;
    }

    /// Opens the long chat at its newest messages and moves its list towards older ones by
    /// kStepPx a frame for `frames` frames, each frame's CPU and wall time (ms) appended;
    /// the rows passed. A frame at the top of the loaded messages waits (uncounted) for the
    /// next page.
    int flick(int frames, std::vector<double> *cpuMs, std::vector<double> *wallMs)
    {
        open(kShortChat);
        if (!QTest::qWaitFor([this] { return pageShown(); }, 30000))
            return 0;
        open(kLongChat);
        if (!QTest::qWaitFor([this] { return pageShown(); }, 30000) || !NextFrame(window.get()))
            return 0;
        QTest::qWait(100);
        for (int i = 0; i < frames; ++i) {
            const double y = list->property("contentY").toDouble() - kStepPx;
            if (y < list->property("originY").toDouble()) {
                // A list standing still asks for no more rows: ask as its next move would.
                const bool more = QTest::qWaitFor(
                    [&] {
                        if (model->canFetchMore({}))
                            model->fetchMore({});
                        return y >= list->property("originY").toDouble();
                    },
                    10000);
                if (!more)
                    break;
            }
            QElapsedTimer wall;
            wall.start();
            const double cpu = threadCpuSeconds();
            list->setProperty("contentY", y);
            if (!NextFrame(window.get()))
                break;
            cpuMs->push_back((threadCpuSeconds() - cpu) * 1000);
            wallMs->push_back(double(wall.nsecsElapsed()) / 1e6);
        }
        return list->property("count").toInt();
    }
};

/// What the rows the list holds are made of: QObjects and popups per row.
void CountRowObjects(QQuickItem *list, double *objects, double *popups)
{
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    int rows = 0;
    int all = 0;
    int popupCount = 0;
    const std::function<void(QObject *)> count = [&](QObject *object) {
        ++all;
        if (object->inherits("QQuickPopup"))
            ++popupCount;
        for (QObject *child : object->children())
            count(child);
    };
    for (QQuickItem *row : content ? content->childItems() : QList<QQuickItem *>()) {
        ++rows;
        count(row);
    }
    *objects = rows ? double(all) / rows : 0;
    *popups = rows ? double(popupCount) / rows : 0;
}

// Flicking: the rounds alternate between the two views, so a load that comes and goes weighs
// on both alike.
void BM_FlickMessages(benchmark::State &state)
{
    ViewBench::Instance();
    ViewWindow real;
    ViewWindow plain;
    if (!real.make(false) || !plain.make(true)) {
        state.SkipWithError("the message view did not load");
        return;
    }
    std::vector<double> realCpu, realWall, plainCpu, plainWall;
    int realRows = 0;
    int plainRows = 0;
    for (auto _ : state) {
        const double started = threadCpuSeconds();
        for (int round = 0; round < kRounds; ++round) {
            realRows = std::max(realRows, real.flick(kFramesPerRound, &realCpu, &realWall));
            plainRows = std::max(plainRows, plain.flick(kFramesPerRound, &plainCpu, &plainWall));
        }
        state.SetIterationTime(threadCpuSeconds() - started);
    }
    const double ours = medianOf(realCpu);
    const double reference = medianOf(plainCpu);
    state.counters["frame_ms"] = ours;
    state.counters["plain_frame_ms"] = reference;
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
    state.counters["wall_ms"] = medianOf(realWall);
    state.counters["plain_wall_ms"] = medianOf(plainWall);
    state.counters["wall_ratio"] =
        medianOf(plainWall) > 0 ? medianOf(realWall) / medianOf(plainWall) : 0;
    state.counters["frames"] = double(realCpu.size());
    state.counters["plain_frames"] = double(plainCpu.size());
    state.counters["loaded_rows"] = realRows;
    state.counters["plain_loaded_rows"] = plainRows;
}
BENCHMARK(BM_FlickMessages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening the chat from another one until its first page is drawn, each view in turn.
void BM_OpenLongChat(benchmark::State &state)
{
    ViewBench::Instance();
    ViewWindow real;
    ViewWindow plain;
    if (!real.make(false) || !plain.make(true)) {
        state.SkipWithError("the message view did not load");
        return;
    }
    std::vector<double> realWall, realCpu, plainWall, plainCpu;
    for (auto _ : state) {
        for (int i = 0; i < kOpenings; ++i) {
            double wall = 0;
            double cpu = 0;
            if (!real.timeOpening(&wall, &cpu)) {
                state.SkipWithError("the chat's first page was not shown");
                return;
            }
            realWall.push_back(wall);
            realCpu.push_back(cpu);
            if (!plain.timeOpening(&wall, &cpu)) {
                state.SkipWithError("the chat's first page was not shown");
                return;
            }
            plainWall.push_back(wall);
            plainCpu.push_back(cpu);
        }
        state.SetIterationTime(medianOf(realWall) / 1000);
    }
    state.counters["first_ms"] = realWall.front();
    state.counters["median_ms"] = medianOf(realWall);
    state.counters["cpu_ms"] = medianOf(realCpu);
    state.counters["plain_median_ms"] = medianOf(plainWall);
    state.counters["plain_cpu_ms"] = medianOf(plainCpu);
    double objects = 0;
    double popups = 0;
    CountRowObjects(real.list, &objects, &popups);
    state.counters["objects_per_row"] = objects;
    state.counters["popups_per_row"] = popups;
}
BENCHMARK(BM_OpenLongChat)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen and drawn by the software renderer; a requested frame comes at once rather
    // than after the platform's idle wait.
    for (const auto &[name, value] : { std::pair { "QT_QPA_PLATFORM", "offscreen" },
             std::pair { "QT_QUICK_BACKEND", "software" },
             std::pair { "QT_QPA_UPDATE_IDLE_TIME", "0" } }) {
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, value);
    }
    QApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
    auto services = std::make_unique<demo::DemoServices>();
    auto engine = std::make_unique<QQmlEngine>();
    QmlApp::initQmlApp(engine.get(), services->context());
    g_engine = engine.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
