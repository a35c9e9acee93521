#pragma once

#include <QtCore/QTemporaryDir>
#include <QtQml/qqmlregistration.h>

#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsearchlistmodel.h"

namespace demo {

/// A call history with fixed calls for the pictures of the call-history tab: a recorded call
/// whose record is on disk, a missed call and an outgoing one, all of one day.
class DemoCallLogModel : public Models::CallLogListModel
{
    Q_OBJECT
    /// Fills itself again whenever the page's refresh has emptied it.
    Q_PROPERTY(bool autoFill MEMBER m_autoFill)

public:
    explicit DemoCallLogModel(QObject *parent = nullptr);
    ~DemoCallLogModel() override;

    /// Shows the calls (the page empties the list when it refreshes, so the scene fills it
    /// after that).
    Q_INVOKABLE void fill();
    /// Keeps the stand-in's own rights and sections instead of the client context's.
    void attachContext(Models::ModelContext *) override { }

private:
    QTemporaryDir m_folder;
    bool m_autoFill = false;
};

/// Search results that answer every search at once with nothing.
class DemoCallLogSearchModel : public Models::CallLogSearchListModel
{
    Q_OBJECT

public:
    explicit DemoCallLogSearchModel(QObject *parent = nullptr);

    ks::chat::CallsFilter GetFilter() const override { return m_filter; }
    void StartSearch(const ks::chat::CallsFilter &filter) override;
    /// Searches nothing of the client context.
    void attachContext(Models::ModelContext *) override { }

private:
    ks::chat::CallsFilter m_filter;
};

} // namespace demo
