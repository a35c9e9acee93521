#pragma once

#include <QtCore/QSortFilterProxyModel>

#include "models/calllog/idownloadable.h"
#include "models/calllog/iplayable.h"

namespace Models {

/// A proxy whose rows the page's player and downloader reach: the row's entry as a playable
/// or downloadable object, shared so that it outlives the removal of its row while held.
class PlayableOrDownloadableModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    /// Null for a row that does not exist.
    virtual IPlayablePtr GetPlayable(int row) const = 0;
    virtual IDownloadablePtr GetDownloadable(int row) const = 0;
};

} // namespace Models
