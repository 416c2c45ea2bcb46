#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/LogMessage.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace bv::test {

/// The reports of a capture as "function: text", so that a test sees which getter, of which width, complained.
inline std::vector<std::string> takeReports(LogCapture& log)
{
    std::vector<std::string> reports;
    for (const LogMessage& message : log.getMessages())
        reports.push_back(message.getFunctionName() + ": " + message.getText());
    log.takeTexts();
    return reports;
}

/// Pins the JSON form of a description with every member set:
/// - a record that reads `members` (every member distinct and not its default) writes exactly `written`, and reads
///   it without a report;
/// - another record that reads `written` writes it again, and equals the first where records compare;
/// - reading an empty object gives exactly the reports `missing`, in their order (and last the text of an exception
///   that ends the reading, if one does).
template <typename Record>
void expectDescriptionForm(std::string_view members, std::string_view written, const std::vector<std::string>& missing)
{
    SCOPED_TRACE(std::string(written));
    LogCapture log;
    const auto read = [](std::string_view text) {
        JsonDocument document;
        EXPECT_TRUE(document.fromJson(text)) << text;
        Record record;
        record.setFromJsonObject(document.getConstObject());
        return record;
    };

    // What reading an empty object reports, and the exception that ends it, if any.
    const auto readEmpty = [&] {
        std::string thrown;
        try {
            read("{}");
        } catch (const std::exception& exception) {
            thrown = std::string("throws: ") + exception.what();
        }
        std::vector<std::string> reports = takeReports(log);
        if (!thrown.empty())
            reports.push_back(thrown);
        return reports;
    };

    const Record record = read(members);
    EXPECT_EQ(record.toJson(), written);
    const Record again = read(written);
    EXPECT_EQ(again.toJson(), written);
    if constexpr (requires { record == again; }) {
        EXPECT_TRUE(record == again);
    }
    EXPECT_THAT(takeReports(log), testing::IsEmpty());

    EXPECT_THAT(readEmpty(), testing::ElementsAreArray(missing));
}

/// The same, for a description that writes just what it has read.
template <typename Record>
void expectDescriptionForm(std::string_view written, const std::vector<std::string>& missing)
{
    expectDescriptionForm<Record>(written, written, missing);
}

/// For members that cannot all differ from each other, such as Booleans: a record that reads another setting of them
/// writes exactly that, without a report.
template <typename Record>
void expectDescriptionWritesBack(std::string_view written)
{
    SCOPED_TRACE(std::string(written));
    LogCapture log;
    JsonDocument document;
    ASSERT_TRUE(document.fromJson(written)) << written;
    Record record;
    record.setFromJsonObject(document.getConstObject());
    EXPECT_EQ(record.toJson(), written);
    EXPECT_THAT(takeReports(log), testing::IsEmpty());
}

} // namespace bv::test
