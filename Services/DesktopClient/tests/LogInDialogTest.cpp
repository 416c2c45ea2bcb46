/*
 * Exercises the login dialog, its service editor and the saved password against values kept with
 * QSettings. Tests that need stored state write it first, through storeSessionServices or
 * SavedPassword::write, and build the dialog afterwards, because its service list is expected to
 * be ready once it is constructed. Where fields are searched by visibility, the dialog has to be
 * shown before the search. Refused logins and registrations are recognised by isWorkerRunning
 * staying false, so those tests need no service that answers.
 */
#include "AccountsFixture.h"

#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Accounts/LogInHSSEditDialog.h"
#include "DesktopClient/Accounts/SavedPassword.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "Support/Logging/LogCapture.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <array>
#include <filesystem>

namespace {

// The selected value is the Name of an entry, such as Office, although its key ends in URL. The
// final sync writes both values out at once, so a dialog built next finds them.
void storeSessionServices(const char* json, const char* selected = "")
{
    QSettings settings("Bravine", "DesktopClient");
    settings.setValue("SessionServiceJSON", QByteArray(json));
    settings.setValue("SessionServiceURL", QString(selected));
    settings.sync();
}

// Needs a dialog that is already shown: isVisible is false for children of a hidden window, and
// the result would then be null. The echo mode tells a password field from the name field, and the
// first match wins.
QLineEdit* passwordField(LogInDialog& dialog)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->echoMode() == QLineEdit::Password && edit->isVisible())
            return edit;
    return nullptr;
}

} // namespace

// Names are compared with their case, so only the lower-case localhost passes. A dotted address
// needs four numbers from 0 to 255, which refuses both 256 and -1, while one trailing dot is
// tolerated.
TEST(HubSessionServiceList, AcceptsLocalhostAndDottedAddressesOnly)
{
    const std::pair<const char*, bool> urls[] = {
        {"localhost", true}, {"LOCALHOST", false}, {"myhost", false},       {"1.2.3.4", true},
        {"1.2.3", false},    {"1.2.3.256", false}, {"10.0.0.1.", true},     {"10.-1.0.1", false},
        {"", false},         {"a.b.c.d", false},   {"192.168.10.20", true},
    };
    for (const auto& [url, valid] : urls)
        EXPECT_EQ(isHubSessionServiceUrlValid(url), valid) << url;

    // Both ends of the range 0 to 65535 are valid. Blanks around the number are ignored, but a
    // letter behind it, as in 80a, makes the whole text invalid.
    const std::pair<const char*, bool> ports[] = {{"0", true},    {"65535", true}, {"65536", false}, {"-1", false},
                                                  {"80a", false}, {"", false},     {" 8091 ", true}};
    for (const auto& [port, valid] : ports)
        EXPECT_EQ(isHubSessionServicePortValid(port), valid) << port;
}

TEST(HubSessionServiceList, DisplayTextMarksSingleSignOn)
{
    LogInHSSEntry entry("Local", "127.0.0.1", "8091");
    EXPECT_EQ(hubSessionServiceDisplayText(entry), "Local (127.0.0.1:8091)");
    // The mark goes inside the parentheses, behind the port, and appears only once the login type
    // is changed.
    entry.setLoginType(bv::LoginType::SingleSignOn);
    EXPECT_EQ(hubSessionServiceDisplayText(entry), "Local (127.0.0.1:8091 (SSO))");
}

TEST_F(AccountsTest, EditorKeepsOneRowAndNamesTheFirstInvalidEntryAfterRenumbering)
{
    // An editor without entries still offers one row to fill in, and deleting the only row leaves
    // one row again.
    LogInHSSEditDialog empty({});
    ASSERT_EQ(empty.getRowCount(), 1);
    empty.slotDeleteEntry(0);
    EXPECT_EQ(empty.getRowCount(), 1);

    // Saving a list that nobody changed gives Cancel and asks for no correction, even though the
    // address of its entry would not pass the check.
    LogInHSSEditDialog untouched({LogInHSSEntry("Bad", "myhost", "1")});
    untouched.slotSave();
    EXPECT_EQ(untouched.dialogResult(), bv::Dialog::Cancel);

    // Deleting index 1 removes B and moves C up to index 1. The message counts from one, so C is
    // named as entry #2 and not by its former place, #3.
    LogInHSSEditDialog editor({LogInHSSEntry("A", "127.0.0.1", "1"), LogInHSSEntry("B", "127.0.0.2", "2"),
                               LogInHSSEntry("C", "nohost", "3"), LogInHSSEntry("D", "127.0.0.4", "4")});
    editor.slotDeleteEntry(1);
    ASSERT_EQ(editor.getRowCount(), 3);
    EXPECT_EQ(editor.getRowEntry(1).toEntry().getName(), "C");
    QString warning;
    // The handler has to be in place before slotSave, which opens the message box. The cast relies
    // on that box being a QMessageBox.
    whenModal([&warning](QWidget& box) { warning = static_cast<QMessageBox&>(box).text(); });
    editor.slotSave();
    EXPECT_EQ(warning, "Invalid input at entry #2.Please adjust or remove the entry before saving.");
    EXPECT_EQ(editor.getEntries().size(), 2u);
}

TEST_F(AccountsTest, ANewUserWithoutStoredServicesGetsAnEmptySelectorAndNoError)
{
    // Capturing starts before the dialog is built, so messages from its constructor are caught
    // too.
    const bv::test::LogCapture log;
    const LogInDialog dialog;
    EXPECT_TRUE(dialog.getSessionServices().empty());
    // GoogleTest evaluates the streamed part only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.getTexts().empty()) << log.getTexts().front();
}

TEST_F(AccountsTest, StoredListSkipsDamagedEntriesAndSelectsTheRememberedOne)
{
    // Two of the five elements are dropped: the number 7 is no object, and the third has no Name.
    // Three entries remain, in their stored order.
    storeSessionServices(R"([{"Name":"Local","IP":"127.0.0.1","Port":"8091"}, 7, {"IP":"1.2.3.4","Port":"1"},
                             {"Name":"Office","IP":"10.0.0.2","Port":"8091","ConType":"Single Sign-on"},
                             {"Name":"Other","IP":"10.0.0.3","Port":"8091"}])",
                         "Office");
    LogInDialog dialog;
    ASSERT_EQ(dialog.getSessionServices().size(), 3u);
    // An entry without ConType falls back to user name and password.
    EXPECT_EQ(dialog.getSessionServices()[0].getLoginType(), bv::LoginType::UsernamePassword);
    const std::optional<LogInHSSEntry> current = dialog.findCurrentHssEntry();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->getName(), "Office");
    EXPECT_TRUE(dialog.isSingleSignOnMode());
    // The remembered entry uses single sign-on, so the dialog must already offer the matching
    // button without any click by the user.
    const QList<bv::PushButton*> buttons = dialog.findChildren<bv::PushButton*>();
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                            [](bv::PushButton* button) { return button->text() == "Login with Systems Account"; }));
}

TEST_F(AccountsTest, SavedPasswordStaysInAnOwnerOnlyFileAndTheFirstKeyReplacesIt)
{
    storeSessionServices(R"([{"Name":"Local","IP":"127.0.0.1","Port":"8091"}])", "Local");
    {
        // The inner scope ends this QSettings object, which writes the old key out before the
        // dialog is built.
        QSettings settings("Bravine", "DesktopClient");
        settings.setValue("LastPassword", "scrambled-by-an-older-client");
    }
    // The first member is address and port of the stored service, joined by a colon, which ties
    // the password to that service.
    ASSERT_TRUE(SavedPassword::write({"127.0.0.1:8091", "scrambled-secret"}));
    // Masking with perms::all drops bits that are not permissions of owner, group or others; what
    // remains must be exactly read and write for the owner.
    EXPECT_EQ(std::filesystem::status(SavedPassword::filePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    LogInDialog dialog;
    show(dialog);
    QLineEdit* password = passwordField(dialog);
    ASSERT_NE(password, nullptr);
    // The field shows six stars whatever the saved text is, so neither the text nor its length is
    // visible.
    EXPECT_EQ(password->text(), "******");
    // With the cursor at the end, a plain insertion would give the stars followed by x. The
    // expected text is x alone, so the first typed character must clear the stars.
    QTest::keyClick(password, Qt::Key_End);
    QTest::keyClick(password, Qt::Key_X);
    EXPECT_EQ(password->text(), "x");

    QSettings settings("Bravine", "DesktopClient");
    settings.sync();
    EXPECT_FALSE(settings.contains("LastPassword"));
    // The raw file is searched because a value could survive under another key. The old and the
    // new password text share the searched word, so one check covers both.
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("scrambled"));
}

TEST_F(AccountsTest, RegistrationRefusesShortPasswordsBeforeAnyRequest)
{
    storeSessionServices(R"([{"Name":"Local","IP":"127.0.0.1","Port":"1"}])", "Local");
    LogInDialog dialog;
    show(dialog);
    // Registration mode brings up the confirmation field, so the visible fields are collected only
    // after this switch.
    dialog.slotToggleLogInAndRegisterMode();
    ASSERT_TRUE(dialog.isRegistrationMode());
    std::vector<QLineEdit*> fields;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->isVisible())
            fields.push_back(edit);
    ASSERT_EQ(fields.size(), 3u); // name, password, confirmation
    // Password and confirmation agree and a name is given, which leaves the length of three
    // characters as the reason to refuse.
    fields[0]->setText("ada");
    fields[1]->setText("abc");
    fields[2]->setText("abc");
    dialog.slotRegister();
    EXPECT_FALSE(dialog.isWorkerRunning());

    // Nor does a missing name, a missing password or a confirmation that differs.
    const std::array<const char*, 3> refused[] = {{"", "abcd", "abcd"}, {"ada", "", ""}, {"ada", "abcd", "abce"}};
    for (const auto& texts : refused) {
        for (size_t field = 0; field < texts.size(); ++field)
            fields[field]->setText(texts[field]);
        dialog.slotRegister();
        EXPECT_FALSE(dialog.isWorkerRunning()) << texts[0] << " " << texts[1] << " " << texts[2];
    }
}

TEST_F(AccountsTest, AStartLinkToAnUnknownServiceNeedsTheUsersConsent)
{
    storeSessionServices(R"([{"Name":"Local","IP":"127.0.0.1","Port":"8091"}])", "Local");
    ASSERT_TRUE(SavedPassword::write({"127.0.0.1:8091", "scrambled-secret"}));
    LogInDialog dialog;
    StartArgumentParser arguments;
    // The value of hss.auth contains a slash and is therefore percent-encoded before it joins the
    // link.
    ASSERT_TRUE(arguments.parseUrl("bravine://run?autologin=1&hss.url=203.0.113.9&hss.port=8091&hss.auth=" +
                                   QUrl::toPercentEncoding("Username/Password")));
    ASSERT_TRUE(arguments.getAutoLogin());

    QString question;
    // Declining the question must leave the linked service unused, so the handler clicks No and
    // keeps the text for the check below.
    whenModal([&question](QWidget& box) {
        question = static_cast<QMessageBox&>(box).text();
        static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
    });
    dialog.applyStartArguments(arguments);
    EXPECT_TRUE(question.contains("203.0.113.9:8091"));
    EXPECT_FALSE(dialog.isHssEnforced());
    // A login that was only queued would start here, so the worker is checked after the events
    // have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isWorkerRunning());
}

TEST_F(AccountsTest, TheLocalBackEndIsOfferedOnceAndChosenWithoutAStoredChoice)
{
    setenv("BRAVINE_LOCAL_HUB", "127.0.0.1:8091", 1);
    {
        // Nothing is stored yet, so the service from the environment is the only entry and becomes
        // the current one.
        LogInDialog fresh;
        ASSERT_EQ(fresh.getSessionServices().size(), 1u);
        EXPECT_EQ(fresh.findCurrentHssEntry()->getName(), "Local");
    }
    // Mine has the same address and port as the service from the environment, so the list stays at
    // two entries instead of growing to three, and the stored choice of Office wins.
    storeSessionServices(
        R"([{"Name":"Mine","IP":"127.0.0.1","Port":"8091"},{"Name":"Office","IP":"10.0.0.2","Port":"1"}])", "Office");
    LogInDialog stored;
    EXPECT_EQ(stored.getSessionServices().size(), 2u);
    EXPECT_EQ(stored.findCurrentHssEntry()->getName(), "Office");
    // The environment belongs to the whole process; later tests would otherwise see the extra
    // service.
    unsetenv("BRAVINE_LOCAL_HUB");
}
