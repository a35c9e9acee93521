/*
 * Gives the call contract its tone names and the neutral answers, false or empty, for call classes
 * that override nothing.
 */
#include "phone/call/icall.h"

#include <QtCore/QMetaEnum>

namespace ks::phone {

ICall::ICall() = default;
ICall::~ICall() = default;

QString ICall::ToneName(int tone)
{
    // Null for a value outside the enumeration: 5 gives INCOMING, 12 unknown.
    const char *name = QMetaEnum::fromType<Tones>().valueToKey(tone);
    return name ? QString::fromLatin1(name) : QStringLiteral("unknown");
}

bool ICall::Repeate() const
{
    return false;
}

QString ICall::GetCodecName() const
{
    return {};
}

bool ICall::StartScreenCapture(const QString &)
{
    return false;
}

bool ICall::StopScreenCapture()
{
    return false;
}

bool ICall::GetMonitorsInfo()
{
    return false;
}

} // namespace ks::phone
