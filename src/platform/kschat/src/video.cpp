#include "kschat/video.h"

namespace ks::chat {

// Video frames are not read yet; callers handle the invalid answers.

QSize GetLocalVideoSize(const QString &)
{
    return QSize();
}

QPixmap CreateLocalVideoPreview(const QString &, QSize *size)
{
    if (size)
        *size = QSize();
    return QPixmap();
}

} // namespace ks::chat
