#include "DesktopClient/Accounts/TokenGenerationDialog.h"
#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLabel>

using TokenGenerationDialogTest = bv::test::WidgetTest;

TEST_F(TokenGenerationDialogTest, ATokenThatIsNotMadeIsSaidNotToBe)
{
    // The refusals of a service that answers are in AccountsBackEndTest; these two are the client's own.
    const bv::ScratchFolder keys("tokens");
    bv::GlobalCryptoKeyStore::setKeyStore(std::make_unique<bv::CryptoKeyStoreFileSystem>(keys.getPath(), true));
    LoginData complete;
    complete.hubSessionService = LogInHSSEntry("hub", "127.0.0.1", "1");
    complete.databaseUrl = "127.0.0.1:1";
    // Nothing listens on port 1 of the loopback, so the connection is refused at once.
    complete.authorizationUrl = "127.0.0.1:1";
    complete.userName = "ada";
    complete.sessionUser = "session";
    complete.sessionPassword = "session password";
    complete.encryptedUserPassword = "scrambled";
    const std::pair<LoginData, const char*> cases[] = {
        {LoginData(), "No token was made. You are not logged in, so the authorization service cannot be asked."},
        {complete, "No token was made. The authorization service at 127.0.0.1:1 could not be reached."},
    };
    for (const auto& [login, said] : cases) {
        bv::TokenGenerationDialog tokens(login);
        show(tokens);
        tokens.getGenerateButton().click();
        ASSERT_TRUE(waitUntil([&tokens] { return !tokens.isRunning(); }));
        EXPECT_EQ(tokens.getToken().text(), "");
        // Where the expiry of a token would be, so that the preview of the lifetime is not taken for one.
        EXPECT_EQ(tokens.getExpiry().text().toStdString(), said);
        // Whole, on as many lines as it needs.
        QCoreApplication::processEvents();
        EXPECT_GE(tokens.getExpiry().height(), tokens.getExpiry().heightForWidth(tokens.getExpiry().width()));
        EXPECT_TRUE(tokens.getPreview().text().startsWith("Expires on the "));
        EXPECT_TRUE(tokens.getGenerateButton().isEnabled());
    }
}
