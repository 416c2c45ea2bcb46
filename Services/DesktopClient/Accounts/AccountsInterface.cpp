#include "DesktopClient/Accounts/AccountsInterface.h"

namespace {

std::unique_ptr<AccountsInterface>& installed()
{
    static std::unique_ptr<AccountsInterface> accounts;
    return accounts;
}

} // namespace

AccountsInterface* AccountsInterface::instance()
{
    return installed().get();
}

void AccountsInterface::install(std::unique_ptr<AccountsInterface> accounts)
{
    installed() = std::move(accounts);
}
