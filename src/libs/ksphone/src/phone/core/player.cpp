/*
 * Puts the phone's IPlayer in front of a user-agent player. Create turns a null player into a null
 * wrapper, so the other methods use m_player without a check. Start translates the options and
 * hands back the user agent's result, while the queries pass straight through. Signals travel the
 * other way, from the user-agent player to this object's listeners.
 */
#include "phone/core/player.h"

#include "useragent/media/iplayer.h"

namespace ks::phone {

QSharedPointer<IPlayer> Player::Create(QSharedPointer<KUA::IPlayer> player)
{
    if (!player)
        return {};
    return QSharedPointer<IPlayer>(new Player(std::move(player)));
}

// Null gives default-constructed options, which Start then leaves aside to pass null, so no
// options and two false flags reach the user agent differently.
KUA::PlayOptions Player::Convert(const PlayOptions *options)
{
    KUA::PlayOptions converted;
    if (options) {
        converted.firstFlag = options->firstFlag ? 1 : 0;
        converted.secondFlag = options->secondFlag ? 1 : 0;
    }
    return converted;
}

Player::Player(QSharedPointer<KUA::IPlayer> player)
    : m_player(std::move(player))
{
    connect(m_player.data(), &KUA::IPlayer::playFinished, this, &Player::playFinished);
    // Overloads of the two "destroyed" signals: the user agent's carries the object.
    connect(m_player.data(), &QObject::destroyed, this, [this] { emit destroyed(); });
}

Player::~Player()
{
    // The user-agent player goes with our reference; its notice comes while we still exist.
    m_player.reset();
}

int Player::Start(const QStringList &files, const PlayOptions *options)
{
    // This copy lives on the stack, so the pointer passed on is good only until Start returns.
    const auto converted = Convert(options);
    return m_player->Start(files, options ? &converted : nullptr);
}

int Player::Start(const QString &file, const PlayOptions *options)
{
    const auto converted = Convert(options);
    return m_player->Start(file, options ? &converted : nullptr);
}

bool Player::QueryPlayerFlagA()
{
    return m_player->QueryPlayerFlagA();
}

bool Player::QueryPlayerFlagB()
{
    return m_player->QueryPlayerFlagB();
}

int Player::PlayerCall()
{
    return m_player->PlayerCall();
}

bool Player::QueryPlayerFlagC()
{
    return m_player->QueryPlayerFlagC();
}

bool Player::QueryPlayerFlagD()
{
    return m_player->QueryPlayerFlagD();
}

} // namespace ks::phone
