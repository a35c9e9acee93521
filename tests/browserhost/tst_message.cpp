/*
 * Calls the host's steps directly, without a process: the origin check, the frame reader, the
 * argument builder and the launcher's path checks. A QBuffer takes the place of the input pipe,
 * and its position shows how much a read consumed. Expected messages are written as JSON text and
 * go through the same parser as the input, so the comparison is between objects, not spellings.
 * The tests share no state and do not depend on their order.
 */
#include <QtTest/QtTest>

#include "browserhost/argumentbuilder.h"
#include "browserhost/clientlauncher.h"
#include "browserhost/exitcode.h"
#include "browserhost/framereader.h"
#include "browserhost/nativehost.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonDocument>
#include <QtCore/QtEndian>

using namespace ks::browserhost;

namespace {

// Kept apart from frame() so that a row can announce one length and deliver another.
QByteArray lengthField(quint32 length)
{
    QByteArray field(sizeof length, Qt::Uninitialized);
    qToUnaligned(length, field.data());
    return field;
}

QByteArray frame(const QByteArray &body)
{
    return lengthField(quint32(body.size())) + body;
}

// Text that is empty, broken or not an object gives an empty object. frameReader uses this for its
// failure rows; argumentBuilder has to guard against it.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestMessage : public QObject
{
    Q_OBJECT

private slots:
    // The message column is the JSON expected in the result, left empty where the read must fail.
    void frameReader_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");

        const QByteArray call = R"({"dovor2uzaz":{"tel":"123"}})";
        QTest::newRow("object") << frame(call) << int(Started) << call;
        // Written out by hand to pin the little-endian layout: a reader that swapped the bytes
        // would see 33554432, exceed the limit and return ReadFailed. The explicit size keeps the
        // zero bytes.
        QTest::newRow("native byte order")
            << QByteArray("\x02\x00\x00\x00{}", 6) << int(NotAnObject) << QByteArray();
        QTest::newRow("nothing") << QByteArray() << int(ReadFailed) << QByteArray();
        QTest::newRow("inside the length")
            << QByteArray("\x05\x00", 2) << int(ReadFailed) << QByteArray();
        // Announces 29 bytes where 28 follow.
        QTest::newRow("body cut short")
            << lengthField(quint32(call.size() + 1)) + call << int(ReadFailed) << QByteArray();
        QTest::newRow("above the limit")
            << lengthField(FrameReader::MaxBodySize + 1) + call << int(ReadFailed) << QByteArray();
        // As a signed 32-bit number this is negative, so it would pass a signed check against the
        // limit.
        QTest::newRow("highest bit")
            << lengthField(0x80000000u) + call << int(ReadFailed) << QByteArray();
        // Adding the four bytes of the length field to this in 32 bits would wrap round to 3.
        QTest::newRow("largest") << lengthField(0xffffffffu) << int(ReadFailed) << QByteArray();
        QTest::newRow("empty body") << frame({}) << int(NotAnObject) << QByteArray();
        QTest::newRow("array") << frame("[{\"a\":1}]") << int(NotAnObject) << QByteArray();
        QTest::newRow("string") << frame("\"tel:1\"") << int(NotAnObject) << QByteArray();
        QTest::newRow("number") << frame("42") << int(NotAnObject) << QByteArray();
        QTest::newRow("null") << frame("null") << int(NotAnObject) << QByteArray();
        QTest::newRow("broken") << frame("{\"dovor2uzaz\":{") << int(NotAnObject) << QByteArray();
        // The extra byte is counted in the length, so it belongs to this body and makes it invalid
        // JSON; it is not the start of a next frame.
        QTest::newRow("garbage behind") << frame(call + "x") << int(NotAnObject) << QByteArray();
        // Valid JSON, but an object without members counts as no object, so Started implies a
        // message with content.
        QTest::newRow("no members") << frame(" { } ") << int(NotAnObject) << QByteArray();
        QTest::newRow("invalid UTF-8 in a string")
            << frame("{\"dovor2uzaz\":{\"tel\":\"1\xff\xfe\"}}") << int(NotAnObject)
            << QByteArray();
        // 0xd0 opens a two-byte sequence, and the closing quote stands where its second byte
        // should be.
        QTest::newRow("truncated UTF-8 sequence")
            << frame("{\"dovor2uzaz\":{\"tel\":\"\xd0\"}}") << int(NotAnObject) << QByteArray();
        QTest::newRow("invalid UTF-8 outside strings")
            << frame("{\"a\":1\xc0}") << int(NotAnObject) << QByteArray();
        // Four Cyrillic letters of two bytes each, spelled as escapes so the test does not depend
        // on the encoding of the source.
        const QByteArray cyrillic =
            "{\"dovor2uzaz\":{\"sip\":\"\xd1\x8e\xd0\xb7\xd0\xb5\xd1\x80\"}}";
        QTest::newRow("UTF-8") << frame(cyrillic) << int(Started) << cyrillic;
    }

    void frameReader()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QByteArray, message);

        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QJsonObject read;
        QCOMPARE(FrameReader::Read(buffer, read), code);
        // For a failure both sides must be empty: a refused frame may not leave members behind in
        // the result.
        QCOMPARE(read, object(message));
    }

    void frameReaderLeavesTheNextFrameUnread()
    {
        const QByteArray first = frame(R"({"dovor2uzaz":{"tel":"1"}})");
        QByteArray input = first + frame(R"({"dovor2uzaz":{"tel":"2"}})");
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QJsonObject read;
        QCOMPARE(FrameReader::Read(buffer, read), int(Started));
        // The first frame is 4 + 26 bytes, so the position must be 30; a reader that fetched ahead
        // would stand further on.
        QCOMPARE(buffer.pos(), qint64(first.size()));
        QCOMPARE(read, object(R"({"dovor2uzaz":{"tel":"1"}})"));
    }

    void frameReaderAcceptsTheLimitExactly()
    {
        // The head is 33 bytes and the closing quote and brace are 2, which leaves 1048541 bytes
        // of padding.
        const QByteArray head = "{\"dovor2uzaz\":{\"tel\":\"1\"},\"pad\":\"";
        QByteArray body =
            head + QByteArray(FrameReader::MaxBodySize - head.size() - 2, 'x') + "\"}";
        // Spells the limit out as a number, so a change to MaxBodySize shows up here.
        QCOMPARE(body.size(), qsizetype(1048576));
        QByteArray input = frame(body);
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QJsonObject read;
        QCOMPARE(FrameReader::Read(buffer, read), int(Started));
        QCOMPARE(read.value("dovor2uzaz").toObject().value("tel").toString(), QStringLiteral("1"));

        // A space behind the opening brace keeps the JSON valid, so the size of 1048577 is the one
        // reason left to refuse it.
        body.insert(1, ' ');
        // The first buffer still points at this array and is not used again after the change; the
        // larger frame gets its own.
        input = frame(body);
        QBuffer larger(&input);
        QVERIFY(larger.open(QIODevice::ReadOnly));
        QCOMPARE(FrameReader::Read(larger, read), int(ReadFailed));
        // refused on the length alone
        QCOMPARE(larger.pos(), qint64(4));
    }

    void targetKeysInPriorityOrder()
    {
        // The order is the rule: Build takes the first key with a usable value, so moving a key
        // changes what is dialled when a message offers several.
        const QStringList expected { "tel", "callto", "sip", "sms", "fax", "skype" };
        QCOMPARE(ArgumentBuilder::TargetKeys(), expected);
    }

    // An empty arguments column means that Build must refuse the message.
    void argumentBuilder_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QStringList>("arguments");

        const QStringList none;
        auto callto = [](const QString &target) { return QStringList { "--callto", target }; };

        QTest::newRow("no targets member") << QByteArray(R"({"tel":"1"})") << none;
        QTest::newRow("targets member is a string")
            << QByteArray(R"({"dovor2uzaz":"tel:1"})") << none;
        QTest::newRow("targets member is an array")
            << QByteArray(R"({"dovor2uzaz":[{"tel":"1"}]})") << none;
        QTest::newRow("targets member is null") << QByteArray(R"({"dovor2uzaz":null})") << none;
        QTest::newRow("no target keys") << QByteArray(R"({"dovor2uzaz":{}})") << none;
        // Keys are matched with their letter case, so "TEL" is as unknown as "phone".
        QTest::newRow("unknown and upper-case keys")
            << QByteArray(R"({"dovor2uzaz":{"phone":"1","TEL":"2"}})") << none;
        QTest::newRow("only empty or non-strings")
            << QByteArray(
                   R"({"dovor2uzaz":{"tel":"","callto":1,"sip":true,"sms":null,"fax":[],"skype":{}}})")
            << none;
        QTest::newRow("tel") << QByteArray(R"({"dovor2uzaz":{"tel":"123"}})") << callto("tel:123");
        QTest::newRow("tel beats sms in any order")
            << QByteArray(R"({"dovor2uzaz":{"sms":"111","tel":"222"}})") << callto("tel:222");
        // By alphabet "callto" would win anyway; it is the order in the text that this row turns
        // round.
        QTest::newRow("callto beats sip")
            << QByteArray(R"({"dovor2uzaz":{"sip":"a@b","callto":"c"}})") << callto("callto:c");
        QTest::newRow("empty tel falls to sip")
            << QByteArray(R"({"dovor2uzaz":{"tel":"","sip":"100"}})") << callto("sip:100");
        QTest::newRow("numeric tel falls to fax")
            << QByteArray(R"({"dovor2uzaz":{"tel":123,"fax":"3"}})") << callto("fax:3");
        // "fax" is first both in the text and by alphabet, so the priority list alone can give
        // sms:2.
        QTest::newRow("sms beats fax")
            << QByteArray(R"({"dovor2uzaz":{"fax":"1","sms":"2"}})") << callto("sms:2");
        QTest::newRow("skype alone")
            << QByteArray(R"({"dovor2uzaz":{"skype":"user.name"}})") << callto("skype:user.name");
        // Spaces, quotes and %1 stay as they are; the value is neither trimmed nor reduced to
        // digits.
        QTest::newRow("value unchanged")
            << QByteArray("{\"dovor2uzaz\":{\"tel\":\" +7 (495) 1%1 \\\"x\\\" \"}}")
            << callto("tel: +7 (495) 1%1 \"x\" ");
        // A C string would end at U+0000 and the client would dial what comes before it.
        QTest::newRow("embedded U+0000")
            << QByteArray(R"({"dovor2uzaz":{"tel":"123\u0000456"}})") << none;
        // Unlike an empty or non-string value, a control character does not pass the turn to the
        // next key: the usable "sms" here is not dialled.
        QTest::newRow("control character refuses the message, not just the key")
            << QByteArray(R"({"dovor2uzaz":{"tel":"12\n3","sms":"456"}})") << none;
        QTest::newRow("escape") << QByteArray(R"({"dovor2uzaz":{"sip":"a\u001bb"}})") << none;
        // U+007F and the U+0085 of the next row lie above the range below U+0020, so a check of
        // that range alone would let both through.
        QTest::newRow("delete") << QByteArray(R"({"dovor2uzaz":{"sip":"a\u007f"}})") << none;
        QTest::newRow("C1 control") << QByteArray(R"({"dovor2uzaz":{"fax":"1\u00852"}})") << none;
        // The "tel" outside the targets object does not count, although it ranks above "sip".
        QTest::newRow("other members ignored")
            << QByteArray(R"({"a":1,"dovor2uzaz":{"x":2,"sip":"u@h"},"tel":"9"})")
            << callto("sip:u@h");
    }

    void argumentBuilder()
    {
        QFETCH(QByteArray, message);
        QFETCH(QStringList, arguments);

        const QJsonObject parsed = object(message);
        // A typing error in a row's JSON would parse to an empty object and look like a proper
        // refusal, so it fails here first.
        QVERIFY(!parsed.isEmpty());
        QStringList built;
        QCOMPARE(ArgumentBuilder::Build(parsed, built), !arguments.isEmpty());
        // Checked after a refusal too: the list must then still be empty, not half built.
        QCOMPARE(built, arguments);
    }

    // The arguments column leaves out the program's name, which checkOrigin puts in front.
    void checkOrigin_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("code");

        QTest::newRow("none") << QByteArrayList {} << int(NoOrigin);
        QTest::newRow("extension")
            << QByteArrayList { "chrome-extension://abcdef/" } << int(Started);
        // The prefix is enough: which extension is calling is not checked at this point.
        QTest::newRow("prefix alone") << QByteArrayList { "chrome-extension://" } << int(Started);
        QTest::newRow("further arguments")
            << QByteArrayList { "chrome-extension://a/", "--parent-window=0" } << int(Started);
        QTest::newRow("letter case")
            << QByteArrayList { "Chrome-Extension://a/" } << int(WrongOrigin);
        QTest::newRow("other scheme")
            << QByteArrayList { "moz-extension://a/" } << int(WrongOrigin);
        // The prefix must stand at the very start; leading space is not trimmed away.
        QTest::newRow("leading space")
            << QByteArrayList { " chrome-extension://a/" } << int(WrongOrigin);
        QTest::newRow("empty") << QByteArrayList { "" } << int(WrongOrigin);
    }

    void checkOrigin()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, code);

        // Laid out like the argv of main: the program's name first, a null pointer last.
        std::vector<const char *> argv { "kschrome" };
        // The pointers refer to the list's own byte arrays, so the loop takes references and the
        // list must outlive the call.
        for (const QByteArray &argument : arguments)
            argv.push_back(argument.constData());
        argv.push_back(nullptr);
        // The count leaves out the closing null, so the row without arguments passes 1.
        QCOMPARE(NativeHost::CheckOrigin(int(argv.size() - 1), argv.data()), code);
    }

    void clientPathIsAbsoluteOrNothing()
    {
        QCOMPARE(ClientLauncher::ClientPath("/opt/kavro/bin"),
            QStringLiteral("/opt/kavro/bin/kavro-solvek"));
        // No folder or a relative one gives an empty path, not a bare name that could be searched
        // for.
        QCOMPARE(ClientLauncher::ClientPath(QString()), QString());
        QCOMPARE(ClientLauncher::ClientPath("bin"), QString());
    }

    void startRefusesAProgramSearch()
    {
        // A bare name would be looked up on PATH, where anything could answer.
        QVERIFY(!ClientLauncher::Start(QStringLiteral("true"), {}));
        // The empty path that ClientPath returns on failure may be passed on as it is; Start
        // refuses it.
        QVERIFY(!ClientLauncher::Start(QString(), {}));
    }
};

// The tests need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestMessage)
#include "tst_message.moc"
