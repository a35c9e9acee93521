/*
 * Exports one C-linkage function that hands out a table of the module's video and transcoding
 * functions.
 */
#include "mediamodule.h"

namespace ks::chat::media {

QSize VideoSize(const QString &path);
QImage VideoFrame(const QString &path);
bool Transcode(const QString &source, const QString &target, const QString &targetName,
    const char *encoder, const char *fallbackFormat, QString *error);

} // namespace ks::chat::media

extern "C" Q_DECL_EXPORT const ks::chat::media::Module *ks_chat_media_module()
{
    using namespace ks::chat::media;
    // Filled by position, so the order must follow Module's fields; static, so the returned
    // pointer outlives the call.
    static const Module module { &VideoSize, &VideoFrame, &Transcode };
    return &module;
}
