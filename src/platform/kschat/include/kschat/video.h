#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QSize>
#include <QtGui/QPixmap>

namespace ks::chat {

/// Frame size of a local video file; invalid when it cannot be read.
KSCHAT_EXPORT QSize GetLocalVideoSize(const QString &path);
/// A frame of a local video file; null when none can be taken. size receives the frame's
/// size when not null.
KSCHAT_EXPORT QPixmap CreateLocalVideoPreview(const QString &path, QSize *size);

} // namespace ks::chat
