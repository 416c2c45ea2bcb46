#pragma once

#include "DesktopClient/Accounts/LoginData.h"

class QWidget;
class WelcomeWidget;

/// The project commands of the start page that need no open session: deleting the selected projects, and their
/// access. The application object runs them through its own slots where it has them;
/// these are the accounts part's own forms, with the login of the application object.
namespace StartPageCommands {

void deleteProjects(WelcomeWidget& page, const LoginData& login, QWidget* parent);
void manageAccess(WelcomeWidget& page, const LoginData& login, QWidget* parent);

} // namespace StartPageCommands
