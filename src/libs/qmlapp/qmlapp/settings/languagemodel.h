#pragma once

#include <QtCore/QList>
#include <QtCore/QLocale>

#include "models/base/abstractdatamodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// The interface languages the program has translations for, and the chosen one. A choice
/// is stored at once and takes effect at the next start.
class LanguageModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool isRusCurrentLang READ isRusCurrentLang NOTIFY currentIndexChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole, ///< the language's own name
        LocaleRole, ///< its QLocale
        IsRusRole, ///< the row is Russian of Russia
    };

    explicit LanguageModel(QObject *parent = nullptr);
    explicit LanguageModel(const ClientContext *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The row of the stored language (the system's when none is), else 0.
    int currentIndex() const;
    /// Stores the row's language; every call, in range or not, tells the user it waits for a
    /// restart.
    void setCurrentIndex(int index);
    bool isRusCurrentLang() const;

    /// Rebuilds the rows and stores the language they resolve to.
    Q_INVOKABLE void populate();

signals:
    void currentIndexChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;
    void clear() override;

private:
    bool isRus(int row) const;
    bool store(int index);

    HeldContext m_context;
    QList<QLocale> m_locales;
};

} // namespace QmlApp
