#pragma once

#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

namespace updater {

/// The build of one package as a package index ("index.xml") describes it.
struct KSUPDATER_EXPORT PackageBuild
{
    FileList files;
    QString downloadUrl;
    /// The program to start after the update, relative to the build's root; may be empty.
    QString executableName;
    /// The index reduced to this package's build, as the client keeps it for a later check.
    QString packageXml;
};

/// Reads package indexes. No network: the text comes from the release channel or from a
/// file kept earlier.
class KSUPDATER_EXPORT PackageIndex
{
public:
    enum class Result {
        Invalid, // not an index, or an index that names something outside the build's tree
        NoBuild, // an index without a usable build of the package
        Found,
    };

    PackageIndex() = delete;

    /// The first build of the package named `packageName` that has a download address.
    static Result Parse(const QString &text, const QString &packageName, PackageBuild *build);
};

} // namespace updater
