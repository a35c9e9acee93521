/*
 * Reads index XML into one build record: it finds the package by name, takes its build, collects
 * the file records, checks their paths and writes the build out again as a small index of its own.
 * A matching package without a build or a download address is passed over and the search goes on,
 * whereas a refused path ends it at once. The caller's record is assigned only after these checks
 * pass, so it keeps its old content on Invalid and NoBuild.
 */
#include "ksupdater/packageindex.h"

#include <QtXml/QDomDocument>

#include "common/logger/logger.h"
#include "ksupdater/pathrules.h"

KS_LOG_CATEGORY("ksupdater.package")

namespace updater {

namespace {

const QString kRoot = QStringLiteral("packages");
const QString kPackage = QStringLiteral("package");
const QString kBuild = QStringLiteral("build");
const QString kFile = QStringLiteral("file");
const QString kName = QStringLiteral("name");
const QString kDownloadUrl = QStringLiteral("DownloadURL");
const QString kPostExec = QStringLiteral("PostExec");

// Makes index names relative: "/bin/app" and "//bin/app" both become "bin/app". A name made of
// slashes alone becomes empty, and ReadFiles then drops that entry.
QString StripLeadingSlashes(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('/'))
        ++start;
    return name.mid(start);
}

FileList ReadFiles(const QDomElement &build)
{
    FileList files;
    for (QDomElement element = build.firstChildElement(kFile); !element.isNull();
         element = element.nextSiblingElement(kFile)) {
        const QString name = StripLeadingSlashes(element.attribute(kName));
        if (name.isEmpty()) {
            LOG_ERROR() << "Found file with empty name!";
            continue;
        }
        bool isNumber = false;
        // A size that is absent or not a decimal number does not drop the file; the record is kept
        // with size 0.
        quint64 size = element.attribute(QStringLiteral("size")).toULongLong(&isNumber, 10);
        if (!isNumber)
            size = 0;
        files.append(File(name, element.attribute(QStringLiteral("md5")), size,
            element.attribute(QStringLiteral("permissions")),
            element.attribute(QStringLiteral("symlink"))));
    }
    LOG_DEBUG() << "Found " << files.size() << " files in build.";
    return files;
}

/// Every name must stay inside the installation, and the program started after the update
/// must be one of the build's own files.
bool IsSafeBuild(const FileList &files, const QString &executableName)
{
    QString reason;
    if (!PathRules::IsSafeTree(files, &reason)) {
        LOG_ERROR() << "Refusing build: " << reason;
        return false;
    }
    // An index that names no post-install program passes this test from the start, as there is
    // nothing to look up.
    bool executableListed = executableName.isEmpty();
    for (const File &file : files) {
        // The program has to be listed as a regular file; a link record of the same name does not
        // count. The names are compared exactly, after ReadFiles has removed leading slashes from
        // the file's name.
        if (!file.IsSymlink() && file.Name() == executableName)
            executableListed = true;
    }
    if (!executableListed) {
        LOG_ERROR() << "Refusing build: post-install program '" << executableName
                    << "' is not a file of the build!";
        return false;
    }
    return true;
}

QString NormalisedXml(const QDomElement &build, const QString &packageName)
{
    // The output keeps the packages/package/build nesting that Parse looks for, so the text can be
    // read back by the same function. The build element is copied with all its children, while the
    // package element gets just its name.
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(kRoot);
    document.appendChild(root);
    QDomElement package = document.createElement(kPackage);
    package.setAttribute(kName, packageName);
    root.appendChild(package);
    package.appendChild(document.importNode(build, true));
    return document.toString(1);
}

} // namespace

PackageIndex::Result PackageIndex::Parse(
    const QString &text, const QString &packageName, PackageBuild *build)
{
    QDomDocument document;
    if (!document.setContent(text)) {
        LOG_ERROR() << "Failed to parse reply - can't set XML document content!";
        return Result::Invalid;
    }
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != kRoot) {
        LOG_ERROR() << "Failed to parse reply - can't get root element!";
        return Result::Invalid;
    }
    for (QDomElement package = root.firstChildElement(kPackage); !package.isNull();
         package = package.nextSiblingElement(kPackage)) {
        const QString name = package.attribute(kName);
        if (name != packageName) {
            LOG_DEBUG() << "Found package '" << name << "', skipped.";
            continue;
        }
        // Just the first build element of a package is considered; further ones in the same
        // package are not tried.
        const QDomElement buildElement = package.firstChildElement(kBuild);
        if (buildElement.isNull()) {
            LOG_WARN() << "Build element not found in package!";
            continue;
        }
        const QString downloadUrl = buildElement.attribute(kDownloadUrl);
        if (downloadUrl.isEmpty()) {
            LOG_ERROR() << "Failed to get download URL for build!";
            continue;
        }
        PackageBuild found;
        found.files = ReadFiles(buildElement);
        found.executableName = buildElement.attribute(kPostExec);
        // The check covers the whole file list before anything reaches the caller, so one refused
        // name rejects the entire build.
        if (!IsSafeBuild(found.files, found.executableName))
            return Result::Invalid;
        found.downloadUrl = downloadUrl;
        found.packageXml = NormalisedXml(buildElement, packageName);
        LOG_DEBUG() << "Download URL: '" << found.downloadUrl << "', post-install program: '"
                    << found.executableName << "'.";
        LOG_INFO() << "Parsing successed!";
        *build = std::move(found);
        return Result::Found;
    }
    LOG_WARN() << "No build found!";
    return Result::NoBuild;
}

} // namespace updater
