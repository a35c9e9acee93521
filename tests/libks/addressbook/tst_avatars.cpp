/*
 * Checks when an avatar picture changes and which signals tell of it. The fake avatar splits a
 * download in two: Download only marks it as running, and Finish writes the file and reports the
 * end, so a test can look at the handler in between. The wrappers are then tried with no chat
 * object behind them, where they must still answer with defaults. Pictures are told apart by the
 * colour of one pixel.
 */
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/iavatar.h"
#include "libks/addressbook/avatarhandler.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/avatarwrapper.h"
#include "libks/addressbook/personalavatarwrapper.h"
#include "support/temphome.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

// An avatar whose file the test writes when the "download" ends.
class FakeAvatar : public chat::IAvatar
{
public:
    explicit FakeAvatar(const QString &path)
        : path(path)
    {
    }
    int GetKind() const override { return User; }
    QString ID() const override { return path; }
    QString FileName() const override { return path; }
    bool IsExists() const override { return QFile::exists(path); }
    void Reload() override { }
    bool IsDownloading() const override { return downloading; }
    void SetForceDownload(bool) override { }
    // Writes no file, so IsExists stays false and IsDownloading stays true until Finish is called.
    // The counter shows how often the handler really asked.
    bool Download() override
    {
        ++downloads;
        downloading = true;
        return true;
    }
    // The order matters: the file is on disk and the flag is cleared before downloaded is emitted,
    // so a listener that reads the picture inside its slot finds it complete.
    void Finish(Qt::GlobalColor color)
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(color);
        image.save(path, "PNG");
        downloading = false;
        emit downloaded();
    }

    QString path;
    bool downloading = false;
    int downloads = 0;
};

} // namespace

class AvatarsTest : public QObject
{
    Q_OBJECT

private slots:
    void handlerKeepsTheOldPictureUntilTheNewOneArrives()
    {
        kstest::TempHome home;
        const auto old =
            QSharedPointer<FakeAvatar>::create(home.path() + QStringLiteral("/old.png"));
        // Writes the red file before the handler sees this avatar, so it can be shown without a
        // download.
        old->Finish(Qt::red);
        const auto fresh =
            QSharedPointer<FakeAvatar>::create(home.path() + QStringLiteral("/new.png"));
        AvatarHandler handler;
        QSignalSpy changed(&handler, &IAvatarHandler::avatarChanged);
        QSignalSpy updated(&handler, &IAvatarHandler::avatarUpdated);
        handler.SetAvatar(old);
        QImage image;
        QCOMPARE(handler.GetAvatar(image).pixelColor(1, 1), QColor(Qt::red));

        // The new avatar has no file yet. The handler goes on returning the red picture, and the
        // request for it starts the download.
        handler.SetAvatar(fresh);
        QCOMPARE(handler.GetAvatar(image).pixelColor(1, 1), QColor(Qt::red));
        handler.GetAvatar(image);
        QCOMPARE(fresh->downloads, 1); // the second request sees the running download
        fresh->Finish(Qt::blue);
        QCOMPARE(handler.GetAvatar(image).pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(handler.GetAvatarPath(), fresh->path);

        // Counts are taken just before each step, so the checks cover that step alone and do not
        // depend on how many signals the earlier ones caused.
        const int changes = changed.count();
        handler.SetAvatar(fresh);
        QCOMPARE(changed.count(), changes); // the same object: nothing
        const int updates = updated.count();
        // Dropping the avatar gives one signal of each kind, and the old picture is not kept this
        // time: the image becomes null.
        handler.SetAvatar({});
        QCOMPARE(updated.count(), updates + 1);
        QCOMPARE(changed.count(), changes + 1);
        QVERIFY(handler.GetAvatar(image).isNull());
    }

    void wrappersWithoutChatObjects()
    {
        AvatarWrapper server;
        QImage image;
        // With no chat object the picture is the initials avatar for an empty name on the default
        // colour.
        QCOMPARE(server.GetAvatar(image), CreateInitialsAvatar(QString(), QColor(0, 204, 120)));
        QVERIFY(server.IsEmpty());
        // Cancelling and removing succeed when there is nothing to undo, while setting a picture
        // fails. The personal wrapper below differs: its CancelAvatar answers false.
        QVERIFY(server.CancelAvatar());
        QVERIFY(server.RemoveAvatar());
        QVERIFY(!server.SetAvatar(QStringLiteral("/tmp/a.png")));

        PersonalAvatarWrapper personal;
        personal.SetAvatarColor(QColor(Qt::darkCyan));
        QCOMPARE(personal.GetAvatarColor(), QColor(Qt::darkCyan));
        QVERIFY(!personal.CancelAvatar());
        QVERIFY(!personal.SetAvatar(QStringLiteral("/tmp/a.png")));
        QSignalSpy changed(&personal, &IAvatarWrapper::avatarChanged);
        // Even a null contact is announced, and the spy was attached after the earlier calls, so
        // exactly this one signal is counted.
        personal.SetChatContact({});
        QCOMPARE(changed.count(), 1); // an update is also a change
    }
};

QTEST_MAIN(AvatarsTest)
#include "tst_avatars.moc"
