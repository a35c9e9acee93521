/*
 * Obtains one avatar from the factory and resolves with its file name, at once if the file exists
 * and no download is forced, otherwise when the download ends. Run either resolves itself or
 * leaves a started download whose signals resolve later.
 */
#include "solvek/ui/avatarrequest.h"

#include "kschat/iavatar.h"

namespace ks::gui {

AvatarRequest::AvatarRequest(
    IChatSessionSource *source, const QString &id, bool force, Factory factory, const Texts &texts)
    : GuiRequest(source)
    , m_id(id)
    , m_force(force)
    , m_factory(std::move(factory))
    , m_texts(texts)
{
}

void AvatarRequest::Run(const ks::chat::ISessionPtr &session)
{
    m_avatar = m_factory(session);
    if (!m_avatar) {
        Resolve(QVariant(), m_texts.initFailed.arg(m_id));
        return;
    }
    if (m_avatar->IsExists() && !m_force) {
        Resolve(m_avatar->FileName());
        return;
    }
    // Captured as a raw pointer: m_avatar keeps the avatar alive, and a shared pointer inside the
    // avatar's own connection would make it hold itself.
    ks::chat::IAvatar *avatar = m_avatar.data();
    connect(avatar, &ks::chat::IAvatar::downloaded, this,
        [this, avatar]() { Resolve(avatar->FileName()); });
    connect(avatar, &ks::chat::IAvatar::downloadError, this, [this](int code, const QString &text) {
        Resolve(QVariant(), m_texts.downloadFailed.arg(m_id).arg(code).arg(text));
    });
    // A download that cannot start would leave the response waiting for ever.
    if (!avatar->Download())
        Resolve(QVariant(), m_texts.startFailed.arg(m_id));
}

} // namespace ks::gui
