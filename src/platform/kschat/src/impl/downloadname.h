#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

namespace ks::chat::impl {

/// The names attachments are saved under: the sender's own name, made safe for a folder of
/// the person's (no folders, nothing hidden, no control characters, not too long), and never
/// over a file that is there or a download still under way.
class DownloadNames
{
public:
    /// The longest name in UTF-8 bytes, with room left for " (9999)" within the 255 bytes
    /// that file systems take.
    static constexpr int kMaxNameBytes = 200;
    static constexpr int kMaxCopies = 9999;

    /// The last part of the sender's name without control and format characters, leading
    /// dots or surrounding blanks, cut to kMaxNameBytes keeping its suffix; "file" when
    /// nothing is left. A voice message keeps only its base name and takes ".m4a", the
    /// format the client records and plays.
    static QString SafeName(const QString &given, bool voice);

    /// The first of "name.ext", "name (1).ext", ... that is neither in the folder nor taken,
    /// now taken until Release; empty when all are.
    QString Take(const QString &folder, const QString &safeName);
    void Release(const QString &path);

private:
    QSet<QString> m_taken;
};

} // namespace ks::chat::impl
