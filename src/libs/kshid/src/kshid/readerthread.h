#pragma once

#include <QtCore/QThread>

#include "kshid/kshid_export.h"

namespace hid {

/// The thread of one headset reader; it runs an event loop and deletes itself once
/// finished.
class KSHID_EXPORT ReaderThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    ~ReaderThread() override;
};

} // namespace hid
