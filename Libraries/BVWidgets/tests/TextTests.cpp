/*
 * Checks three text helpers without showing a widget: the conversion of styled text to HTML,
 * validators that judge and repair input along with its cursor, and a highlighter whose rules may
 * overlap. Inputs and expected results mostly stand side by side in tables, so a new case is
 * usually one more row.
 */
#include "BVGui/Painters/FillPainter2D.h"
#include "BVWidgets/Text/BasicValidator.h"
#include "BVWidgets/Text/EntityNameValidator.h"
#include "BVWidgets/Text/StyledTextConverter.h"
#include "BVWidgets/Text/SyntaxHighlighter.h"
#include "Support/Widgets/WidgetTest.h"

#include <QTextDocument>
#include <QTextLayout>

namespace bv {

using Texts = test::WidgetTest;

TEST_F(Texts, StyledTextBecomesEscapedHtml)
{
    StyledTextBuilder text;
    text << "a<b>\nc" << StyledText::SizeHeader1 << StyledText::UnderlineOn << StyledText::Error << StyledText::BoldOn
         << "R&D";
    // A line break closes one paragraph and opens the next, special characters are escaped, and
    // the open styles are closed in reverse order at the end.
    EXPECT_EQ(
        StyledTextConverter::toHtml(text).toStdString(),
        "<p>a&lt;b&gt;</p>\n<p>c<h1><u><span style=\"color: #ffcf222e;font-weight:bold;\">R&amp;D</span></u></h1></p>");

    StyledTextBuilder time;
    time << "$(TIME_HHMMSS)!$(Unknown) $(DATE";
    EXPECT_TRUE(StyledTextConverter::toHtml(time).contains("$(TIME_HHMMSS)"));
    // Without this flag tokens stay as written. With it the time becomes eight digits and colons,
    // the unknown token vanishes, and "$(DATE", which lacks its bracket, is kept.
    time.setFlag(StyledTextBuilder::EvaluateSubstitutionTokens);
    EXPECT_THAT(StyledTextConverter::toHtml(time).toStdString(),
                testing::MatchesRegex(R"(<p>[0-9:]{8}! \$\(DATE</p>)"));
}

TEST_F(Texts, ValidatorsJudgeAndRepairByPosition)
{
    const BasicValidator basic;
    const EntityNameValidator entity;
    // Validator, input, expected state, cursor, then repaired text and cursor. The cursor moves
    // back by the characters removed before it: in "a/b/c" at 3 one slash lies before it, giving
    // 2, while in "ab$c" at 2 it stays.
    const std::tuple<const CustomValidator*, QString, QValidator::State, int, QString, int> cases[] = {
        {&basic, "Ab c_1", QValidator::Acceptable, 6, "Ab c_1", 6},
        {&basic, "", QValidator::Intermediate, 0, "", 0},
        {&basic, "12b", QValidator::Invalid, 3, "2b", 2},
        {&basic, "ab$c", QValidator::Invalid, 2, "abc", 2},
        {&basic, "aéc ", QValidator::Invalid, 4, "ac", 2},
        {&entity, "a/b/c", QValidator::Invalid, 3, "abc", 2}};
    // Bound by value, because the repair changes text and cursor in place.
    for (auto [validator, text, state, cursor, repaired, repairedCursor] : cases) {
        EXPECT_EQ(validator->validate(text, cursor), state) << text.toStdString();
        validator->fixup(text, cursor);
        EXPECT_EQ(std::pair(text.toStdString(), cursor), std::pair(repaired.toStdString(), repairedCursor));
    }
}

TEST_F(Texts, LaterHighlightingRulesWinAndInvalidOnesAreIgnored)
{
    const auto rule = [](const char* pattern, int red) {
        // The red value tells in the result which rule coloured a span.
        return SyntaxHighlighterRule(pattern, std::make_unique<FillPainter2D>(red, 0, 0));
    };
    QTextDocument document("abc ab");
    SyntaxHighlighter highlighter(&document);
    // "ab" first covers 0 to 1 and "bc" then takes over position 1, which leaves one character of
    // the first rule. The unclosed bracket is no valid pattern and must not stop the rule after
    // it.
    highlighter.setRules({rule("ab", 1), rule("(", 2), rule("bc", 3)});
    // Applied at once, since Qt otherwise puts off the first highlighting to the event loop.
    highlighter.rehighlight();

    std::vector<std::array<int, 3>> spans;
    for (const QTextLayout::FormatRange& range : document.firstBlock().layout()->formats())
        spans.push_back({range.start, range.length, range.format.foreground().color().red()});
    EXPECT_EQ(spans, (std::vector<std::array<int, 3>>{{0, 1, 1}, {1, 2, 3}, {4, 2, 1}}));
}

} // namespace bv
