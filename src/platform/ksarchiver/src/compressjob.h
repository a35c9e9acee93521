#pragma once

#include <QtCore/QPromise>
#include <QtCore/QStringList>

#include "jobevent.h"

namespace ks::archiver::detail {

struct CompressRequest
{
    QStringList folders;
    QString wildcards;
    QString excludedWildcards;
    QString archivePath;
    bool recursive = true;
    bool abortOnErrors = false;
};

/// Writes the zip archive of the request; runs on a pool thread.
void RunCompress(QPromise<JobEvent> &promise, const CompressRequest &request);

} // namespace ks::archiver::detail
