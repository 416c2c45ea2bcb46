#pragma once

#include "DesktopClient/Accounts/LoginData.h"

class QWidget;
class WelcomeWidget;

/// The project command of the start page that needs no open session: deleting the selected projects. The
/// application object runs it through its own slot where it has one; this is the accounts part's own form, with the
/// login of the application object.
namespace StartPageCommands {

void deleteProjects(WelcomeWidget& page, const LoginData& login, QWidget* parent);

} // namespace StartPageCommands
