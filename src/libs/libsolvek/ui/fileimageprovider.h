#pragma once

#include <QtQuick/QQuickImageProvider>

class QFileIconProvider;

namespace ks::gui {

/// "image://fileExtension/<suffix>": the desktop's icon of a file type, at the available
/// size closest to the requested width.
class FileImageProvider : public QQuickImageProvider
{
public:
    /// icons must outlive the provider (the process-wide file icon provider).
    explicit FileImageProvider(QFileIconProvider *icons);

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QFileIconProvider *m_icons;
};

} // namespace ks::gui
