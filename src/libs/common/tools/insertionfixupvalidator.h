#pragma once

#include "common/tools/qregexpvalidator.h"

namespace tools {

/// A validator that repairs instead of refusing: characters that break the expression are
/// removed one by one from the point where it stops matching.
class KSCOMMON_EXPORT CInsertionFixupValidator : public QRegExpValidator
{
    Q_OBJECT

public:
    explicit CInsertionFixupValidator(QObject *parent = nullptr);
    explicit CInsertionFixupValidator(const QRegExp &rx, QObject *parent = nullptr);

    void fixup(QString &input) const override;
    QValidator::State validate(QString &input, int &pos) const override;
};

} // namespace tools
