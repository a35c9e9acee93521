// Feeds the host's frame reader and argument builder arbitrary bytes and checks
// that every outcome is one the host can report.
#include "browserhost/argumentbuilder.h"
#include "browserhost/exitcode.h"
#include "browserhost/framereader.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>

#include <cstdint>
#include <cstdlib>

using namespace ks::browserhost;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void checkArguments(const QStringList &arguments)
{
    require(arguments.size() == 2);
    require(arguments.at(0) == QLatin1String("--callto"));
    const QString &target = arguments.at(1);
    for (QChar c : target)
        require(c.category() != QChar::Other_Control);
    for (const QString &key : ArgumentBuilder::TargetKeys()) {
        if (target.startsWith(key + QLatin1Char(':'))) {
            require(target.size() > key.size() + 1);
            return;
        }
    }
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the shape: an odd byte hands the rest over as it is,
    // to work the length field; an even one frames the rest with its own length,
    // so most inputs reach the JSON and the target keys.
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray input;
    if (data[0] & 1) {
        input = rest;
    } else {
        input.resize(sizeof(quint32));
        qToUnaligned(quint32(rest.size()), input.data());
        input += rest;
    }

    QBuffer buffer(&input);
    require(buffer.open(QIODevice::ReadOnly));
    QJsonObject message;
    const int code = FrameReader::Read(buffer, message);
    require(code == Started || code == ReadFailed || code == NotAnObject);
    if (code != Started) {
        require(message.isEmpty());
        return 0;
    }
    require(!message.isEmpty());
    require(buffer.pos() == qint64(sizeof(quint32)) + qFromUnaligned<quint32>(input.constData()));

    QStringList arguments;
    if (ArgumentBuilder::Build(message, arguments))
        checkArguments(arguments);
    else
        require(arguments.isEmpty());
    return 0;
}
