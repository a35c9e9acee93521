// Feeds the release channel's version and index parsers arbitrary bytes and checks that
// whatever an index yields stays inside the installation.
#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

#include "common/logger/logger.h"
#include "ksupdater/file.h"
#include "ksupdater/packageindex.h"
#include "ksupdater/pathrules.h"
#include "ksupdater/version.h"

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void checkBuild(const updater::PackageBuild &build)
{
    require(!build.downloadUrl.isEmpty());
    bool executableListed = build.executableName.isEmpty();
    for (const updater::File &file : build.files) {
        require(updater::PathRules::IsSafe(file));
        require(!updater::PathRules::PathInside(QStringLiteral("/opt/app"), file.Name()).isEmpty());
        executableListed =
            executableListed || (!file.IsSymlink() && file.Name() == build.executableName);
    }
    require(executableListed);

    // What the client keeps reads back to the same build.
    updater::PackageBuild again;
    require(updater::PackageIndex::Parse(build.packageXml, QStringLiteral("application"), &again) ==
        updater::PackageIndex::Result::Found);
    require(again.files == build.files);
    require(again.executableName == build.executableName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Logging would only slow the run down.
    static const bool quiet = [] {
        common::logger::GetLogger()->SetLevel(common::logger::Fatal);
        return true;
    }();
    Q_UNUSED(quiet);

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QString version;
    if (updater::Version::ParseReply(text, &version))
        require(version == version.trimmed());

    updater::PackageBuild build;
    if (updater::PackageIndex::Parse(text, QStringLiteral("application"), &build) ==
        updater::PackageIndex::Result::Found)
        checkBuild(build);
    return 0;
}
