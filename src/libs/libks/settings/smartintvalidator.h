#pragma once

#include <QIntValidator>

#include "libks/libks_export.h"

namespace ks::settings {

/// Integer field validator of the settings screens: decimal digits only, within the range,
/// optionally empty. Asked to repair an entry, it reports that instead of changing the text.
class LIBKS_EXPORT CSmartIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    explicit CSmartIntValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    virtual void allowEmpty();
    virtual bool isEmptyAllowed() const;

signals:
    void valueIsFixed() const;

private:
    bool m_emptyAllowed = false;
};

} // namespace ks::settings

Q_DECLARE_METATYPE(ks::settings::CSmartIntValidator *)
