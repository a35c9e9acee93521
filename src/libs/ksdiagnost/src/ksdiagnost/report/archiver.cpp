#include "ksdiagnost/report/archiver.h"

#include "common/logger/logger.h"
#include "ksarchiver/archiver.h"
#include "ksdiagnost/report/archivewildcards.h"

KS_LOG_CATEGORY("ksdiagnost.arch");

namespace ks::diagnost {

Archiver::Archiver(QObject *parent, bool deleteOnFinish)
    : QObject(parent)
    , m_deleteOnFinish(deleteOnFinish)
{
}

Archiver::~Archiver()
{
    LOG_DEBUG() << "destroyed: archName='" << m_archiveName << "'.";
}

bool Archiver::Compress(const QString &firstFolder, const QString &secondFolder,
    const QString &thirdFolder, const QString &wildcards, const QString &archivePath)
{
    if (m_job) {
        LOG_ERROR() << "Already started for archive '" << m_archiveName << "'.";
        return false;
    }
    m_archiveName = archivePath;
    m_job = new archiver::Archiver(this, true);
    connect(m_job, &archiver::Archiver::started, this, &Archiver::started);
    connect(m_job, &archiver::Archiver::progress, this, &Archiver::progress);
    connect(m_job, &archiver::Archiver::finished, this, &Archiver::OnFinished);
    return m_job->Compress(firstFolder, secondFolder, thirdFolder, wildcards, archivePath,
        ExcludedArchiveWildcards(), archiver::Zip);
}

void Archiver::OnFinished(int result)
{
    if (m_deleteOnFinish)
        deleteLater();
    if (result != 0)
        LOG_ERROR() << "Archivation '" << m_archiveName << "' failed with error=" << result << "!";
    else
        LOG_INFO() << "Archivation '" << m_archiveName << "' finished successfully!";
    emit finished(result);
}

} // namespace ks::diagnost
