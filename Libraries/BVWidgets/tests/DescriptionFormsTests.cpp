/*
 * Pins the JSON text of selections, style values and whole styles, together with the messages
 * logged when an empty object is read. Each case passes both to expectDescriptionForm(), so a
 * renamed member, a changed order or a reworded report shows up here.
 */
#include "BVWidgets/Base/SelectionInformation.h"
#include "BVWidgets/Style/ColorStyle.h"
#include "BVWidgets/Style/ColorStyleValue.h"
#include "Support/Logging/DescriptionForms.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, SelectionsAndStylesAreWrittenAndReadBackAsBefore)
{
    // The first two numbers need more than 32 bits, and the smallest comes last, so neither
    // shortening nor sorting the list would go unnoticed.
    test::expectDescriptionForm<SelectionInformation>(R"({"UIDs":[5000000001,5000000002,3]})",
                                                      {"bv::json::getUInt64List: JSON object member \"UIDs\" missing"});

    constexpr const char* value =
        R"({"Name":"Widget Background","Painter":{"P2Type":"BV_P2DFill","Color":{"r":11,"g":12,"b":13,"a":14}}})";
    // One gap leads to further reports: the missing name is read as empty text, which is no known
    // entry, and the missing painter as an object without a type, from which no painter can be
    // made.
    test::expectDescriptionForm<ColorStyleValue>(value,
                                                 {"bv::json::getString: JSON object member \"Name\" missing",
                                                  "bv::stringToColorStyleValueEntry: Unknown ColorStyleValueEntry \"\"",
                                                  "bv::json::getObject: JSON object member \"Painter\" missing",
                                                  "bv::json::getString: JSON object member \"P2Type\" missing",
                                                  "bv::ColorStyleValue::setFromJsonObject: Failed to create painter"});
    // A value without a painter leaves it out.
    ColorStyleValue unpainted;
    unpainted.setEntryKey(ColorStyleValueEntry::WidgetBackground);
    unpainted.setPainter(std::unique_ptr<Painter2D>());
    EXPECT_EQ(unpainted.toJson(), R"({"Name":"Widget Background"})");

    // Each list holds two entries with different contents, so a swap or a lost entry changes the
    // text. Reading goes on after a missing member, hence six reports in the order of the members.
    test::expectDescriptionForm<ColorStyle>(
        R"({"Name":"text1","Sheet":"text2","Values":[)" + std::string(value) +
            R"(,{"Name":"Widget Alternate Background","Painter":{"P2Type":"BV_P2DFill","Color":{"r":21,"g":22,)"
            R"("b":23,"a":24}}}],"Files":[{"Name":"Transparent Icon","Path":"text3"},{"Name":"Arrow Up Icon",)"
            R"("Path":"text4"}],"Int":[{"Name":"Splitter Handle Width","Value":105},{"Name":"Splitter Border Radius",)"
            R"("Value":106}],"Double":[{"Name":"Border Width","Value":1.25},{"Name":"Border Radius Big",)"
            R"("Value":2.5}]})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Sheet\" missing",
         "bv::json::getArray: JSON object member \"Values\" missing",
         "bv::json::getArray: JSON object member \"Files\" missing",
         "bv::json::getArray: JSON object member \"Int\" missing",
         "bv::json::getArray: JSON object member \"Double\" missing"});
}
