#include "webapi/apirecords/servicerecords.h"

#include <tuple>

namespace ChatApi {

bool Status::operator==(const Status &o) const
{
    return std::tie(type, text, lastSeen, platform, tillTime) ==
        std::tie(o.type, o.text, o.lastSeen, o.platform, o.tillTime);
}

bool ConversationSearchData::operator==(const ConversationSearchData &o) const
{
    return std::tie(account, topic, description, avatarId, created, isChannel, type,
               showPreviousHistory, channelType, vksLink, creator, lastMessage) ==
        std::tie(o.account, o.topic, o.description, o.avatarId, o.created, o.isChannel, o.type,
            o.showPreviousHistory, o.channelType, o.vksLink, o.creator, o.lastMessage);
}

} // namespace ChatApi
