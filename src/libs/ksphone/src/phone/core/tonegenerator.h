/*
 * Declares the wrapper that gives a user-agent tone generator the IToneGen interface.
 */
#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/itonegen.h"

namespace KUA {
// Separate from ks::phone::IToneGenerator, so the KUA qualifier must stay wherever this one is
// meant.
class IToneGenerator;
}

namespace ks::phone {

/// A device's user-agent tone generator.
class ToneGenerator final : public IToneGen
{
    Q_OBJECT

public:
    static QSharedPointer<IToneGen> Create(QSharedPointer<KUA::IToneGenerator> generator);

    int PlayTone(int tone) override;
    int PlayDTMF(const QString &digits) override;
    int Stop() override;

private:
    explicit ToneGenerator(QSharedPointer<KUA::IToneGenerator> generator);

    QSharedPointer<KUA::IToneGenerator> m_generator;
};

} // namespace ks::phone
