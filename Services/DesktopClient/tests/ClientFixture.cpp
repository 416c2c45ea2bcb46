/*
 * Sets up the client's application object with a recording session and accounts held in memory,
 * and carries a test through the login. The constructor registers the session factory before it
 * first touches the application object, then installs the accounts. `logIn` drives the client,
 * which gets its login data from `runLogInDialog`.
 */
#include "ClientFixture.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Application/AppBase.h"

#include <QDialog>
#include <QTimer>

std::optional<LoginData> MemoryAccounts::runLogInDialog(const std::function<void(QWidget& dialog)>& shown)
{
    ++loginDialogs;
    QDialog dialog;
    shown(dialog);
    // The timer fires only once `exec` runs its event loop, so `shown` has already seen the dialog
    // and nobody has to click.
    QTimer::singleShot(0, &dialog, cancelLogin ? &QDialog::reject : &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    LoginData login;
    login.hubSessionService = hubSessionService;
    login.userName = "alice";
    login.sessionUser = "alice_session";
    login.sessionPassword = "session-secret";
    login.encryptedUserPassword = "encrypted-secret";
    login.authorizationUrl = authorizationUrl;
    return login;
}

QWidget* MemoryAccounts::createStartPage(tt::Page&, const LoginData&, const StartPageCommands&)
{
    startPage = new QLabel("Projects of alice");
    startPage->setAlignment(Qt::AlignCenter);
    return startPage;
}

RecordingSession* RecordingSession::current = nullptr;

ClientTest::ClientTest()
{
    SessionInterface::setFactory([](AppBase&) -> std::unique_ptr<SessionInterface> {
        auto session = std::make_unique<RecordingSession>();
        RecordingSession::current = session.get();
        return session;
    });
    AppBase::instance();
    bv::LogDispatcher::instance().setServiceName("UI");
    auto accounts = std::make_unique<MemoryAccounts>();
    // The pointer is taken before the move, which leaves `accounts` empty.
    m_accounts = accounts.get();
    AccountsInterface::install(std::move(accounts));
    // The fixture is built anew for each test, but the view components are set up once per
    // process.
    static bool viewsReady = false;
    if (!viewsReady) {
        bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());
        bv::GlobalWidgetViewManager::instance().initialize();
        viewsReady = true;
    }
}

// As at the end of the program, what the scripts were given ends with the script engine, before Qt.
ClientTest::~ClientTest()
{
    AppBase::instance().endScripts();
}

void ClientTest::logIn()
{
    AppBase& client = AppBase::instance();
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(client.initialize());
    ASSERT_TRUE(client.logIn());
    ASSERT_NE(client.mainWindow(), nullptr);
}
