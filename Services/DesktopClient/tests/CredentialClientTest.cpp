#include "DesktopClient/Accounts/CredentialClient.h"

#include <gtest/gtest.h>

TEST(CredentialClient, ARefusalIsToldByTheServicesOwnReasonOnce)
{
    // The forms in which the credential service answers, as it writes them.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"error":1,"description":"A group already exists with this name."})",
         "A group already exists with this name."},
        {R"({"Status":"Failed","What":"ERROR: The project is locked.\n"})", "The project is locked."},
        {"ERROR: Unknown action", "Unknown action"},
        // Refusals without a reason, and replies that refuse nothing.
        {R"({"error":1})", ""},
        {R"({"successful":false})", ""},
        {R"({"successful":true})", ""},
        {R"({"Status":"Ok","What":"{\"Token\":\"ab\"}"})", ""},
        {"", ""},
        {"12", ""},
    };
    for (const auto& [reply, reason] : cases) {
        EXPECT_EQ(readRefusal(reply), reason) << reply;
        EXPECT_EQ(describeRefusal("The group was not created.", reply),
                  *reason ? std::string("The group was not created.\n\n") + reason : "The group was not created.")
            << reply;
    }
}
