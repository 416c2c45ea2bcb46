/*
 * Builds the process-wide state a session test runs on, then drives the client through its login.
 * The session factory and the exit hook go in before the constructor asks for the application
 * object, and logIn and component both work on that same shared instance.
 */
#include "SessionFixture.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ClientSession.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

SessionClientTest::SessionClientTest(bool memoryAccounts)
{
    SessionInterface::setFactory(&ClientSession::create);
    ExternalServicesComponent::setExitFunction([this](int code) { m_exitCodes.push_back(code); });
    AppBase::instance();
    bv::LogDispatcher::instance().setServiceName("UI");
    if (memoryAccounts) {
        // The raw pointer is taken before the move, which may leave the local empty; m_accounts
        // never owns the object.
        auto accounts = std::make_unique<MemoryAccounts>();
        m_accounts = accounts.get();
        AccountsInterface::install(std::move(accounts));
    }
    static bool viewsReady = false;
    // The flag is static, so the views are set up once per process, however many fixtures are
    // built.
    if (!viewsReady) {
        bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());
        bv::GlobalWidgetViewManager::instance().initialize();
        viewsReady = true;
    }
}

void SessionClientTest::logIn()
{
    AppBase& client = AppBase::instance();
    ASSERT_TRUE(client.initialize());
    ASSERT_TRUE(client.logIn());
    ASSERT_NE(client.mainWindow(), nullptr);
}

ExternalServicesComponent& SessionClientTest::component() const
{
    return static_cast<ClientSession*>(AppBase::instance().getSession())->getComponent();
}
