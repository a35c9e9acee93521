#include "kstracker/screenview.h"

namespace ks::tracker {

ScreenView::ScreenView(const QString &name, const QMap<QString, QVariant> &params)
    : name(name)
    , params(params)
    , time(QDateTime::currentDateTimeUtc())
{
}

ScreenView::ScreenView(const ScreenView &other) = default;
ScreenView::ScreenView(ScreenView &&other) noexcept = default;
ScreenView &ScreenView::operator=(const ScreenView &other) = default;
ScreenView &ScreenView::operator=(ScreenView &&other) noexcept = default;
ScreenView::~ScreenView() = default;

} // namespace ks::tracker
