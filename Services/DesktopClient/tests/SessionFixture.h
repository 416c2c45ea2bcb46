#pragma once

#include "ClientFixture.h"

class ExternalServicesComponent;

/// The client's application object with the real session part, as its program starts it.
class SessionClientTest : public bv::test::WidgetTest {
protected:
    /// With `memoryAccounts` the login succeeds at once as "alice"; otherwise the caller installs the accounts.
    explicit SessionClientTest(bool memoryAccounts = true);

    /// Logs in; the main window is then up.
    void logIn();
    ExternalServicesComponent& component() const;

    MemoryAccounts* m_accounts = nullptr;
    std::vector<int> m_exitCodes;
};
