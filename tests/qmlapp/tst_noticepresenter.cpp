/*
 * Checks both directions of BackendNoticePresenter against a fake back end. A ks::app::Notice goes
 * in through Show() and is read back as the NotificationData the fake recorded. The test then
 * emits the back end's own signal with the recorded action and looks at which presenter signal
 * comes out. The tests read the back end through a raw pointer, and only while the presenter built
 * on it is alive.
 */
#include <QtGui/QImage>
#include <QtTest/QTest>

#include "qmlapp/notify/inotificationbackend.h"
#include "qmlapp/services/noticepresenter.h"

namespace {

/// Keeps what it is asked to show.
class RecordingBackend : public ks::gui::notify::INotificationBackend
{
public:
    QList<ks::gui::notify::NotificationData> shown;

    bool IsAvailable() const override { return true; }
    bool Show(const ks::gui::notify::NotificationData &notice) override
    {
        shown << notice;
        return true;
    }
    // The tests check only what is shown and clicked, so closing and raising need no record.
    void Close(int) override { }
    void CloseAll() override { }
    void RaiseAll() override { }
};

class TestNoticePresenter : public QObject
{
    Q_OBJECT

private slots:
    // A notice's click action reaches the back end and comes back from it as the manager's
    // signal of the same kind.
    void actionsBothWays_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<int>("actionType");
        QTest::addColumn<QString>("signal");
        QTest::newRow("message") << "c-team"
                                 << "" << 1 << "messageActivated";
        QTest::newRow("ticket") << ""
                                << "t-1" << 2 << "ticketActivated";
        // With neither an account nor a ticket the action has type 0, and a click comes back as
        // the plain activated signal with just the id.
        QTest::newRow("none") << ""
                              << "" << 0 << "activated";
    }

    void actionsBothWays()
    {
        QFETCH(QString, account);
        QFETCH(QString, ticket);
        QFETCH(int, actionType);
        QFETCH(QString, signal);
        auto *backend = new RecordingBackend;
        QmlApp::BackendNoticePresenter presenter(backend);
        QStringList seen;
        // All three signals write to the same list, so one entry at the end also proves that the
        // other two stayed silent.
        connect(&presenter, &ks::app::NoticePresenter::activated, this,
            [&seen](int id) { seen << QStringLiteral("activated %1").arg(id); });
        connect(&presenter, &ks::app::NoticePresenter::messageActivated, this,
            [&seen](int id, const QString &chat, const QString &sid) {
                seen << QStringLiteral("messageActivated %1 %2 %3").arg(id).arg(chat, sid);
            });
        connect(&presenter, &ks::app::NoticePresenter::ticketActivated, this,
            [&seen](int id, const QString &ticketId, const QString &number) {
                seen << QStringLiteral("ticketActivated %1 %2 %3").arg(id).arg(ticketId, number);
            });

        ks::app::Notice notice;
        notice.id = 5;
        notice.conversationAccount = account;
        // The message id and the ticket number are filled only beside their account or ticket, so
        // each row describes one kind of target.
        notice.messageSid = account.isEmpty() ? QString() : QStringLiteral("9");
        notice.ticketId = ticket;
        notice.ticketNumber = ticket.isEmpty() ? QString() : QStringLiteral("42");
        notice.image = QImage(8, 8, QImage::Format_ARGB32);
        QVERIFY(presenter.Show(notice));
        // value(0) yields a default-constructed entry when nothing was recorded, so the
        // comparisons below fail instead of reading out of range.
        const ks::gui::notify::NotificationData shown = backend->shown.value(0);
        QCOMPARE(ks::gui::notify::ActionTypeOf(shown.action), actionType);
        QCOMPARE(shown.image.size(), QSize(8, 8));

        // The recorded action is sent back unchanged, as a click would do. No event loop runs
        // before the next check, so the presenter has to pass it on synchronously.
        emit backend->activatedAction(5, shown.action);
        QCOMPARE(seen.size(), 1);
        // Only the signal's name and the id are compared: the message row needs the prefix
        // "messageActivated 5", and whatever follows appears just in the failure text.
        QVERIFY2(seen.first().startsWith(signal + QStringLiteral(" 5")), qPrintable(seen.first()));
    }

    // A notice that runs a handler of its caller can be clicked, whatever its action.
    void aHandlerMakesTheNoticeClickable()
    {
        auto *backend = new RecordingBackend;
        QmlApp::BackendNoticePresenter presenter(backend);
        ks::app::Notice notice;
        notice.id = 3;
        QVERIFY(presenter.Show(notice));
        QVERIFY(!backend->shown.value(0).onClicked);
        notice.onClicked = [] {};
        QVERIFY(presenter.Show(notice));
        // Show() appends to the record, so the second notice is at index 1.
        QVERIFY(bool(backend->shown.value(1).onClicked));
    }
};

} // namespace

QTEST_MAIN(TestNoticePresenter)

#include "tst_noticepresenter.moc"
