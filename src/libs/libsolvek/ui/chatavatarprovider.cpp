/*
 * Serves round chat avatars to Qt Quick as asynchronous image responses. The response's
 * constructor parses the id and either finishes at once, for an empty or built-in id, or starts an
 * AvatarRequest. The outcome comes back in OnResolved, which decodes the file and finishes with
 * the picture or an error text. Each response keeps its own id and size, so the session source is
 * what they have in common.
 */
#include "solvek/ui/chatavatarprovider.h"

#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "kschat/misc/avatar.h"
#include "solvek/ui/avatarimages.h"
#include "solvek/ui/avatarrequest.h"
#include "solvek/ui/imageresponse.h"

KS_LOG_CATEGORY("libsolvek.avatars")

namespace ks::gui {

namespace {

const QString kPersonalPrefix = QStringLiteral("personal/");
const QString kForce = QStringLiteral("force=true");

class ChatAvatarResponse : public ImageResponse
{
public:
    ChatAvatarResponse(IChatSessionSource *source, QString id, const QSize &requestedSize)
    {
        // For personal/42/force=true the prefix is removed first, the flag is then found in the
        // rest, and the id is cut to 42. Cutting before the search would lose the flag.
        bool personal = false;
        if (id.startsWith(kPersonalPrefix)) {
            personal = true;
            id.remove(0, kPersonalPrefix.size());
        }
        const bool force = id.contains(kForce);
        id = id.section(QLatin1Char('/'), 0, 0);
        m_id = id;
        // Must be set before SpecialAvatar runs, which scales to it.
        m_size = avatarimages::AvatarSize(requestedSize);
        if (id.isEmpty()) {
            Finish(QImage());
            return;
        }
        // Built-in ids need neither a session nor a download; a null image means an ordinary id.
        const QImage special = SpecialAvatar(id);
        if (!special.isNull()) {
            Finish(special);
            return;
        }
        // Filled by position, so the order must follow the fields of Texts.
        AvatarRequest::Texts texts { QStringLiteral("Chat session is null!"),
            QStringLiteral("Failed to init avatar %1"),
            QStringLiteral("Avatar %1 download error (code %2: %3)"),
            QStringLiteral("Failed to start avatar %1 download") };
        // Captures by value because it may run after this constructor has returned. Both returns
        // must have the type IAvatarPtr, since the lambda's return type is deduced from them.
        auto factory = [id, personal, force](const ks::chat::ISessionPtr &session) {
            using namespace ks::chat::misc;
            const QString path = session->GetAvatarsPath();
            if (personal)
                return ks::chat::IAvatarPtr(new PersonalAvatar(session, id, 200, path));
            auto avatar = ks::chat::IAvatarPtr(new Avatar(session, id, 200, path));
            avatar->SetForceDownload(force);
            return avatar;
        };
        // A personal avatar is not given the force flag, but a forced request always
        // downloads.
        StartRequest(new AvatarRequest(source, id, force, factory, texts));
    }

protected:
    void OnResolved(const QVariant &result, const QString &error) override
    {
        if (!error.isEmpty()) {
            LOG_WARN() << error;
            Finish(QImage(), error);
            return;
        }
        const QImage image = avatarimages::RoundAvatarFromFile(result.toString(), m_size);
        // A download can succeed and still leave a file that is not a readable picture, so this
        // case gets an error text of its own.
        if (image.isNull()) {
            const QString text = QStringLiteral("Avatar %1 cannot be decoded").arg(m_id);
            LOG_WARN() << text;
            Finish(QImage(), text);
            return;
        }
        Finish(image);
    }

private:
    QImage SpecialAvatar(const QString &id) const
    {
        QImage image;
        // The built-in pictures are drawn at the default 200x200 and then scaled to exactly
        // m_size, for example 64x64.
        const QSize full(avatarimages::kDefaultAvatarSize, avatarimages::kDefaultAvatarSize);
        if (id == QLatin1String("__bpm__"))
            image = avatarimages::RenderSvg(
                QStringLiteral(":/assets/images/settings/techsupport.svg"), full);
        else if (id == QLatin1String("__new_contact__"))
            image = avatarimages::SvgOnCircle(
                QStringLiteral(":/addressbook/empty_avatar.svg"), QColor(0x5f, 0x62, 0x65), full);
        else if (id == QLatin1String("__promo_add_profile__"))
            image = avatarimages::RenderSvg(QStringLiteral(":/addressbook/add_person.svg"), full);
        else if (id == QLatin1String("__promo_invite_contact__"))
            image =
                avatarimages::RenderSvg(QStringLiteral(":/addressbook/invite_contact.svg"), full);
        if (image.isNull())
            return image;
        return image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QString m_id;
    QSize m_size;
};

} // namespace

ChatAvatarProvider::ChatAvatarProvider(IChatSessionSource *source)
    : m_source(source)
{
}

QQuickImageResponse *ChatAvatarProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    // The work starts inside the constructor; Qt Quick takes ownership of the returned response.
    return new ChatAvatarResponse(m_source, id, requestedSize);
}

} // namespace ks::gui
