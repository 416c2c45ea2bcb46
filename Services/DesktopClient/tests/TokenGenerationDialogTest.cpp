#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "DesktopClient/Accounts/TokenGenerationDialog.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLabel>

using TokenGenerationDialogTest = bv::test::WidgetTest;

TEST_F(TokenGenerationDialogTest, ATokenThatIsNotMadeIsSaidNotToBe)
{
    // Without a reachable authorisation service the request fails, as it does when the service refuses it (an account
    // holds at most 16 valid tokens). The dialog must not go on showing the expiry of a token that it never made.
    const bv::ScratchFolder keys("tokens");
    bv::GlobalCryptoKeyStore::setKeyStore(std::make_unique<bv::CryptoKeyStoreFileSystem>(keys.getPath(), true));
    const LoginData nobody;
    bv::TokenGenerationDialog tokens(nobody);
    tokens.getGenerateButton().click();
    ASSERT_TRUE(waitUntil([&tokens] { return !tokens.isRunning(); }));
    EXPECT_EQ(tokens.getToken().text(), "");
    const QString shown = tokens.getPreview().text() + " | " + tokens.getExpiry().text();
    const bool saysNothing =
        tokens.getExpiry().text().trimmed().isEmpty() && tokens.getPreview().text().startsWith("Expires on the ");
    EXPECT_FALSE(saysNothing) << shown.toStdString();
}
