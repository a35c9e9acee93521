#pragma once

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include "kshid/kshid_export.h"

namespace hid {

/// One HID interface (one top-level collection of it) as the system lists it.
struct KSHID_EXPORT HidInterfaceInfo
{
    QString path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 releaseNumber = 0;
    QString productString;
    quint16 usagePage = 0;
    quint16 usage = 0;
};

/// One open HID interface, used by one thread at a time; closed when destroyed.
class KSHID_EXPORT HidConnection
{
public:
    virtual ~HidConnection();
    /// Reads one report into `buffer`, waiting up to `timeoutMs`: the number of bytes, 0
    /// when none came in time, -1 on failure.
    virtual int read(unsigned char *buffer, size_t length, int timeoutMs) = 0;
    /// Writes one report (report id in byte 0): the bytes written or -1.
    virtual int write(const unsigned char *data, size_t length) = 0;
    virtual bool setNonBlocking(bool nonBlocking) = 0;
    /// The interface's report descriptor; empty with the reason in `error` on failure.
    virtual QByteArray reportDescriptor(QString *error) = 0;
};

/// The system's HID interfaces: listing and opening. Shared by the device (listing, on
/// its thread) and every reader (opening, on the reader's thread), so it must be safe to
/// call from several threads.
class KSHID_EXPORT HidBackend
{
public:
    virtual ~HidBackend();
    virtual QList<HidInterfaceInfo> enumerate() = 0;
    /// Opens an interface by path; null when it cannot be opened.
    virtual std::unique_ptr<HidConnection> open(const QString &path) = 0;
};

} // namespace hid
