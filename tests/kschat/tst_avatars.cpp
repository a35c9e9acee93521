/*
 * Tests avatar download, upload and removal through a logged-in session talking to a test service
 * that runs inside the fixture. A fresh setup per test gives the service two users with avatar
 * ids, of which only Bob's has a picture, and logs Alice in. The tests then act on the session's
 * objects, wait for their signals, and check both sides: files and state at the client, request
 * counts and stored bytes at the service. Spies are mostly attached before the action, so that an
 * early signal is not missed.
 */
#include "kschattesting.h"

#include "support/temphome.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>

using namespace kschattest;

class TestAvatars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void downloadsUnderAHashedName();
    void idsNeverBecomePaths_data();
    void idsNeverBecomePaths();
    void missingAvatarReportsAnError();
    void downloadNeedsAnOnlineSession();
    void uploadsTheProfileAvatarInChunks();
    void cancelledUploadChangesNothing();
    void refusesFilesThatAreNoImages();
    void removesTheProfileAvatar();
    void personalContactAvatar();

private:
    QString MakeImage(const QString &name, int side);
    QByteArray Png() const;

    // Members are destroyed in reverse order: the session goes first, while the service and the
    // folder it uses still exist.
    kstest::TempHome m_home;
    test::Controller m_service;
    ISessionPtr m_session;
};

QByteArray TestAvatars::Png() const
{
    // The qualification is needed: inside the class the plain name finds this member and hides the
    // namespace function.
    return kschattest::Png(8, 8, Qt::red);
}

QString TestAvatars::MakeImage(const QString &name, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // Random pixels hardly compress, which makes the file size predictable from the side: 300 *
    // 300 * 3 bytes is about 270 KB, while a plain colour would shrink to a fraction of that.
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random->generate());
    }
    const QString path = m_home.path() + QLatin1Char('/') + name;
    image.save(path, "PNG");
    return path;
}

void TestAvatars::init()
{
    // The service is emptied and filled before the login, so the session sees these records from
    // its start.
    m_service.Reset();
    test::AccountRecord alice = Alice();
    // No picture is stored under this id; missingAvatarReportsAnError() depends on that.
    alice.user.avatarId = QStringLiteral("av-alice");
    m_service.AddAccount(alice);
    test::UserRecord bob = Bob().user;
    bob.avatarId = QStringLiteral("av-bob");
    m_service.AddUser(bob);
    m_service.SetAvatar(QStringLiteral("av-bob"), Png());
    // The path contains the test function's name, so avatar files cached by one test are not found
    // by another. Data rows of one function share it.
    m_session = MakeSession(
        m_home.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction()));
    QVERIFY(LogIn(m_session, Alice()));
}

void TestAvatars::cleanup()
{
    // Releases the session before the next init() resets the service underneath it.
    m_session.reset();
}

void TestAvatars::downloadsUnderAHashedName()
{
    IUserPtr bob = m_session->GetContactList()->FindUser(QStringLiteral("u-bob"));
    IAvatarPtr avatar = bob->GetVCard()->GetAvatar(200);
    QVERIFY(avatar);
    QCOMPARE(avatar->ID(), QStringLiteral("av-bob"));
    QCOMPARE(avatar, bob->GetVCard()->GetAvatar(200)); // kept by the card
    // Asking for the avatar object must not start with a file in place; the download below has to
    // create it.
    QVERIFY(!avatar->IsExists());
    QSignalSpy downloaded(avatar.data(), &IAvatar::downloaded);
    QSignalSpy failed(avatar.data(), &IAvatar::downloadError);
    QVERIFY(avatar->Download());
    QVERIFY(avatar->IsDownloading());
    // The second call also answers true but joins the running download: one signal and one
    // avatar.get request are counted further down.
    QVERIFY(avatar->Download()); // one download at a time
    QVERIFY(downloaded.wait());
    QCOMPARE(downloaded.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(avatar->IsExists());
    QVERIFY(!avatar->IsDownloading());
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), 1);

    const QFileInfo file(avatar->FileName());
    QCOMPARE(file.absolutePath(), QFileInfo(m_session->GetAvatarsPath()).absoluteFilePath());
    // The id must not be readable in the file name, whatever the name is derived from.
    QVERIFY(!file.fileName().contains(QStringLiteral("av-bob")));
    QFile content(avatar->FileName());
    QVERIFY(content.open(QIODevice::ReadOnly));
    QCOMPARE(content.readAll(), Png());

    // An avatar object made by a caller for the same id and size finds the same file.
    misc::Avatar same(m_session, QStringLiteral("av-bob"), 200, m_session->GetAvatarsPath());
    QCOMPARE(same.FileName(), avatar->FileName());
    QVERIFY(same.IsExists());
    // Size and kind are part of what names the file: the same id with size 0, or as a personal
    // avatar, must not overwrite or reuse the 200 version.
    misc::Avatar full(m_session, QStringLiteral("av-bob"), 0, m_session->GetAvatarsPath());
    QVERIFY(full.FileName() != avatar->FileName());
    misc::PersonalAvatar personal(
        m_session, QStringLiteral("av-bob"), 200, m_session->GetAvatarsPath());
    QCOMPARE(personal.GetKind(), int(IAvatar::Personal));
    QVERIFY(personal.FileName() != avatar->FileName());

    // A present file answers at once unless a fresh copy is forced.
    QVERIFY(same.Download());
    // Attached after Download() has returned, so this works only if the signal for a present file
    // comes later from the event loop and not from within the call.
    QSignalSpy again(&same, &IAvatar::downloaded);
    QVERIFY(again.wait());
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), 1);
    // Forcing makes the existing file irrelevant: the request count goes from 1 to 2.
    same.SetForceDownload(true);
    QVERIFY(same.Download());
    QVERIFY(again.wait());
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.get")), 2);
}

void TestAvatars::idsNeverBecomePaths_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent folders") << "../../../etc/passwd";
    QTest::newRow("absolute") << "/tmp/owned";
    QTest::newRow("backslashes") << "..\\..\\x";
    // The explicit length keeps the NUL inside the string; without it the id would end after "a".
    QTest::newRow("nul") << QString::fromUtf8("a\0b", 3);
}

void TestAvatars::idsNeverBecomePaths()
{
    QFETCH(QString, id);
    // The picture is stored under the raw id, so the download has to ask for that id unchanged
    // even though the file name must not contain it as a path.
    m_service.SetAvatar(id, Png());
    misc::Avatar avatar(m_session, id, 200, m_session->GetAvatarsPath());
    // An id pasted into the path would move the file to another folder, for example one ending in
    // etc, and the two folders would differ.
    QCOMPARE(QFileInfo(avatar.FileName()).absolutePath(),
        QFileInfo(m_session->GetAvatarsPath()).absoluteFilePath());
    QSignalSpy downloaded(&avatar, &IAvatar::downloaded);
    QVERIFY(avatar.Download());
    QVERIFY(downloaded.wait());
    QVERIFY(avatar.IsExists());
}

void TestAvatars::missingAvatarReportsAnError()
{
    IAvatarPtr own = m_session->GetProfile()->GetAvatar(200); // "av-alice" has no picture
    QVERIFY(own);
    QSignalSpy failed(own.data(), &IAvatar::downloadError);
    QSignalSpy downloaded(own.data(), &IAvatar::downloaded);
    QVERIFY(own->Download());
    QVERIFY(failed.wait());
    // The first argument of the signal is the error code.
    QCOMPARE(failed.at(0).at(0).toInt(), 404);
    QCOMPARE(downloaded.count(), 0);
    // A failed download must leave neither a file, which would pass for a cached picture, nor the
    // busy state.
    QVERIFY(!own->IsExists());
    QVERIFY(!own->IsDownloading());
}

void TestAvatars::downloadNeedsAnOnlineSession()
{
    // Fetched while still online, so the refusal below concerns the download and not the lookup.
    IAvatarPtr avatar =
        m_session->GetContactList()->FindUser(QStringLiteral("u-bob"))->GetAvatar(200);
    m_session->Logout(false);
    QVERIFY(!avatar->Download());
    QVERIFY(!avatar->IsDownloading());
    // Without a session the call has to return false instead of using the null pointer.
    misc::Avatar orphan(ISessionPtr(), QStringLiteral("av-bob"), 200, m_home.path());
    QVERIFY(!orphan.Download());
}

void TestAvatars::uploadsTheProfileAvatarInChunks()
{
    const QString path = MakeImage(QStringLiteral("me.png"), 300);
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 64 * 1024); // more than one chunk
    IProfilePtr profile = m_session->GetProfile();
    QSignalSpy progress(profile.data(), &IProfile::avatarUploadProgress);
    QSignalSpy uploaded(profile.data(), &IProfile::avatarUploaded);
    QSignalSpy changed(profile.data(), &IProfile::avatarChanged);
    QVERIFY(profile->UploadAvatar(path));
    QVERIFY(!profile->UploadAvatar(path)); // one upload at a time
    QVERIFY(uploaded.wait());
    QVERIFY(progress.count() >= 2);
    qint64 last = 0;
    for (const auto &report : std::as_const(progress)) {
        // Progress has to grow strictly from above zero to the file size, with the total the same
        // in each report.
        QVERIFY(report.at(0).toLongLong() > last);
        last = report.at(0).toLongLong();
        QCOMPARE(report.at(1).toLongLong(), size);
    }
    QCOMPARE(last, size);
    // The profile change may arrive after the upload signal, so it is polled for instead of being
    // expected at once.
    QTRY_COMPARE(changed.count(), 1);
    const QString id = profile->GetVCard()->GetAvatarId();
    QVERIFY(!id.isEmpty() && id != QStringLiteral("av-alice"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Equal bytes show that the chunks were joined in order and that the image was not encoded
    // anew.
    QCOMPARE(m_service.Avatar(id), file.readAll());
    QCOMPARE(profile->GetAvatar(200)->ID(), id);
}

void TestAvatars::cancelledUploadChangesNothing()
{
    // Delays the chunk answers, so the cancellation comes while the upload is still under way.
    m_service.SetLatency(QStringLiteral("avatar.chunk"), 20);
    IProfilePtr profile = m_session->GetProfile();
    QSignalSpy cancelled(profile.data(), &IProfile::avatarUploadCancelled);
    QSignalSpy uploaded(profile.data(), &IProfile::avatarUploaded);
    QSignalSpy changed(profile.data(), &IProfile::avatarChanged);
    QVERIFY(profile->UploadAvatar(MakeImage(QStringLiteral("cancel.png"), 300)));
    profile->CancelAvatarUpload();
    // No event loop runs between the call and this check, so the signal has to be emitted inside
    // CancelAvatarUpload().
    QCOMPARE(cancelled.count(), 1);
    // Once every chunk sent has been answered, no more follow and nothing was committed.
    QTRY_VERIFY(m_service.RequestCount(QStringLiteral("avatar.chunk")) >= 1 &&
        m_service.AnswerCount(QStringLiteral("avatar.chunk")) ==
            m_service.RequestCount(QStringLiteral("avatar.chunk")));
    // The >= 1 in the wait keeps it from ending on 0 == 0 before the first chunk has reached the
    // service; these zero counts would prove little then.
    QCOMPARE(uploaded.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_service.RequestCount(QStringLiteral("profile.avatar.commit")), 0);
    QCOMPARE(profile->GetVCard()->GetAvatarId(), QStringLiteral("av-alice"));
}

void TestAvatars::refusesFilesThatAreNoImages()
{
    const QString text = m_home.path() + QStringLiteral("/notes.png");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just text, whatever the name says");
    file.close();
    IProfilePtr profile = m_session->GetProfile();
    // The name ends in .png, so the refusal has to rest on the content. A missing file and a
    // folder are refused as well, without a chunk being sent.
    QVERIFY(!profile->UploadAvatar(text));
    QVERIFY(!profile->UploadAvatar(m_home.path() + QStringLiteral("/missing.png")));
    QVERIFY(!profile->UploadAvatar(m_home.path()));
    QCOMPARE(m_service.RequestCount(QStringLiteral("avatar.chunk")), 0);
}

void TestAvatars::removesTheProfileAvatar()
{
    IProfilePtr profile = m_session->GetProfile();
    QSignalSpy changed(profile.data(), &IProfile::avatarChanged);
    profile->RemoveAvatar();
    QVERIFY(changed.wait());
    QVERIFY(profile->GetVCard()->GetAvatarId().isEmpty());
    // Having no avatar shows as a null pointer, not as an object with an empty id.
    QVERIFY(!profile->GetAvatar(200));
}

void TestAvatars::personalContactAvatar()
{
    const QString id = m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Pat") } });
    // No wait precedes the lookup, so the contact has to be found as soon as AddContact() returns.
    IContactPtr contact = m_session->GetContactList()->FindContact(id);
    QVERIFY(contact);
    QVERIFY(!contact->GetAvatar(200));
    // A contact that was created but not saved has to refuse a picture, even a valid one.
    IContactPtr unsaved = m_session->GetContactList()->CreateContact();
    QVERIFY(!unsaved->SetAvatar(MakeImage(QStringLiteral("u.png"), 16)));

    QSignalSpy changed(contact.data(), &IContact::avatarChanged);
    QVERIFY(contact->SetAvatar(MakeImage(QStringLiteral("pat.png"), 16)));
    QVERIFY(changed.wait());
    IAvatarPtr avatar = contact->GetAvatar(200);
    QVERIFY(avatar);
    QCOMPARE(avatar->GetKind(), int(IAvatar::Personal));
    QSignalSpy downloaded(avatar.data(), &IAvatar::downloaded);
    QVERIFY(avatar->Download());
    QVERIFY(downloaded.wait());
    QVERIFY(avatar->IsExists());

    contact->RemoveAvatar();
    // wait() looks for a new emission, so the spy that already recorded the first change can serve
    // for the removal too.
    QVERIFY(changed.wait());
    QVERIFY(!contact->GetAvatar(200));
}

// A QCoreApplication is enough: QImage needs no GUI application, and the event loop is there for
// the spies' wait().
QTEST_GUILESS_MAIN(TestAvatars)
#include "tst_avatars.moc"
