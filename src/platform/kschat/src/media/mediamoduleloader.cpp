#include "logging.h"
#include "media/mediamodule.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

namespace ks::chat::media {

namespace {

const Module *Load()
{
    // The module sits beside this library, wherever the library was loaded from.
    Dl_info self {};
    if (!dladdr(reinterpret_cast<const void *>(&LoadModule), &self) || !self.dli_fname) {
        qCWarning(lcChatAudio) << "media module: cannot tell where the chat library is";
        return nullptr;
    }
    const QString path = QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath() +
        QStringLiteral("/libkschatmedia.so");
    // Never unloaded: its code may run on any thread until the process ends.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcChatAudio) << "media module: cannot load" << path << dlerror();
        return nullptr;
    }
    using Entry = const Module *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, KS_CHAT_MEDIA_ENTRY));
    const Module *module = entry ? entry() : nullptr;
    if (!module)
        qCWarning(lcChatAudio) << "media module:" << path << "has no entry";
    return module;
}

} // namespace

const Module *LoadModule()
{
    static const Module *const module = Load();
    return module;
}

} // namespace ks::chat::media
