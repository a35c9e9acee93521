// The release channel as the engine reads it: "version.xml" and the package index.
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "channeltesting.h"
#include "ksupdater/package.h"
#include "ksupdater/packageindex.h"
#include "ksupdater/version.h"

using kstest::HttpServer;
using kstest::ReleaseChannel;
using updater::Package;
using updater::PackageIndex;
using namespace updatertest;

namespace {

QString index(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n") + body;
}

// %1 sits directly behind the DownloadURL value, so extra attributes must bring their own leading
// space, as in " PostExec=\"a\"". Without it the two attributes would run together and the text
// would no longer be XML. Both values go into one arg() call, so a percent sign inside the
// inserted text is not taken for a place marker.
QString build(const QString &files, const QString &attributes = QString())
{
    return index(QStringLiteral("<packages><package name=\"application\">"
                                "<build DownloadURL=\"https://files.example/app\"%1>%2</build>"
                                "</package></packages>")
                     .arg(attributes, files));
}

// The scratch build receives the parsed data when a caller only wants the result code. Callers
// that pass their own build can look at the parsed fields afterwards.
PackageIndex::Result parse(const QString &text, updater::PackageBuild *result = nullptr)
{
    updater::PackageBuild scratch;
    return PackageIndex::Parse(text, kPackage, result ? result : &scratch);
}

} // namespace

// Most tests here start a request and wait for a signal, while indexFormat, normalisedIndex and
// the refusal tests call the parser directly and need no server.
class TestChannel : public QObject
{
    Q_OBJECT

private:
    // The package borrows the fixture's network manager, so it must be gone before cleanup()
    // resets m_f. Holding it in a local of the test function ensures that, because cleanup() runs
    // after the function has returned. The short retry interval lets three tries end well within
    // the 5 seconds that QSignalSpy::wait() allows by default.
    std::unique_ptr<Package> makePackage(const QUrl &channel, const QString &current)
    {
        auto package = std::make_unique<Package>(&m_f->manager);
        package->SetRetryInterval(10);
        package->SetName(kPackage);
        package->SetCurrentVersion(current);
        package->SetURL(channel.toString() + QStringLiteral("/packages"));
        return package;
    }

    // Built anew for each test function and each data row, so request counts start at zero and no
    // published file carries over.
    std::unique_ptr<ChannelFixture> m_f;
    QString m_folder; // the package's files

private slots:
    // Qt Test calls this before each test function and each data row. A failed QVERIFY here keeps
    // the test function from running on a tree that was not written.
    void init()
    {
        m_f = std::make_unique<ChannelFixture>();
        m_folder = m_f->root.filePath(QStringLiteral("package"));
        QVERIFY(makeTree(m_folder, "2"));
    }

    void cleanup() { m_f.reset(); }

    void packageOfTheChannelsVersion();
    void versionTextIsTrimmed();
    void lowerVersionIsCheckedOnceMore();
    void unreadableVersionIsRetried_data();
    void unreadableVersionIsRetried();
    void versionErrorsEndInItsCode();
    void serverMustBeTrusted();
    void indexErrorsAreAnnouncedAndRetried();
    void unreadableIndexFails();
    void indexFormat();
    void normalisedIndex();
    void keptIndexIsReadWithoutNetwork();
    void unsafeIndexIsRefused_data();
    void unsafeIndexIsRefused();
};

void TestChannel::packageOfTheChannelsVersion()
{
    m_f->channel.publish(
        kPackage, QStringLiteral("5.15.2"), m_folder, QStringLiteral("kavro-solvek"));
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    // Both spies are attached before Get(), since a spy records only what is emitted after its
    // construction.
    QSignalSpy ready(package.get(), &Package::ready);
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    QVERIFY(ready.wait());
    QCOMPARE(failed.size(), 0);

    QCOMPARE(package->VersionString(), QStringLiteral("5.15.2"));
    // Only the path is compared, because the package holds a full address with the test server's
    // scheme, host and port.
    QCOMPARE(
        QUrl(package->URL()).path(), m_f->channel.indexPath(kPackage, QStringLiteral("5.15.2")));
    QVERIFY(package->URL().endsWith(QStringLiteral("/application-v5.15.2/linux/x64/index.xml")));
    QCOMPARE(package->Files().size(), 5);
    QCOMPARE(package->ExecutableName(), QStringLiteral("kavro-solvek"));
    QCOMPARE(QUrl(package->DownloadURL()).path(),
        m_f->channel.filesPath(kPackage, QStringLiteral("5.15.2")));
    // One request is enough here because 5.15.2 is higher than the current 5.15.1. Only a lower
    // version is asked for twice, as lowerVersionIsCheckedOnceMore() shows.
    QCOMPARE(m_f->server.requests(m_f->channel.versionPath()).size(), 1);
}

// Layout around the number in version.xml is not part of the version.
void TestChannel::versionTextIsTrimmed()
{
    m_f->channel.publish(kPackage, QStringLiteral("5.15.2"), m_folder);
    // This must follow publish(), which also sets the channel's version. In the other order the
    // padded text would be replaced by the plain number and the test would prove nothing.
    m_f->channel.setVersionText(QStringLiteral(" \n 5.15.2 \t"));
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy ready(package.get(), &Package::ready);
    package->Get();
    QVERIFY(ready.wait());
    QCOMPARE(package->VersionString(), QStringLiteral("5.15.2"));
    QCOMPARE(package->Files().size(), 5);
}

void TestChannel::lowerVersionIsCheckedOnceMore()
{
    // Both answers are lower than the current 5.15.1, so the second reply confirms the first
    // instead of correcting it. That confirmation is what makes the engine accept 5.15.0.
    m_f->channel.setVersionTexts({ QStringLiteral("5.15.0"), QStringLiteral("5.15.0") });
    updater::Version version(&m_f->manager);
    version.SetURL(m_f->channel.updateUrl().toString() + QStringLiteral("/packages"));
    version.SetCurrentVersion(QStringLiteral("5.15.1"));
    QSignalSpy ready(&version, &updater::Version::ready);
    QVERIFY(version.Get());
    QVERIFY(ready.wait());

    // One more request with a fresh id, and the lower version accepted after it.
    const QList<HttpServer::Request> requests = m_f->server.requests(m_f->channel.versionPath());
    QCOMPARE(requests.size(), 2);
    // The first request goes out with no query at all. The repeat carries an id of exactly 32
    // lowercase hex digits, which gives it a different address from the first one.
    QVERIFY(requests.at(0).query().isEmpty());
    const QString id = QUrlQuery(requests.at(1).query()).queryItemValue(QStringLiteral("id"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
    QCOMPARE(version.VersionString(), QStringLiteral("5.15.0"));

    // A new query starts without the id; an equal version needs no re-check.
    m_f->server.clearRequests();
    m_f->channel.setVersionText(QStringLiteral("5.15.1"));
    // The same object is used again on purpose: an id kept from the previous query would show up
    // in this request. wait() returns on a new emission, so the earlier ready signal does not
    // satisfy it.
    QVERIFY(version.Get());
    QVERIFY(ready.wait());
    QCOMPARE(m_f->server.requests(m_f->channel.versionPath()).size(), 1);
    QVERIFY(m_f->server.requests().first().query().isEmpty());
}

// The rows fail for different reasons: element names in XML are case-sensitive, bare text has no
// root element, and the last body ends before its element is closed.
void TestChannel::unreadableVersionIsRetried_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("capital V") << QByteArray("<Version>5.15.2</Version>");
    QTest::newRow("not XML") << QByteArray("5.15.2");
    QTest::newRow("unclosed") << QByteArray("<version>5.15.2");
}

void TestChannel::unreadableVersionIsRetried()
{
    QFETCH(QByteArray, body);
    m_f->channel.setVersionBody(body);
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).toInt(), updater::Version::ParseFailed);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Failed to parse reply!"));
    // Three is the total number of requests, not the number of repeats after a first try. An
    // unreadable body is therefore treated like a passing fault, even though the server answered.
    QCOMPARE(m_f->server.requests(m_f->channel.versionPath()).size(), 3);
    // Without a version there is no index address to ask for, so the package has nothing to list.
    QVERIFY(package->Files().isEmpty());
}

void TestChannel::versionErrorsEndInItsCode()
{
    m_f->channel.setVersionBody("gone", 404);
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    QVERIFY(failed.wait());
    // The network error reaches the caller with its own code, not as ParseFailed, although the
    // reply has a body that is no version either.
    QCOMPARE(failed.first().at(0).toInt(), int(QNetworkReply::ContentNotFoundError));
    QCOMPARE(m_f->server.requests(m_f->channel.versionPath()).size(), 3);
    // The three tries end in a single failed signal, so a listener does not have to filter out
    // repeats.
    QCOMPARE(failed.size(), 1);
}

// The index names every file's MD5; a server nobody vouches for is not asked at all.
void TestChannel::serverMustBeTrusted()
{
    // This test needs its own server with a self-signed certificate and a channel on top of it.
    // The package still uses the fixture's network manager, so the certificate is judged by the
    // same settings as in the other tests.
    HttpServer untrusted(HttpServer::Tls::SelfSigned);
    ReleaseChannel channel(untrusted);
    channel.publish(kPackage, QStringLiteral("5.15.2"), m_folder);
    auto package = makePackage(channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy ready(package.get(), &Package::ready);
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    // The wait is longer than the default 5 seconds to leave room for the handshakes of the
    // repeated tries.
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.first().at(0).toInt(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(ready.size(), 0);
    // The TLS handshake comes before the first HTTP byte. When it fails, the server has no request
    // to record, so neither the version nor the index can have been read.
    QVERIFY(untrusted.requests().isEmpty());
}

void TestChannel::indexErrorsAreAnnouncedAndRetried()
{
    // Only the version is set and no index is published for it. The version step therefore
    // succeeds and the index request is the one that gets "not found".
    m_f->channel.setVersionText(QStringLiteral("5.15.2"));
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy errors(package.get(), &Package::error);
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    QVERIFY(failed.wait());
    // Each failed index request emits error, and failed follows once after the third. The version
    // step differs: the engine's checkErrors() rows count no such signal for it.
    QCOMPARE(errors.size(), 3);
    QCOMPARE(failed.first().at(0).toInt(), int(QNetworkReply::ContentNotFoundError));
    QCOMPARE(
        m_f->server.requests(m_f->channel.indexPath(kPackage, QStringLiteral("5.15.2"))).size(), 3);
}

void TestChannel::unreadableIndexFails()
{
    m_f->channel.publish(kPackage, QStringLiteral("5.15.2"), m_folder);
    // Replaces the index that publish() wrote, so the order of the two calls matters. The text
    // breaks off inside a tag and cannot be parsed.
    m_f->channel.setIndexBody(kPackage, QStringLiteral("5.15.2"), "<packages><package");
    auto package = makePackage(m_f->channel.updateUrl(), QStringLiteral("5.15.1"));
    QSignalSpy errors(package.get(), &Package::error);
    QSignalSpy failed(package.get(), &Package::failed);
    package->Get();
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).toInt(), Package::ParseFailed);
    // An unreadable index is requested three times like an absent one, but error stays silent
    // because the transfers themselves succeeded. Only the final failed signal reports it.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(
        m_f->server.requests(m_f->channel.indexPath(kPackage, QStringLiteral("5.15.2"))).size(), 3);
}

void TestChannel::indexFormat()
{
    updater::PackageBuild result;
    // A root element with a capital P is a different element, so the text is no index at all and
    // gives Invalid. The next case is a proper index without the wanted package and gives NoBuild,
    // which callers can tell apart.
    QCOMPARE(parse(index(QStringLiteral("<Packages/>"))), PackageIndex::Result::Invalid);
    QCOMPARE(parse(index(QStringLiteral("<packages><package name=\"other\"><build "
                                        "DownloadURL=\"u\"/></package></packages>"))),
        PackageIndex::Result::NoBuild);

    // The first matching package with a download address wins.
    QCOMPARE(parse(index(QStringLiteral(
                       "<packages><package name=\"application\"><build DownloadURL=\"\">"
                       "<file name=\"a\"/></build></package>"
                       "<package name=\"application\"><build DownloadURL=\"https://x/\" "
                       "PostExec=\"b\"><file name=\"b\" size=\"2\"/></build></package>"
                       "</packages>")),
                 &result),
        PackageIndex::Result::Found);
    // The first package has an empty address and is passed over together with its file "a". Only
    // the second one counts, which leaves one file and makes "b" the executable, as its PostExec
    // names a file of that same build.
    QCOMPARE(result.downloadUrl, QStringLiteral("https://x/"));
    QCOMPARE(result.files.size(), 1);
    QCOMPARE(result.executableName, QStringLiteral("b"));

    // Four entries go in and three come out. The one with the empty name is dropped without
    // spoiling the index, while the one with the odd size is kept.
    QCOMPARE(parse(build(QStringLiteral("<file name=\"//bin/app\" md5=\"AB\" size=\"12\" "
                                        "permissions=\"-rwxr-xr-x\"/>"
                                        "<file name=\"\" size=\"1\"/>"
                                        "<file name=\"odd size\" size=\"12kb\"/>"
                                        "<file name=\"lib/l.so\" size=\"3\" symlink=\"l.so.1\"/>")),
                 &result),
        PackageIndex::Result::Found);
    QCOMPARE(result.files.size(), 3);
    // The leading slashes are gone and the MD5 is in lower case, so later comparisons need no case
    // handling. The expected record has no permissions and still compares equal, which means that
    // equality leaves them out. They are checked separately on that account.
    QCOMPARE(result.files.at(0),
        updater::File(QStringLiteral("bin/app"), QStringLiteral("ab"), 12, QString(), QString()));
    QCOMPARE(result.files.at(0).PermissionsString(), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(result.files.at(1).Name(), QStringLiteral("odd size"));
    // "12kb" does not convert to a number, so the size becomes 0 instead of 12.
    QCOMPARE(result.files.at(1).Size(), quint64(0));
    QCOMPARE(result.files.at(2).SymlinkPath(), QStringLiteral("l.so.1"));
    // The result object still held "b" from the parse before. This index has no PostExec, so the
    // parser has to clear what an earlier call left in the object.
    QVERIFY(result.executableName.isEmpty());
}

void TestChannel::normalisedIndex()
{
    updater::PackageBuild result;
    // The package has two builds, and the first one with an address is taken. The kept text holds
    // just that build: the <other/> element and the second build disappear, while the unknown
    // <notes> inside the chosen build stays.
    QCOMPARE(
        parse(index(QStringLiteral("<packages><other/><package name=\"application\">"
                                   "<build DownloadURL=\"https://x/\">"
                                   "<notes>kept</notes><file name=\"a\"/></build>"
                                   "<build DownloadURL=\"https://y/\"/></package></packages>")),
            &result),
        PackageIndex::Result::Found);
    // The comparison is exact, down to one space of indentation per level, the encoding in the
    // declaration and the final line break. Changing how the parser writes its text breaks this
    // test even when the meaning stays the same.
    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                            "<packages>\n"
                                            " <package name=\"application\">\n"
                                            "  <build DownloadURL=\"https://x/\">\n"
                                            "   <notes>kept</notes>\n"
                                            "   <file name=\"a\"/>\n"
                                            "  </build>\n"
                                            " </package>\n"
                                            "</packages>\n");
    QCOMPARE(result.packageXml, expected);

    // Attributes the reader does not know stay too; the text reads back to the same build.
    QCOMPARE(parse(build(QStringLiteral("<file name=\"a\" md5=\"aa\" size=\"1\" x=\"y\"/>"),
                       QStringLiteral(" Channel=\"beta\"")),
                 &result),
        PackageIndex::Result::Found);
    QVERIFY(result.packageXml.contains(QStringLiteral("Channel=\"beta\"")));
    QVERIFY(result.packageXml.contains(QStringLiteral("x=\"y\"")));
    updater::PackageBuild again;
    // Feeding the normalised text back in must give the same files and address. The client relies
    // on this when it stores the text and hands it to a later engine.
    QCOMPARE(parse(result.packageXml, &again), PackageIndex::Result::Found);
    QCOMPARE(again.files, result.files);
    QCOMPARE(again.downloadUrl, result.downloadUrl);
}

void TestChannel::keptIndexIsReadWithoutNetwork()
{
    Package package(&m_f->manager);
    package.SetName(kPackage);
    package.SetPackageXML(build(QStringLiteral("<file name=\"a\" md5=\"aa\" size=\"1\"/>")));
    QCOMPARE(package.Files().size(), 1);
    // The text passed in had a declaration without an encoding. Finding one here shows that the
    // package returns the normalised text and not the string it was given.
    QVERIFY(package.GetPackageXML().startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    // Text that is no index changes nothing.
    package.SetPackageXML(QStringLiteral("not an index"));
    QCOMPARE(package.Files().size(), 1);
    QVERIFY(m_f->server.requests().isEmpty());
}

// Each row supplies the file entries and, where needed, attributes for the build element. Those
// attributes start with a space because build() puts them straight behind DownloadURL.
void TestChannel::unsafeIndexIsRefused_data()
{
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("attributes");
    QTest::newRow("climbs out") << QStringLiteral("<file name=\"../evil\"/>") << QString();
    // The first ".." only cancels "lib" and the second one leaves the tree. A check of how the
    // name begins would miss this.
    QTest::newRow("climbs out inside")
        << QStringLiteral("<file name=\"lib/../../evil\"/>") << QString();
    // The name reads ..\evil once the C++ escape is resolved. Windows takes the backslash as a
    // separator, and the index is refused on other systems too.
    QTest::newRow("backslash") << QStringLiteral("<file name=\"..\\evil\"/>") << QString();
    QTest::newRow("drive letter") << QStringLiteral("<file name=\"C:/evil\"/>") << QString();
    QTest::newRow("absolute link target")
        << QStringLiteral("<file name=\"l\" symlink=\"/etc/passwd\"/>") << QString();
    // A link target counts from the folder that holds the link. From "lib", the first ".." reaches
    // the root of the tree and the second goes above it.
    QTest::newRow("link out of the tree")
        << QStringLiteral("<file name=\"lib/l\" symlink=\"../../etc\"/>") << QString();
    // Each link alone stays inside; followed as the system follows them, they lead out.
    QTest::newRow("link through a link climbs out")
        << QStringLiteral("<file name=\"a/b/c/l1\" symlink=\"../../../e\"/>"
                          "<file name=\"a/b/c/l2\" symlink=\"l1/../../../x\"/>")
        << QString();
    // "a/b/l" really is "c", so a link written below it lives in "c". From there "../../x" climbs
    // above the root, although the text alone shortens to "a/x".
    QTest::newRow("link below a link climbs out")
        << QStringLiteral("<file name=\"a/b/l\" symlink=\"../../c\"/>"
                          "<file name=\"a/b/l/m\" symlink=\"../../x\"/>")
        << QString();
    // "lib/a" would end up in "share/a". That is still inside the tree, but an entry may not be
    // placed below a name that is itself a link.
    QTest::newRow("file written through a link")
        << QStringLiteral("<file name=\"lib\" symlink=\"share\"/><file name=\"lib/a\"/>")
        << QString();
    // Following "a" gives "b" and then "a" again, so there is no end point that could be checked
    // against the tree.
    QTest::newRow("links in a loop")
        << QStringLiteral("<file name=\"a\" symlink=\"b\"/><file name=\"b\" symlink=\"a\"/>")
        << QString();
    QTest::newRow("post-install program not in the build")
        << QStringLiteral("<file name=\"a\"/>") << QStringLiteral(" PostExec=\"/bin/sh\"");
    // Being listed in the build is not enough for PostExec: the entry has to be a regular file,
    // even when the link points at a file of the same build.
    QTest::newRow("post-install program is a link")
        << QStringLiteral("<file name=\"run\" symlink=\"a\"/><file name=\"a\"/>")
        << QStringLiteral(" PostExec=\"run\"");
}

// One bad entry makes the whole index Invalid instead of being skipped. The second half guards
// against refusing too much: "bin/m" leads through "current" to "lib/m", then to "lib/l" and
// finally to the plain file "a", which is also the PostExec program.
void TestChannel::unsafeIndexIsRefused()
{
    QFETCH(QString, files);
    QFETCH(QString, attributes);
    QCOMPARE(parse(build(files, attributes)), PackageIndex::Result::Invalid);
    // The same entries in a safe form are fine.
    // A link may lead through other links, as long as where it ends is inside.
    QCOMPARE(parse(build(QStringLiteral("<file name=\"a\"/><file name=\"lib/l\" "
                                        "symlink=\"../a\"/><file name=\"lib/m\" symlink=\"l\"/>"
                                        "<file name=\"current\" symlink=\"lib\"/>"
                                        "<file name=\"bin/m\" symlink=\"../current/m\"/>"),
                 QStringLiteral(" PostExec=\"a\""))),
        PackageIndex::Result::Found);
}

// Supplies main() with a QCoreApplication, whose event loop the network requests and wait() need,
// but without any GUI. The moc include below is required because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(TestChannel)
#include "tst_channel.moc"
