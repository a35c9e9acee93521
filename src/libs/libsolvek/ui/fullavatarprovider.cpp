/*
 * Answers a full-size avatar request with a response object that parses the id in its constructor.
 * A bad id finishes the response there with a logged error; a good one starts an AvatarRequest,
 * which gets a factory that builds the avatar object for the requested kind. The outcome comes
 * back through OnResolved as a file path, which is decoded into the final image.
 */
#include "solvek/ui/fullavatarprovider.h"

#include "common/logger/logger.h"
#include "kschat/iavatar.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/misc/avatar.h"
#include "solvek/ui/avatarimages.h"
#include "solvek/ui/avatarrequest.h"
#include "solvek/ui/imageresponse.h"

KS_LOG_CATEGORY("libsolvek.avatars")

namespace ks::gui {

namespace {

// Unknown is the fallback of the name lookup and stands for an unsupported kind.
enum Kind { Unknown = 0, Employee = 1, Chat = 2, Personal = 3, Profile = 4 };

class FullAvatarResponse : public ImageResponse
{
public:
    FullAvatarResponse(IChatSessionSource *source, const QString &id, const QSize &requestedSize)
        : m_size(requestedSize)
    {
        // The kind must not be empty, so a slash at 0 is refused just like a missing one (-1).
        const int slash = id.indexOf(QLatin1Char('/'));
        if (slash <= 0) {
            FinishWithError(QStringLiteral("Invalid full avatar request id '%1'").arg(id));
            return;
        }
        const QString kindName = id.left(slash).toLower();
        static const QHash<QString, int> kinds { { QStringLiteral("employee"), Employee },
            { QStringLiteral("chat"), Chat }, { QStringLiteral("personal"), Personal },
            { QStringLiteral("profile"), Profile } };
        const int kind = kinds.value(kindName, Unknown);
        if (kind == Unknown) {
            FinishWithError(QStringLiteral("Unsupported full avatar kind '%1'").arg(kindName));
            return;
        }
        // With "employee/abc/force=true" the rest is "abc/force=true": the flag is noted and cut
        // out, leaving "abc/", and the section before the next slash gives "abc".
        QString token = id.mid(slash + 1);
        const bool force = token.contains(QStringLiteral("force=true"));
        token.remove(QStringLiteral("force=true"));
        token = token.section(QLatin1Char('/'), 0, 0);
        if (token.isEmpty()) {
            FinishWithError(QStringLiteral("Invalid full avatar token '%1'").arg(id));
            return;
        }
        AvatarRequest::Texts texts { QStringLiteral("Chat session is null!"),
            QStringLiteral("Failed to init full avatar %1"),
            QStringLiteral("Avatar %1 download error (code %2: %3)"),
            QStringLiteral("Failed to start full avatar %1 download") };
        // Captures by value because the request starts through a queued call, when this
        // constructor's locals may be gone.
        auto factory = [kind, token, force](const ks::chat::ISessionPtr &session) {
            using namespace ks::chat::misc;
            ks::chat::IAvatarPtr avatar;
            // The profile kind takes the avatar from the session's own profile and ignores the
            // token, though the id must still carry one. Without a profile the pointer stays null
            // and is returned that way, hence the check before the force flag is set.
            if (kind == Profile) {
                const ks::chat::IProfilePtr profile = session->GetProfile();
                avatar = profile ? profile->GetAvatar(0) : ks::chat::IAvatarPtr();
            } else if (kind == Personal) {
                avatar.reset(new PersonalAvatar(session, token, 0, session->GetAvatarsPath()));
            } else {
                // Employee and chat avatars are built the same way; the token tells them apart.
                avatar.reset(new Avatar(session, token, 0, session->GetAvatarsPath()));
            }
            if (avatar)
                avatar->SetForceDownload(force);
            return avatar;
        };
        StartRequest(new AvatarRequest(source, token, force, factory, texts));
    }

protected:
    // Any error text ends the request without an image. Otherwise the result is a file, and one
    // that cannot be decoded also counts as an error.
    void OnResolved(const QVariant &result, const QString &error) override
    {
        if (!error.isEmpty()) {
            FinishWithError(error);
            return;
        }
        const QString file = result.toString();
        // At its own size unless QML asked for a size (then fitted into it).
        const QImage image = avatarimages::DecodeFitted(file, m_size);
        if (image.isNull()) {
            FinishWithError(QStringLiteral("Failed to load full avatar file %1").arg(file));
            return;
        }
        Finish(image);
    }

private:
    // Logs the text and stores it as the response's error string, so each failure ends in Finish.
    void FinishWithError(const QString &text)
    {
        LOG_WARN() << text;
        Finish(QImage(), text);
    }

    QSize m_size;
};

} // namespace

FullAvatarProvider::FullAvatarProvider(IChatSessionSource *source)
    : m_source(source)
{
}

QQuickImageResponse *FullAvatarProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    return new FullAvatarResponse(m_source, id, requestedSize);
}

} // namespace ks::gui
