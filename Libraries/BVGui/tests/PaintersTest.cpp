/*
 * Checks the painters that describe colours, gradients and patterns: their JSON form and equality,
 * their creation by key through a shared factory, and the QSS, CSS and SVG texts they generate.
 * Where a text format cannot express a painter, a log message is expected as well. The last cases
 * cover the container that holds a painter and the iterator that hands out rainbow colours for
 * curves.
 */
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/Painter2DContainer.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using testing::ElementsAre;

// The parsed document is gone when this returns, so a painter must not refer to it. The result is
// null if the factory knows no such key.
std::unique_ptr<Painter2D> createPainter(std::string_view text)
{
    return Painter2DFactory::create(test::parsed(text).getConstObject());
}

TEST(Painter2DFactory, EveryPainterIsRebuiltFromItsJsonAndEqualsOnlyItsCopy)
{
    const std::string fill = R"({"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":4}})";
    const std::string reference = R"({"P2Type":"BV_P2DStyR","Ref":"Plot Grid"})";
    const std::string stops = R"("Stops":[{"Pos":0.1,"Color":{"r":5,"g":6,"b":7,"a":8}}],"Spread":"Reflect",)";
    const std::string linear =
        R"({"P2Type":"BV_P2DLGrad",)" + stops + R"("Start":{"x":0.5,"y":0.0},"FinalStop":{"x":1.0,"y":2.0}})";
    const std::string radial = R"({"P2Type":"BV_P2DRGrad",)" + stops +
                               R"("Focal.Point":{"x":0.1,"y":0.2},"Focal.IsSet":true,)"
                               R"("Center.Point":{"x":0.3,"y":0.4},"Focal.Radius":0.5,"Center.Radius":0.6})";
    // The board nests two of the other forms, so it also tests painters that are read as members.
    const std::string board = R"({"P2Type":"BV_P2DCheck","Primary":)" + linear + R"(,"Secondary":)" + reference +
                              R"(,"CellSize":{"w":3,"h":4}})";

    const test::LogCapture log;
    for (const std::string& text : {fill, reference, linear, radial, board}) {
        const std::unique_ptr<Painter2D> copy = createPainter(text)->createCopy();
        EXPECT_EQ(copy->toJson(), text);
        EXPECT_FALSE(copy->isEqualTo(nullptr));
        // The second painter has the same key but default values, so the texts above must differ
        // from the defaults. The reference, for instance, names "Plot Grid" because the default is
        // "Widget Background".
        EXPECT_FALSE(copy->isEqualTo(Painter2DFactory::instance().createFromKey(copy->getFactoryKey()).get())) << text;
        for (const std::string& other : {fill, reference, linear, radial, board})
            EXPECT_EQ(copy->isEqualTo(createPainter(other).get()), other == text) << text << other;
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST(Painter2DFactory, UnknownKeysGiveNull)
{
    test::LogCapture log;
    // An empty key gives null without a message, unlike an unknown one.
    EXPECT_EQ(createPainter(R"({"P2Type":""})"), nullptr);
    EXPECT_TRUE(log.isEmpty());

    // Keys are case-sensitive.
    EXPECT_EQ(createPainter(R"({"P2Type":"bv_P2DFill"})"), nullptr);
    EXPECT_EQ(log.getMessages().at(0).getFunctionName(), "bv::FactoryTemplate<class bv::Painter2D>::createFromKey");
    EXPECT_THAT(log.takeTexts(), ElementsAre(R"(Constructor "bv_P2DFill" not found)"));

    // A key that is not a string gives null, but a malformed member of a known painter throws.
    EXPECT_EQ(createPainter(R"({"P2Type":7})"), nullptr);
    EXPECT_THROW(createPainter(R"({"P2Type":"BV_P2DLGrad","Stops":[1]})"), std::runtime_error);
}

TEST(Painter2DFactory, FirstRegistrationHoldsUntilItsRegistrarEnds)
{
    Painter2DFactory& factory = Painter2DFactory::instance();
    {
        // The factory is one instance shared by the whole program, so the registration is bound to
        // this scope and the key is gone afterwards.
        const Painter2DFactoryRegistrar<FillPainter2D> registrar("Extra");
        const test::LogCapture log;
        // The refused constructor would make a style reference, so the key of the created painter
        // tells which of the two is in force.
        factory.registerConstructor("Extra", [] { return std::make_unique<StyleRefPainter2D>(); });
        EXPECT_THAT(log.getTexts(), ElementsAre("Constructor already registered"));
        EXPECT_EQ(factory.createFromKey("Extra")->getFactoryKey(), FillPainter2D::factoryKey);
    }
    EXPECT_EQ(factory.createFromKey("Extra"), nullptr);
}

TEST(Painter2D, FillAsStyleTexts)
{
    const FillPainter2D fill(255, 2, 3, 128);
    // QSS takes alpha as 0 to 255, while CSS and SVG take it as a fraction: 128 / 255 = 0.501961.
    EXPECT_EQ(fill.generateQss(), "rgba(255,2,3,128)");
    EXPECT_EQ(fill.generateCss(), "rgba(255,2,3,0.501961)");
    // A plain colour is also written as a gradient, so that it can be referenced by its id. Its
    // single stop colours the whole area.
    EXPECT_EQ(fill.generateSvgColorString("g"),
              R"(<linearGradient id="g" x1="0" y1="0" x2="1" y2="1" gradientUnits="objectBoundingBox">)"
              R"(<stop offset="0%" stop-color="#ff0203" stop-opacity="0.501961"/></linearGradient>)");
}

TEST(Painter2D, LinearGradientAsStyleTexts)
{
    LinearGradientPainter2D gradient;
    // A third shows the digits of each format: six decimals in QSS and CSS, six significant digits
    // in SVG.
    gradient.addStop(1.0 / 3.0, DefaultColor::Red);
    gradient.setSpread(GradientSpread::Repeat);
    EXPECT_EQ(gradient.generateQss(), "qlineargradient(x1: 0.000000, y1: 0.000000, x2: 1.000000, y2: 1.000000, "
                                      "spread: repeat, stop: 0.333333 rgba(255, 0, 0, 255))");
    // The default line runs from the top left to the bottom right. CSS counts angles clockwise
    // from upwards, which makes that 135 degrees.
    EXPECT_EQ(gradient.generateCss(), "repeating-linear-gradient(135.000000deg, rgba(255, 0, 0, 1.000000) 33.333333%)");
    EXPECT_EQ(
        gradient.generateSvgColorString("g"),
        R"(<linearGradient id="g" x1="0" y1="0" x2="1" y2="1" gradientUnits="objectBoundingBox" )"
        R"(spreadMethod="repeat"><stop offset="33.3333%" stop-color="#ff0000" stop-opacity="1"/></linearGradient>)");

    LinearGradientPainter2D point;
    // With both ends in one point there is no direction, and the angle becomes 180 degrees, which
    // is also what CSS assumes when none is given.
    point.setFinalStop(point.getStart());
    EXPECT_EQ(point.generateCss(), "linear-gradient(180.000000deg)");
}

TEST(Painter2D, RadialGradientShowsItsFocusOnlyOnceItIsSet)
{
    RadialGradientPainter2D gradient;
    gradient.setCenterPoint({0.5, 0.25});
    // A focal radius alone does not count as a focus; the focal point has to be set, after which
    // the radius appears too.
    gradient.setFocalRadius(0.1);
    EXPECT_EQ(gradient.generateQss(), "qradialgradient(cx: 0.500000, cy: 0.250000, radius: 1.000000, spread: pad)");

    gradient.setFocalPoint({0.2, 0.3});
    gradient.setSpread(GradientSpread::Reflect);
    EXPECT_EQ(gradient.generateQss(), "qradialgradient(cx: 0.500000, cy: 0.250000, radius: 1.000000, "
                                      "fx: 0.200000, fy: 0.300000, fradius: 0.100000, spread: reflect)");
    EXPECT_EQ(gradient.generateSvgColorString("g"),
              R"(<radialGradient id="g" cx="0.5" cy="0.25" r="1" gradientUnits="objectBoundingBox" )"
              R"(fx="0.2" fy="0.3" spreadMethod="reflect"></radialGradient>)");

    const test::LogCapture log;
    // The CSS text has neither the reflection nor the focus. Each is reported, the spread first.
    EXPECT_EQ(gradient.generateCss(), "radial-gradient(circle 100.000000% at 50.000000% 25.000000%)");
    EXPECT_THAT(log.getTexts(), ElementsAre(testing::HasSubstr("reflect"), testing::HasSubstr("focal point")));
}

TEST(Painter2D, PaintersWithoutAStyleTextSaySo)
{
    const test::LogCapture log;
    EXPECT_EQ(StyleRefPainter2D().generateQss(), R"(/*<referencing style value "Widget Background">*/)");
    // The pattern is reduced to a single colour here, which is worth a message just like the
    // unresolved reference above.
    EXPECT_EQ(CheckerboardPainter2D().generateQss(), "rgba(211,211,211,255)");
    EXPECT_EQ(log.getTexts().size(), 2u);
}

TEST(Painter2D, HoldersKeepTheirPainterWhenJsonNamesNone)
{
    // The unknown key leaves the primary painter at its default. The cell size given is the
    // default one, so the whole board must equal a new one.
    const auto board =
        test::readFrom<CheckerboardPainter2D>(R"({"Primary":{"P2Type":"Gone"},"CellSize":{"w":10,"h":10}})");
    EXPECT_EQ(board.toJson(), CheckerboardPainter2D().toJson());

    const StyleRefPainter2D reference;
    Painter2DContainer container(&reference);
    // An object without a painter key must not replace the reference already held.
    container.setFromJsonObject(test::parsed("{}").getConstObject());
    EXPECT_EQ(Painter2DContainer(container).toJson(), reference.toJson());
}

TEST(Painter2DContainer, EmptiedContainersStayUsable)
{
    Painter2DContainer source(std::make_unique<StyleRefPainter2D>());
    Painter2DContainer target = std::move(source);
    EXPECT_EQ(target->getFactoryKey(), StyleRefPainter2D::factoryKey);
    // The moved-from container can still be dereferenced and then gives a default fill.
    EXPECT_TRUE(FillPainter2D().isEqualTo(*source));

    // Setting null has the same effect as moving away: copying and writing still work, with a
    // default fill.
    target.setPainter(nullptr);
    EXPECT_EQ(Painter2DContainer(target).toJson(), FillPainter2D().toJson());
}

TEST(PainterRainbowIterator, ContinuesFromAnotherCurveAndWraps)
{
    PainterRainbowIterator rainbow;
    // A style reference outside the rainbow colours cannot start the sequence, and neither can
    // null.
    for (const auto entry :
         {ColorStyleValueEntry::BorderSelectionColor, ColorStyleValueEntry::TabToolBarFirstTabBackground}) {
        const StyleRefPainter2D neighbour(entry);
        EXPECT_FALSE(rainbow.initiateWithOtherPainter(&neighbour));
    }
    EXPECT_FALSE(rainbow.initiateWithOtherPainter(nullptr));

    const StyleRefPainter2D last(ColorStyleValueEntry::Rainbow29);
    EXPECT_TRUE(rainbow.initiateWithOtherPainter(&last));
    // The first painter after the start is the given one itself, not its successor. After
    // Rainbow29 the sequence begins again at Rainbow0.
    EXPECT_TRUE(rainbow.getNextPainter()->isEqualTo(&last));
    EXPECT_EQ(rainbow.getNextPainter()->toJson(), StyleRefPainter2D(ColorStyleValueEntry::Rainbow0).toJson());

    // The style changes after every ten indices and there are three of them, so index 30 is solid
    // again.
    const std::pair<uint32_t, LineStyle> styles[] = {
        {9, LineStyle::Solid}, {10, LineStyle::Dashed}, {29, LineStyle::DashDot}, {30, LineStyle::Solid}};
    for (const auto& [index, style] : styles)
        EXPECT_EQ(PainterRainbowIterator::getLineStyleForIndex(index), style) << index;
    EXPECT_EQ(PainterRainbowIterator::getPointSymbolForIndex(13), Plot1DCurveCfg::Symbol::Star6);
}

} // namespace

} // namespace bv
