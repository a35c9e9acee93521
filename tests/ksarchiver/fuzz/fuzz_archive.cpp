// Archives come from outside (update packages, received files): whatever the bytes, unpacking
// a zip or a tar of them ends with one result and writes nothing outside its destination.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "ksarchiver/archiver.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_archive";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    QTemporaryDir folder;
    require(folder.isValid());
    // The first byte picks the kind, as the file's name would.
    const QString archive = folder.filePath(data[0] % 2 ? "in.zip" : "in.tar");
    QFile file(archive);
    require(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    file.close();
    const QString destination = folder.filePath("out");

    ks::archiver::Archiver archiver;
    archiver.SetMaxUnpackedSize(quint64(16) << 20);
    QEventLoop loop;
    int results = 0;
    QObject::connect(&archiver, &ks::archiver::Archiver::finished, &loop, [&] {
        ++results;
        loop.quit();
    });
    if (archiver.Extract(archive, destination, QString()))
        loop.exec();
    require(results <= 1);
    // Only the archive and what went into the destination are there.
    QDirIterator it(folder.path(),
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        require(path == archive || path == destination || path.startsWith(destination + '/'));
    }
    return 0;
}
