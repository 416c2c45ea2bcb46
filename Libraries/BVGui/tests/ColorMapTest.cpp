/*
 * Checks how a colour map turns a position into a colour, and how a table range uses such a map or
 * plain colours for its values. The map tests go from single lookups over blending to changed
 * stops and JSON. The range tests add the value limits, the ownership of the range and the shorter
 * JSON form.
 */
#include "BVGui/Tables/ColoredTableRange.h"
#include "BVGui/Tables/TableRangeKinds.h"
#include "BVGui/tests/JsonForms.h"

#include <cmath>

namespace bv {

namespace {

const Color red = DefaultColor::Red;
const Color blue = DefaultColor::Blue;

/// What browsers give for color-mix(in oklab, red, blue).
const Color oklabPurple(140, 83, 162);

TEST(ColorMap, GivesItsStopsAndHoldsBeyondThem)
{
    // Positions before the first stop give its colour, and those after the last stop the last
    // colour. NaN compares false with every number, so it needs a case of its own; here it gives
    // the last colour.
    const std::pair<float, Color> viridis[] = {{-3.0f, {68, 1, 84}},
                                               {0.25f, {59, 82, 139}},
                                               {0.5f, {33, 145, 140}},
                                               {2.0f, {253, 231, 37}},
                                               {NAN, {253, 231, 37}}};
    for (const auto& [value, color] : viridis)
        EXPECT_EQ(ColorMap().getColor(value), color) << value;

    EXPECT_EQ(ColorMap("None", {}).getColor(0.5f), Color());
    EXPECT_EQ(ColorMap("One", {{0.3f, red}}).getColor(0.9f), red);
    // The position 4e-7 lies four fifths of the way to blue, yet red is expected: stops this close
    // make a step, not a blend.
    EXPECT_EQ(ColorMap("Step", {{0.0f, red}, {5e-7f, blue}}).getColor(4e-7f), red);
}

TEST(ColorMap, BlendsAsColorDoesInEverySpace)
{
    ColorMap map("Unsorted", {{1.0f, blue}, {0.0f, red}});
    EXPECT_EQ(map.getColor(0.5f), oklabPurple);

    const Color from(10, 200, 30, 7);
    const Color to(250, 20, 190, 240);
    map.setStops({{0.0f, from}, {1.0f, to}});
    for (const auto space : {ColorInterpolationSpace::Oklab, ColorInterpolationSpace::HSVLong}) {
        map.setInterpolationSpace(space);
        // A step of 1/64 is exact in binary, so the loop meets both ends exactly and checks 65
        // positions.
        for (float value = 0.0f; value <= 1.0f; value += 1.0f / 64)
            EXPECT_EQ(map.getColor(value), Color::interpolate(from, to, value, space)) << value;
    }
}

TEST(ColorMap, ChangedStopsMakeItCustom)
{
    ColorMap map(ColorMapPreset::Turbo);
    map.addStop(0.1f, red);
    EXPECT_EQ(map.getColor(0.1f), red);
    EXPECT_EQ(map.getPreset(), ColorMapPreset::Custom);
    EXPECT_EQ(map.getName(), "Turbo");
    // A position below the range is moved to 0, which makes the new stop the first.
    map.addStop(-2.0f, blue);
    EXPECT_EQ(map.getStops().front().position, 0.0f);
}

TEST(ColorMap, JsonHoldsExactlyTheStoredStops)
{
    test::expectJsonForm(ColorMap("Mine", {{0.5f, red}}, ColorInterpolationSpace::RGB),
                         R"({"Name":"Mine","Preset":"Custom","InterpolationSpace":0,)"
                         R"("Stops":[{"Pos":0.5,"Color":{"r":255,"g":0,"b":0,"a":255}}]})");

    const ColorMap uneven(ColorMapPreset::OkabeIto);
    const auto read = test::readFrom<ColorMap>(uneven.toJson());
    EXPECT_EQ(read, uneven);
    EXPECT_EQ(read.getColor(0.9f), uneven.getColor(0.9f));
    // The name of a preset alone brings no stops with it.
    EXPECT_EQ(test::readFrom<ColorMap>(R"({"Preset":"Plasma"})").toJson(),
              R"({"Name":"","Preset":"Plasma","InterpolationSpace":3,"Stops":[]})");
}

TEST(ColoredTableRange, ColorsOnlyValuesInsideItsValueRange)
{
    const TableRangeRow row(3);
    const ColoredTableRange fixed(row, red);
    const ColoredTableRange gradient(row, red, blue, 10, 20);
    const ColoredTableRange mapped(row, ColorMap(), 0, 2);
    const ColoredTableRange single(row, ColorMap(), 5, 5);
    // Both limits count as inside. The value 15 lies halfway from 10 to 20, so it gets the blend
    // at 0.5. Without a value range even NaN is coloured, and with equal limits the map's first
    // colour is used.
    const std::tuple<const ColoredTableRange&, double, std::optional<Color>> cases[] = {
        {fixed, NAN, red},    {gradient, 9.99, {}},          {gradient, 10, red}, {gradient, 15, oklabPurple},
        {gradient, 20, blue}, {gradient, 20.01, {}},         {gradient, NAN, {}}, {mapped, 1, Color(33, 145, 140)},
        {mapped, NAN, {}},    {single, 5, Color(68, 1, 84)},
    };
    for (const auto& [range, value, expected] : cases) {
        // Starts from a colour that no case expects, to show that a refused value leaves it
        // untouched.
        Color color = DefaultColor::Gold;
        EXPECT_EQ(range.calculateColor(value, color), expected.has_value()) << value;
        EXPECT_EQ(color, expected.value_or(DefaultColor::Gold)) << value;
    }
}

TEST(ColoredTableRange, SharesAGivenPointerButCopiesHaveTheirOwnRange)
{
    const auto cell = std::make_shared<TableRangeCell>(1, 2);
    const ColoredTableRange sharing(cell, red);
    const ColoredTableRange copy = sharing;
    EXPECT_EQ(copy, sharing);

    // The change reaches only the object that holds the same pointer.
    cell->setRow(7);
    EXPECT_EQ(sharing.getRange().getTopRow(), 7);
    EXPECT_EQ(copy.getRange(), TableRangeCell(1, 2));
    EXPECT_NE(copy, sharing);
}

TEST(ColoredTableRange, ReadsItsJsonAndTheShortForm)
{
    const ColoredTableRange mapped(TableRangeColumn(1, 4), ColorMap(ColorMapPreset::Plasma), -1, 1);
    EXPECT_EQ(test::readFrom<ColoredTableRange>(mapped.toJson()), mapped);

    // An unknown range type falls back to a default section, and a missing second colour takes the
    // first.
    const auto plain = test::readFrom<ColoredTableRange>(R"({"Range":{"Type":"Gone"},"Color":)" + red.toJson() + "}");
    EXPECT_EQ(plain.toJson(), R"({"Range":)" + TableRangeSection().toJson() + R"(,"Color":)" + red.toJson() +
                                  R"(,"ColorTo":)" + red.toJson() +
                                  R"(,"HasValueRange":false,"MinValue":0.0,"MaxValue":0.0,"HasColorMap":false})");
}

} // namespace

} // namespace bv
