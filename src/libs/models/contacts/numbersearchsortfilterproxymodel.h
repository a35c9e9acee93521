#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <functional>

#include <memory>

#include "kschat/types.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contextbooks.h"
#include "models/contacts/numbersearchmodel.h"

namespace Glue {
class Facade;
}

namespace Models {

/// The dialer's suggestions: the contacts one of whose numbers holds every typed word,
/// favourites first, then employees, personal contacts and the directory, each by name.
/// Nothing is listed until something is typed; the text applies 500 ms after the last key.
class NumberSearchSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isFaxAvailable READ isFaxAvailable NOTIFY isFaxAvailableChanged)
    /// The rows shown: the page opens the list while there are any.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kFilterDelayMs = 500;

    struct Sources
    {
        /// Whether the user holds an access right (7 fax and SMS, 8 directory view).
        std::function<bool(int right)> hasAccessRight;
        /// The chat session's profile; null without one.
        std::function<ks::chat::IProfilePtr()> profile;
    };

    explicit NumberSearchSortFilterProxyModel(Sources sources, QObject *parent = nullptr);
    /// As a page makes it: over the client context it gets once complete,
    /// following its address books and the facade's sign-in.
    explicit NumberSearchSortFilterProxyModel(QObject *parent = nullptr);

    NumberSearchModel *numberModel() const { return m_model; }
    int count() const { return rowCount(); }

    /// SMS and fax can be sent: the right is granted and the profile has the feature.
    bool isFaxAvailable() const;
    /// Re-reads the fax state on sign-in and when the chat registers.
    void connectFacade(Glue::Facade *facade);

public slots:
    void setFilter(const QString &filter);
    void clearFilter();
    /// Searches the directory again when another view searched it with its own text.
    void updateExternalContactFilter();

signals:
    void isFaxAvailableChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void applyFilter();

private:
    NumberSearchSortFilterProxyModel(const std::shared_ptr<ContextBooks> &link, QObject *parent);
    void bindBooks();

    void onLoginReady();
    void rebuildWordForms();
    /// The shown rows' matched number and its highlight follow the applied text.
    void announceMatches();

    Sources m_sources;
    QTimer m_filterTimer;
    NumberSearchModel *m_model;
    QString m_filter;
    // Each word of the filter as typed and in both keyboard layouts, made once per filter.
    ks::gui::history::SearchWords m_wordForms;
    std::shared_ptr<ContextBooks> m_books;
    QPointer<ks::addressbook::AddressBookManager> m_boundManager;
};

} // namespace Models
