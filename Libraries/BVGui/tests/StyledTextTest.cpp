/*
 * Checks how streamed style changes and text become styled entries, how such text is stored as
 * JSON, and how the syntax rules colour Python source. The builder joins neighbouring pieces of
 * equal style and starts a new entry when the style really differs. For the rules, highlightPython
 * applies the patterns in turn and paints one letter per character, so a later rule overrides an
 * earlier one and the result lines up with the source.
 */
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVGui/Text/DefaultSyntaxHighlighterRules.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <regex>

namespace bv {

namespace {

using testing::ElementsAre;

TEST(StyledTextBuilder, StyleChangesWithoutTextBetweenThemCollapse)
{
    StyledTextBuilder text;
    text << StyledText::BoldOn << StyledText::BoldOff;
    EXPECT_TRUE(text.isEmpty());
    text << "Result" << StyledText::Default << ": " << StyledText::Error << StyledText::BoldOn << "failed"
         << StyledText::ClearStyle;

    StyledTextStyle alarm;
    alarm.setColorReference(StyledText::Error);
    alarm.setBold(true);
    std::vector<std::pair<std::string, StyledTextStyle>> runs;
    for (const StyledTextEntry& entry : text.getEntries())
        runs.emplace_back(entry.getText(), entry.getStyle());
    // Default changes nothing between the first two pieces, so they share an entry. ClearStyle
    // leaves an entry with empty text at the end. The extra parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(runs, (decltype(runs){{"Result: ", {}}, {"failed", alarm}, {"", {}}}));
    EXPECT_FALSE(text.isEmpty());
}

TEST(StyledTextBuilder, TravelsInsideAProjectTemplate)
{
    ProjectTemplateInformation information;
    information.setName("Antenna");
    information.setProjectType("3D");
    information.setBriefDescription("Patch");
    information.setIsDefault(true);
    // The style changes have no text between them and end in a single entry. The time token also
    // sets the EvaluateSubstitutionTokens flag.
    information.setDescription(StyledTextBuilder()
                               << StyledText::Comment << StyledText::ItalicOn << StyledText::LineTroughOn
                               << StyledText::SizeHeader2 << StyledText::TIME_HHMMSS);
    // The json delimiter is needed because the token's text has a closing bracket followed by a
    // quote, which would end a plain raw string.
    test::expectJsonForm(
        information, R"({"Name":"Antenna","Type":"3D","Brief":"Patch","Description":{"Entries":[{"Style":{"ColorRef":)"
                     R"("Comment","Bold":false,"Italic":true,"Underline":false,"LineTrough":true,"Size":"Header2"},)"
                     R"json("Text":"$(TIME_HHMMSS)"}],"Flags":["EvaluateSubstitutionTokens"]},"IsDefault":true})json");
}

TEST(StyledTextBuilder, SurvivesBadInput)
{
    const test::LogCapture log;
    auto text = test::readFrom<StyledTextBuilder>(R"({"Entries":[],"Flags":["Blink"]})");
    EXPECT_TRUE(text.getEntries().empty());

    // An unknown control is logged and skipped, and the text after it stays unstyled.
    text << static_cast<StyledText::TextControl>(13) << "again";
    // Asserted, not expected, because front() on an empty vector is undefined.
    ASSERT_EQ(text.getEntries().size(), 1u);
    EXPECT_FALSE(text.getEntries().front().getStyle().hasStyleSet());
    EXPECT_THAT(log.getTexts(), ElementsAre(R"(Unknown StyledTextBuilder flag "Blink")", "Unknown TextControl (13)"));
}

/// One letter for each character: the initial of the colour that the last matching rule gives it.
std::string highlightPython(const std::string& source)
{
    using enum ColorStyleValueEntry;
    const std::map<ColorStyleValueEntry, char> letters{
        {PythonKeyword, 'k'}, {PythonClass, 'c'}, {PythonString, 's'}, {PythonFunction, 'f'}, {PythonComment, '#'}};

    std::string colors(source.size(), '.');
    for (const SyntaxHighlighterRule& rule : DefaultSyntaxHighlighterRules::create(DocumentSyntax::Python)) {
        // Both lookups throw when a rule does not fit: the cast if its painter is not a style
        // reference, at() if its colour is not among the five in the map.
        const char letter = letters.at(dynamic_cast<const StyleRefPainter2D&>(*rule.getPainter()).getReferenceKey());
        // Needs a name, since the iterators keep a pointer to the expression.
        const std::regex pattern(rule.getRegularExpression());
        // A match is replaced by as many letters as it is long, which keeps positions in step with
        // the source. The default-constructed iterator marks the end.
        for (std::sregex_iterator match(source.begin(), source.end(), pattern), end; match != end; ++match)
            colors.replace(match->position(), match->length(), match->length(), letter);
    }
    return colors;
}

TEST(SyntaxHighlighterRule, PythonRulesColorTheRightWords)
{
    // The comment's colour wins over the words not and if inside it and stops at the line break.
    // The blank before Shape takes the class colour too.
    EXPECT_EQ(highlightPython("class Shape: # not if\npass"), "kkkkkcccccc..########.kkkk");
    // The escaped quote does not end the string, the word or inside it keeps the string colour,
    // and iffy is not taken for if.
    EXPECT_EQ(highlightPython(R"(format('or\' x', None) or iffy)"), "ffffff.ssssssss..kkkk..kk.....");
    EXPECT_EQ(DefaultSyntaxHighlighterRules::createPython().size(), 30u);

    const test::LogCapture log;
    // Plain is a known syntax without rules and stays silent, so the single message comes from
    // Markdown.
    EXPECT_TRUE(DefaultSyntaxHighlighterRules::create(DocumentSyntax::Plain).empty());
    EXPECT_TRUE(DefaultSyntaxHighlighterRules::create(DocumentSyntax::Markdown).empty());
    EXPECT_THAT(log.getTexts(), ElementsAre("Unknown syntax (2)"));
}

TEST(SyntaxHighlighterRule, ARuleWithoutPainterIsWrittenWithTheDefaultOne)
{
    // A null painter is written in the form of a default FillPainter2D, whereas reading an empty
    // object leaves the painter null.
    test::expectJsonForm(SyntaxHighlighterRule("a+", nullptr, Font(FontFamily::Arial, 9, true)),
                         R"({"Regex":"a+","Painter":)" + FillPainter2D().toJson() +
                             R"(,"Font":{"Family":"Arial","SizePx":9,"Bold":true,"Italic":false}})");
    EXPECT_EQ(test::readFrom<SyntaxHighlighterRule>("{}").getPainter(), nullptr);
}

} // namespace

} // namespace bv
