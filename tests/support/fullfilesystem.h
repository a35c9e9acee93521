#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kstest {

/// A small tmpfs mounted for the object's lifetime and filled up: in its folder a file can
/// still be made, but nothing can be written into it. Binds the superuser too, unlike
/// permission bits. Needs the right to mount (the tests run as root); see isMounted.
class FullFileSystem
{
public:
    /// size as tmpfs takes it ("64k", "4m"): room enough for what the test sets up first.
    explicit FullFileSystem(const QByteArray &size = QByteArrayLiteral("64k"));
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    /// Frees the room the filler took, so that writes succeed again.
    void makeRoom();
    /// Takes what room is left.
    void fill();

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

} // namespace kstest
