#pragma once

#include <QtCore/QPromise>
#include <QtCore/QString>

#include "jobevent.h"

namespace ks::archiver::detail {

struct ExtractRequest
{
    QString archivePath;
    QString destination;
    QString wildcards;
    bool abortOnErrors = false;
    quint64 maxUnpackedSize = 0;
    quint64 freeSpaceReserve = 0;
};

/// Unpacks the archive of the request; runs on a pool thread.
void RunExtract(QPromise<JobEvent> &promise, const ExtractRequest &request);

} // namespace ks::archiver::detail
