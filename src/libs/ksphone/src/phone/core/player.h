#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/iplayer.h"

namespace KUA {
class IPlayer;
struct PlayOptions;
} // namespace KUA

namespace ks::phone {

/// Plays sound files through a user-agent player and relays its notices.
class Player final : public IPlayer
{
    Q_OBJECT

public:
    /// Null for a null user-agent player.
    static QSharedPointer<IPlayer> Create(QSharedPointer<KUA::IPlayer> player);
    /// The user agent's form of the options.
    static KUA::PlayOptions Convert(const PlayOptions *options);

    ~Player() override;

    int Start(const QStringList &files, const PlayOptions *options) override;
    int Start(const QString &file, const PlayOptions *options) override;
    bool QueryPlayerFlagA() override;
    bool QueryPlayerFlagB() override;
    int PlayerCall() override;
    bool QueryPlayerFlagC() override;
    bool QueryPlayerFlagD() override;

private:
    explicit Player(QSharedPointer<KUA::IPlayer> player);

    QSharedPointer<KUA::IPlayer> m_player;
};

} // namespace ks::phone
