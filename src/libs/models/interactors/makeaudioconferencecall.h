#pragma once

#include <QtCore/QPointer>

#include "models/numbers/anynumber.h"
#include "settings/interactors/abstractsyncinteractor.h"

namespace ks::gui::callcard {
class CallCardManager;
}

/// Starts an audio conference with the numbers chosen on a page: drops the invalid ones and
/// every repeat and asks the call-card manager for the conference in dialling form.
/// Ends in error() when no number is left.
class MakeAudioConferenceCall : public AbstractSyncInteractor
{
    Q_OBJECT

public:
    MakeAudioConferenceCall(ks::gui::callcard::CallCardManager *callCards,
        const QVariantList &numbers, QObject *parent = nullptr);
    MakeAudioConferenceCall(ks::gui::callcard::CallCardManager *callCards,
        const AnyNumberList &numbers, QObject *parent = nullptr);

    AnyNumberList numbers() const { return m_numbers; }

protected:
    bool execute() override;

private:
    QPointer<ks::gui::callcard::CallCardManager> m_callCards;
    AnyNumberList m_numbers;
};
