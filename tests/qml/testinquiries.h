#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QTemporaryDir>

namespace apptest {
class FakeLogin;
}

namespace ks::chat {
class ISession;
namespace test {
class Controller;
}
} // namespace ks::chat

namespace ks::gui::history {
class TreatmentWidgetManager;
}

namespace Models {
class KCCListSortFilterProxyModel;
}

/// Customer inquiries on the simulated chat service for the inquiries tab's tests: bob is the
/// operator signed in with his inquiries' controller, alice writes as the customers. The
/// tests add the inquiries, then bind the tab's own list to them.
class TestInquiries : public QObject
{
    Q_OBJECT

public:
    TestInquiries();
    ~TestInquiries() override;

    /// A service with no inquiries and bob signed out.
    Q_INVOKABLE void reset();
    /// Signs bob out.
    void close();
    /// An inquiry through the messenger `source` ("tg", "wa" ...), incoming or bob's own.
    Q_INVOKABLE void addInquiry(
        const QString &account, const QString &topic, const QString &source, bool mine);
    /// The customer writes in the inquiry.
    Q_INVOKABLE void write(const QString &account, const QString &text);
    /// Signs bob in; true once he has `inquiries` conversations.
    Q_INVOKABLE bool signIn(int inquiries);
    /// Binds an inquiries list (a tab's own) to bob's inquiries; false without a list.
    Q_INVOKABLE bool bind(Models::KCCListSortFilterProxyModel *list);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ks::chat::test::Controller> m_service;
    std::unique_ptr<apptest::FakeLogin> m_login;
    std::unique_ptr<ks::gui::history::TreatmentWidgetManager> m_manager;
};
