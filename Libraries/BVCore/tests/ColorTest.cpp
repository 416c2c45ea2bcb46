/*
 * Tests colours in byte and float form, in JSON, in other colour spaces and between two colours.
 * Conversions are held against fixed numbers and also sent to a space and back, and interpolation
 * is probed at the midpoint and beyond both ends.
 */
#include "BVCore/Color/Color.h"
#include "BVCore/Json/Json.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

TEST(Color, NamedColoursAgreeInBothForms)
{
    for (int number = 0; number <= static_cast<int>(DefaultColor::Yellow); ++number) {
        const ColorF fromBytes = Color(DefaultColor(number)).toColorF();
        const ColorF named = DefaultColor(number);
        // One byte step is 1/255, about 0.0039, so the tolerance is roughly one and a half steps.
        for (const auto channel : {&ColorF::r, &ColorF::g, &ColorF::b, &ColorF::a})
            EXPECT_NEAR((fromBytes.*channel)(), (named.*channel)(), 0.006) << number;
    }
    EXPECT_EQ(Color(DefaultColor(44)), Color(0, 0, 0, 0));
    // The capture has to exist before the unknown number is converted, or the message would be
    // missed.
    LogCapture log;
    EXPECT_EQ(Color(DefaultColor(49)), Color());
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown color provided"));
}

TEST(Color, KeepsChannelsUnclampedThroughJson)
{
    const ColorF bright(1.5f, 0.999f, 0.0f, 1.0f);
    EXPECT_FALSE(bright.isValid() || bright.toColor().isValid());
    // Bytes are truncated, neither rounded nor clamped: 1.5 * 255 = 382.5 gives 382, and 0.999 *
    // 255 = 254.7 gives 254.
    EXPECT_EQ(bright.toColor().toJson(), R"({"r":382,"g":254,"b":0,"a":255})");

    JsonDocument document;
    document.fromJson(JsonDocument().add("f", bright).add("i", Color(1, 2, 3, 4)).toJson());
    EXPECT_EQ(json::get<ColorF>(document, "f"), bright);
    EXPECT_EQ(json::get<Color>(document, "i"), Color(1, 2, 3, 4));
}

TEST(Color, MatchesPublishedValues)
{
    // From Python's colorsys.
    const std::pair<Color, std::array<float, 5>> cases[] = {
        {{31, 144, 255}, {209.732f, 0.87843f, 1.0f, 1.0f, 0.56078f}},
        {{209, 105, 31}, {24.944f, 0.85167f, 0.81961f, 0.74167f, 0.47059f}},
        {{188, 252, 201}, {132.188f, 0.25397f, 0.98824f, 0.91429f, 0.86275f}}};
    // The expected values are hue, HSV saturation, value, HSL saturation and lightness. For the
    // first colour the HSV saturation is (255 - 31) / 255 = 0.87843. Hue is common to both spaces,
    // so both calls write it to the first slot.
    for (const auto& [color, expected] : cases) {
        std::array<float, 5> actual{};
        color.toHsv(actual[0], actual[1], actual[2]);
        color.toHsl(actual[0], actual[3], actual[4]);
        EXPECT_THAT(actual, Pointwise(FloatNear(1e-3f), expected));
    }

    std::array<float, 3> lab{};
    Color(DefaultColor::Red).toOklab(lab[0], lab[1], lab[2]);
    EXPECT_THAT(lab, Pointwise(FloatNear(1e-3f), {0.628f, 0.225f, 0.126f}));
    // Black and white give the highest ratio, (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(Color().contrastRatio(DefaultColor::White), 21.0, 1e-5);
    // These neighbouring greys lie on either side of the point where the text colour switches.
    EXPECT_EQ(Color(118, 118, 118).getContrastingTextColor(), DefaultColor::Black);
    EXPECT_EQ(Color(117, 117, 117).getContrastingTextColor(), DefaultColor::White);
}

TEST(Color, ComesBackFromEverySpace)
{
    const std::pair<decltype(&Color::toHsl), decltype(&Color::fromHsl)> spaces[] = {
        {&Color::toHsl, &Color::fromHsl},
        {&Color::toHsv, &Color::fromHsv},
        {&Color::toOklab, &Color::fromOklab},
        {&Color::toOklch, &Color::fromOklch}};
    for (const auto& [to, from] : spaces) {
        for (int i = 0; i < 16 * 16 * 16; ++i) {
            // The index is read as three base-16 digits, each scaled by 17 to span 0 to 255. For i
            // = 291 = 1 * 256 + 2 * 16 + 3 the colour is (51, 34, 17). Alpha is no part of the
            // spaces, so it is passed back separately.
            const Color color(i % 16 * 17, i / 16 % 16 * 17, i / 256 * 17, 77);
            float x = 0, y = 0, z = 0;
            (color.*to)(x, y, z);
            ASSERT_EQ(from(x, y, z, 77), color) << color.toJson();
        }
    }
    // Hue wraps around, -240 to 120, while a saturation of 2 and an alpha of 300 are clamped.
    EXPECT_EQ(Color::fromHsv(-240, 2, 1, 300), DefaultColor::Lime);
}

TEST(Color, InterpolatesAlongTheChosenPath)
{
    using enum ColorInterpolationSpace;
    using enum DefaultColor;
    // From red at 0 to blue at 240 degrees, the short way passes 300, fuchsia, and the long way
    // 120, lime. Red to red the long way is a full circle with cyan at 180. White has no hue of
    // its own and takes that of blue.
    const std::tuple<Color, Color, ColorInterpolationSpace, Color> midpoints[] = {
        {Red, {0, 0, 255, 0}, RGB, {128, 0, 128, 128}},
        {Red, Blue, HSVShort, Fuchsia},
        {Red, Blue, HSVLong, Lime},
        {Red, Red, HSVLong, Cyan},
        {White, Blue, HSVShort, {128, 128, 255}},
        {Red, Blue, Oklab, {140, 83, 162}},
        {Red, Blue, Oklch, {186, 0, 194}}};
    for (const auto& [first, second, space, middle] : midpoints) {
        EXPECT_EQ(first.interpolate(second, 0.5f, space).toJson(), middle.toJson());
        // Positions outside 0 to 1 give the nearer end exactly instead of extrapolating.
        EXPECT_EQ(first.interpolate(second, -1.0f, space), first);
        EXPECT_EQ(first.interpolate(second, 2.0f, space), second);
    }
}
