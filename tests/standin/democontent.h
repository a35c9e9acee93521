#pragma once

#include <QtCore/QJsonArray>

namespace ks::chat::test {
class Controller;
}

namespace standin {

/// The demo accounts of a fresh stand-in: [{sipId, password, account, name}].
QJsonArray DemoAccounts();
/// Fills a fresh chat service: the demo users, a team chat with a greeting, a little call
/// history.
void AddDemoContent(ks::chat::test::Controller &service);

} // namespace standin
