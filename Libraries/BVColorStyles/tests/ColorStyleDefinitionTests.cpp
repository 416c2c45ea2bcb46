/*
 * Checks how a base's macros become entries and then a finished style file, and that the built-in
 * styles have the expected contents. A definition passes through two steps: addEntriesOfBase fills
 * in defaults, then generateFile lists the entries and puts their values into the sheet. Each test
 * builds its own definitions and shares no state.
 */
#include "BVColorStyles/BuiltInColorStyles.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

TEST(ColorStyleDefinition, GeneratesTheFileFromTheBaseAndItsEntries)
{
    // The macro says "Foregorund" but the painter is listed as "Header Foreground", so both
    // spellings must lead to one entry.
    const std::string base = "a { color: %color:Header Foregorund%; image: url(%file:A:B%); }\n"
                             "b { margin: %int:Gap%px %int:Gap%px; width: %double:Width%px; }";
    ColorStyleDefinition style;
    style.name = "Mine";
    // Set before the base is read, so the -3 below shows that existing entries keep their value.
    style.integers["Gap"] = -3;
    ASSERT_TRUE(style.addEntriesOfBase(base));
    EXPECT_EQ(style.files.at("A:B"), "A:B");
    style.files["A:B"] = "/up.png";
    // The list keeps all digits, while the sheet gets six significant ones: 1.23457.
    style.doubles.at("Width") = 1.23456789;

    // %int:Other% was not in the base when entries were added, so it is neither listed nor
    // replaced.
    EXPECT_EQ(style.generateFile(base + "%int:Other%"), "name:Mine\n"
                                                        "files:[{\"Name\":\"A:B\",\"Path\":\"/up.png\"}]\n"
                                                        "integers:[{\"Name\":\"Gap\",\"Value\":-3}]\n"
                                                        "doubles:[{\"Name\":\"Width\",\"Value\":1.23456789}]\n"
                                                        "painter:[{\"Name\":\"Header Foreground\",\"Painter\":" +
                                                            FillPainter2D().toJson() +
                                                            "}]\n"
                                                            "sheet:\n"
                                                            "a { color: rgba(0,0,0,255); image: url(%root%/up.png); }\n"
                                                            "b { margin: -3px -3px; width: 1.23457px; }%int:Other%");

    style.painters["Transparent"] = {};
    EXPECT_EQ(style.generateFile(base), std::nullopt);
}

TEST(ColorStyleDefinition, APainterOfAnUnknownNameServesTheSheetAlone)
{
    ColorStyleDefinition style;
    style.painters["Transparent"] = std::make_unique<FillPainter2D>(Color(0, 0, 0, 0));
    style.painters["Foo"] = std::make_unique<FillPainter2D>(Color(255, 0, 0));
    const std::optional<std::string> file = style.generateFile("a { color: %color:Foo%; }");
    ASSERT_TRUE(file);
    // Foo sorts before Transparent, so a list that opens and closes with Transparent proves Foo
    // was left out.
    EXPECT_THAT(*file, testing::HasSubstr("painter:[{\"Name\":\"Transparent\",\"Painter\":" +
                                          FillPainter2D(Color(0, 0, 0, 0)).toJson() + "}]\n"));
    EXPECT_THAT(*file, testing::HasSubstr("a { color: rgba(255,0,0,255); }"));
}

TEST(ColorStyleDefinition, SomeFaultsSkipAMacroAndOthersEndTheParse)
{
    // In "width: 50%;" the lone sign pairs with the one that opens %int:After%, so that macro is
    // never read.
    const std::tuple<std::string, std::string, bool> cases[] = {{"%%", "", true},
                                                                {"%root%", "", true},
                                                                {"%color:%", ": Key empty", true},
                                                                {"width: 50%;", "", false},
                                                                {"%colour:X%", ": Invalid key \"colour\"", false}};
    for (const auto& [line, detail, goesOn] : cases) {
        test::LogCapture log;
        ColorStyleDefinition style;
        EXPECT_FALSE(style.addEntriesOfBase("%int:Before%\n" + line + "\n%int:After%")) << line;
        EXPECT_THAT(log.takeTexts(), testing::ElementsAre("StyleSheetBase.bvsb file broken" + detail));
        // Before is kept although the call returns false; After raises the count to 2 only where
        // parsing went on.
        EXPECT_EQ(style.integers.size(), goesOn ? 2u : 1u) << line;
    }
}

TEST(BuiltInColorStyles, AreCompleteAndDistinct)
{
    const std::pair<ColorStyleName, Color> dimmedCurves[] = {{ColorStyleName::Blue, {100, 100, 100, 100}},
                                                             {ColorStyleName::Bright, {100, 100, 100}},
                                                             {ColorStyleName::Dark, {80, 80, 80}}};
    for (const auto& [name, dimmedCurve] : dimmedCurves) {
        const ColorStyleDefinition style = getBuiltInColorStyle(name);
        // An entry added to just one style fails here; all three must have the same counts.
        EXPECT_EQ(std::tuple(style.painters.size(), style.files.size(), style.integers.size(), style.doubles.size()),
                  std::tuple(115u, 92u, 2u, 4u));
        EXPECT_EQ(style.painters.at("Plot Curve Dimmed")->getDefaultColor(), dimmedCurve);
    }
}

} // namespace bv
