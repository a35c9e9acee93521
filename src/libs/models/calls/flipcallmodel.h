#pragma once

#include <QtCore/QPointer>

#include <functional>

#include "kschat/cardrecords.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace ks::phone {
class IPhone;
}

namespace Models {

/// Where the current call can move to: the user's other devices (SIP IDs) and own phone
/// numbers, for the flip dialog; starts the flip and tells its outcome.
class FlipCallModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Role {
        NumberRole = Qt::UserRole,
        DescriptionRole,
        SectionRole,
        IdentifierRole,
    };

    /// What the model reads and drives; every member may be empty.
    struct Sources
    {
        /// Its transfer outcomes are the flip's.
        QPointer<ks::phone::IPhone> phone;
        /// The lines of the user's own card; empty without a chat session.
        std::function<QList<ks::chat::LineInfo>()> ownLines;
        /// The account the client signed in with.
        std::function<QString()> currentAccount;
        /// Moves the current call to the number or SIP ID.
        std::function<void(const QString &target)> flip;
        std::function<void(const QString &title, const QString &text)> showInfo;
        std::function<void(const QString &title, const QString &text)> showError;
    };

    explicit FlipCallModel(QObject *parent = nullptr);
    FlipCallModel(Sources sources, QObject *parent = nullptr);

    /// Takes the client's parts; once only.
    void attach(Sources sources);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void update();
    Q_INVOKABLE void flipCall(const QString &number);

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void onTransferCallSuccess();
    void onTransferCallFailed();

protected:
    void clear() override;

private:
    struct Target
    {
        QString value;
        bool isSipId = false;
        bool isCurrentSipId = false;
    };

    Sources m_sources;
    bool m_attached = false;
    QList<Target> m_targets;
    QString m_lastFlipTarget;
};

} // namespace Models
