#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/iplayer.h"

namespace KUA {

/// Plays sound files on an output device or a call; Qt resources go to the stack through
/// temporary files that live as long as the player. playFinished comes on the player's
/// thread, whichever thread the stack reports on.
class KUA_EXPORT CPlayer : public IPlayer, public KavroSIP::IPlayer::IEventHandler
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack player (may be null).
    explicit CPlayer(KavroSIP::IReference *player);
    ~CPlayer() override;

    int Start(const QStringList &files, const PlayOptions *options) override;
    int Start(const QString &file, const PlayOptions *options) override;
    bool QueryPlayerFlagA() override;
    bool QueryPlayerFlagB() override;
    int PlayerCall() override;
    bool QueryPlayerFlagC() override;
    bool QueryPlayerFlagD() override;
    /// A path the stack can open: a resource (":/...") is copied to a new temporary file.
    virtual QString PrepareFile(const QString &path);

    // The stack's callback; the player owns it, so it counts no references.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }
    bool OnPlayFinished() override;

private:
    KavroSIP::IPlayer *m_player;
};

} // namespace KUA
