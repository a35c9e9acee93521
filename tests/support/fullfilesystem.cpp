/*
 * Mounts a tmpfs over a temporary folder and uses up its space with one filler file, which can be
 * deleted and rewritten.
 */
#include "support/fullfilesystem.h"

#include <QtCore/QFile>

#include <sys/mount.h>

namespace kstest {

namespace {

const char kFiller[] = "/.filler";

} // namespace

FullFileSystem::FullFileSystem(const QByteArray &size)
{
    if (!m_folder.isValid())
        return;
    const QByteArray where = QFile::encodeName(m_folder.path());
    const QByteArray options = "size=" + size + ",mode=0700";
    m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0;
    if (m_mounted)
        fill();
}

void FullFileSystem::fill()
{
    QFile filler(m_folder.path() + QLatin1String(kFiller));
    if (!filler.open(QIODevice::Append))
        return;
    const QByteArray block(4096, 'x');
    // QFile buffers the block, so it is the flush that meets the full file system and ends the
    // loop.
    while (filler.write(block) == block.size() && filler.flush()) { }
}

FullFileSystem::~FullFileSystem()
{
    // Detaches even while files are open, and before m_folder's destructor removes the directory
    // underneath.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

void FullFileSystem::makeRoom()
{
    QFile::remove(m_folder.path() + QLatin1String(kFiller));
}

} // namespace kstest
