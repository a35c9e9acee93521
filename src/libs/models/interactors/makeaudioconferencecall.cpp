#include "models/interactors/makeaudioconferencecall.h"

#include <algorithm>

#include "common/logger/logger.h"
#include "libks/call/callcardmanager.h"

KS_LOG_CATEGORY("interactors");

MakeAudioConferenceCall::MakeAudioConferenceCall(
    ks::gui::callcard::CallCardManager *callCards, const QVariantList &numbers, QObject *parent)
    : MakeAudioConferenceCall(callCards, AnyNumberList(numbers), parent)
{
}

MakeAudioConferenceCall::MakeAudioConferenceCall(
    ks::gui::callcard::CallCardManager *callCards, const AnyNumberList &numbers, QObject *parent)
    : AbstractSyncInteractor(parent)
    , m_callCards(callCards)
    , m_numbers(numbers)
{
}

bool MakeAudioConferenceCall::execute()
{
    AnyNumberList numbers = m_numbers;
    numbers.removeIf([](const AnyNumber &number) { return !number.isValid(); });
    // The numbers' order compares texts the values do not give, so a stable sort keeps the
    // page's order; only repeated neighbours go.
    std::stable_sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.isEmpty())
        return false;
    QString listed;
    QDebug(&listed) << numbers;
    LOG_DEBUG() << "MakeAudioConferenceCall:" << listed;
    QStringList dialled;
    dialled.reserve(numbers.size());
    for (const AnyNumber &number : std::as_const(numbers))
        dialled.append(number.toString(NumberFormat::Dial));
    if (m_callCards)
        m_callCards->MakeCall(dialled, false);
    return true;
}
