#include "HubSessionService/Records/Session.h"
#include "HubSessionService/Records/SiteSessionService.h"
#include "Support/Logging/DescriptionForms.h"

#include <regex>

namespace bv::hubSession {

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, SessionsAndSitesAreWrittenAndReadBackAsBefore)
{
    test::expectDescriptionForm<Session>(R"({"Session.ID":"text1","Session.User":"text2","State":["SssConfirmed"]})",
                                         {"bv::json::getString: JSON object member \"Session.ID\" missing",
                                          "bv::json::getString: JSON object member \"Session.User\" missing",
                                          "bv::json::getStringList: JSON object member \"State\" missing"});
    test::expectDescriptionForm<Session>(R"({"Session.ID":"text1","Session.User":"text2","State":[]})",
                                         {"bv::json::getString: JSON object member \"Session.ID\" missing",
                                          "bv::json::getString: JSON object member \"Session.User\" missing",
                                          "bv::json::getStringList: JSON object member \"State\" missing"});

    // The site's sessions without those that wait, whose placing times are this machine's own.
    test::expectDescriptionForm<SiteSessionService>(
        R"({"Service.ID":40001,"Service.URL":"text2","Sessions":[{"Session.ID":"text3","Session.User":"text4","State":["SssConfirmed"]},)"
        R"({"Session.ID":"text5","Session.User":"text6","State":[]}],"IniList":[]})",
        {"bv::json::getString: JSON object member \"Service.URL\" missing",
         "bv::json::getObjectList: JSON object member \"Sessions\" missing",
         "bv::json::getObjectList: JSON object member \"IniList\" missing"});
}

// A flag that the hub does not know is reported by the session's reader and dropped.
TEST(DescriptionForms, SessionReportsUnknownStateFlags)
{
    test::LogCapture log;
    JsonDocument document;
    ASSERT_TRUE(document.fromJson(R"({"Session.ID":"text1","Session.User":"text2","State":["Other","SssConfirmed"]})"));
    Session session;
    session.setFromJsonObject(document.getConstObject());
    EXPECT_EQ(session.toJson(), R"({"Session.ID":"text1","Session.User":"text2","State":["SssConfirmed"]})");
    EXPECT_THAT(test::takeReports(log),
                testing::ElementsAre("bv::hubSession::Session::setFromJsonObject: Unknown state flag \"Other\""));
}

// Waiting sessions are written with the time at which they were placed, and read as placed now.
TEST(DescriptionForms, SiteWritesTheTimesOfItsWaitingSessions)
{
    JsonDocument document;
    ASSERT_TRUE(document.fromJson(
        R"({"Service.ID":7,"Service.URL":"u","Sessions":[],"IniList":[{"T":12,"S":{"Session.ID":"text1",)"
        R"("Session.User":"text2","State":[]}},{"T":34,"S":{"Session.ID":"text3","Session.User":"text4",)"
        R"("State":["SssConfirmed"]}}]})"));
    SiteSessionService site;
    site.setFromJsonObject(document.getConstObject());
    const std::string written = site.toJson();
    EXPECT_TRUE(std::regex_match(
        written, std::regex(R"(\{"Service.ID":7,"Service.URL":"u","Sessions":\[\],"IniList":\[\{"T":-?[0-9]+,)"
                            R"("S":\{"Session.ID":"text1","Session.User":"text2","State":\[\]\}\},)"
                            R"(\{"T":-?[0-9]+,"S":\{"Session.ID":"text3","Session.User":"text4",)"
                            R"("State":\["SssConfirmed"\]\}\}\]\})")))
        << written;
    EXPECT_EQ(written.find(R"("T":12,)"), std::string::npos) << written;
}

} // namespace bv::hubSession
