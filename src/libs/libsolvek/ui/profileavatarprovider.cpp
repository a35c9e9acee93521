/*
 * Delivers the signed-in user's avatar to QML as a rounded image. The response takes the avatar id
 * and a force flag from the image id and starts an AvatarRequest, giving it a factory that gets
 * the avatar object from the session's profile. The request resolves with a file name or an error
 * text, and OnResolved loads and rounds that file.
 */
#include "solvek/ui/profileavatarprovider.h"

#include "common/logger/logger.h"
#include "kschat/iavatar.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "solvek/ui/avatarimages.h"
#include "solvek/ui/avatarrequest.h"
#include "solvek/ui/imageresponse.h"

KS_LOG_CATEGORY("libsolvek.avatars");

namespace ks::gui {

namespace {

class ProfileAvatarResponse : public ImageResponse
{
public:
    ProfileAvatarResponse(IChatSessionSource *source, QString id, const QSize &requestedSize)
        : m_size(avatarimages::AvatarSize(requestedSize))
    {
        // The flag must be read before the id is cut at the first slash: "7/x?force=true" gives
        // force and the id "7".
        const bool force = id.contains(QStringLiteral("force=true"));
        id = id.section(QLatin1Char('/'), 0, 0);
        if (id.isEmpty()) {
            Finish(QImage());
            return;
        }
        AvatarRequest::Texts texts { QStringLiteral("ProfileAvatarResponse chat session is null!"),
            QStringLiteral("Failed to init avatar %1"),
            QStringLiteral("Profile Avatar %1 download error (code %2: %3)"),
            QStringLiteral("Failed to start profile avatar %1 download") };
        // The profile keeps its avatar object; the request only borrows it.
        auto factory = [force](const ks::chat::ISessionPtr &session) {
            const ks::chat::IProfilePtr profile = session->GetProfile();
            ks::chat::IAvatarPtr avatar = profile ? profile->GetAvatar(0) : ks::chat::IAvatarPtr();
            // The flag is written for false as well, because the avatar object outlives the
            // request and would otherwise keep the value of an earlier one.
            if (avatar)
                avatar->SetForceDownload(force);
            // A session without a profile yields a null avatar here.
            return avatar;
        };
        StartRequest(new AvatarRequest(source, id, force, factory, texts));
    }

protected:
    void OnResolved(const QVariant &result, const QString &error) override
    {
        if (!error.isEmpty()) {
            LOG_DEBUG() << "ProfileAvatarResponse " << error;
            Finish(QImage(), error);
            return;
        }
        const QImage image = avatarimages::RoundAvatarFromFile(result.toString(), m_size);
        // A file that does not decode is reported as an error, so QML sees a failed image and not
        // an empty success.
        Finish(
            image, image.isNull() ? QStringLiteral("Profile avatar cannot be decoded") : QString());
    }

private:
    QSize m_size;
};

} // namespace

ProfileAvatarProvider::ProfileAvatarProvider(IChatSessionSource *source)
    : m_source(source)
{
}

QQuickImageResponse *ProfileAvatarProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    return new ProfileAvatarResponse(m_source, id, requestedSize);
}

} // namespace ks::gui
