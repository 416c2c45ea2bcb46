/*
 * Puts property bundles on a bare EntityContainer, edits the properties by name and checks which
 * of them stay visible, what the typed data handles read and what is written back. The values live
 * in the properties of the host, so a handle made from the same host, or from a reloaded copy,
 * finds them there. setProperties has to run before the properties are edited or read, and
 * updatePropertyVisibility brings the display in line after a choice.
 */
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleEventHandling.h"
#include "BVModelEntities/PropertyBundles/PropertyBundlePlane.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleScaling.h"
#include "BVModelEntities/PropertyBundles/VisualisationBundles.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace {

// Returns the concrete bundle as a pointer to its base class, so that one table can hold bundles
// of different types.
template <typename Bundle>
std::shared_ptr<PropertyBundle> makeBundle()
{
    return std::make_shared<Bundle>();
}

TEST(PropertyBundle, ShowsWhatMattersForTheChoice)
{
    // Each name ends in a comma, so these shared pieces can be joined to form the expected text.
    // The order is that of getListOfAllProperties and not that of the names: "Type" stands before
    // "Max. Points".
    const std::string arrows = "Arrow Scale,Arrow Type,Max. Arrows,";
    const std::string isolines = "Isoline Color,Show Isolines,";
    const std::string mesh = "2D Mesh Color,Show 2D Mesh,";
    // Only properties that have a meaning for the choice may show. A plane with normal Y is fixed
    // by one coordinate, Center Y, while a free one needs three for its centre and three for its
    // normal.
    const struct {
        std::shared_ptr<PropertyBundle> bundle;
        std::string property, choice, visibleInKeyOrder;
    } cases[] = {
        {makeBundle<PropertyBundlePlane>(), "Normal", "Y", "Center Y,Normal,"},
        {makeBundle<PropertyBundlePlane>(), "Normal", "Free",
         "Center X,Center Y,Center Z,Normal,Normal X,Normal Y,Normal Z,"},
        {makeBundle<PropertyBundleScaling>(), "Scaling Method", "Range",
         "Colour Resolution,Max,Min,Scaling Function,Scaling Method,"},
        {makeBundle<PropertyBundleVis2D3D>(), "Type", "Contour", "Component,Type,"},
        {makeBundle<PropertyBundleVisUnstructuredScalarSurface>(), "Type", "Points", "Type,Max. Points,Point Scale,"},
        {makeBundle<PropertyBundleVisUnstructuredScalarVolume>(), "Type", "Isosurface", "Type,Number Isosurfaces,"},
        {makeBundle<PropertyBundleVisUnstructuredVectorVolume>(), "Type", "2D Arrows", arrows + mesh + "Type,"},
        {makeBundle<PropertyBundleVisVtkVectorVolumeTime>(), "Type", "2D Contour",
         "Component," + isolines + mesh + "Type,Time,"},
        {makeBundle<PropertyBundleVisVtkVectorVolumeComplex>(), "Quantity", "Magnitude", arrows + "Quantity,Type,"},
    };
    for (const auto& [bundle, property, choice, expected] : cases) {
        SCOPED_TRACE(choice);
        EntityContainer host;
        bundle->setProperties(&host);
        // Settles the visibility for the default choice, so that the true returned further down is
        // due to the new choice alone.
        bundle->updatePropertyVisibility(&host);
        PropertyHelper::setSelectionPropertyValue(choice, &host, property);
        EXPECT_TRUE(bundle->updatePropertyVisibility(&host));
        // A repeated call finds nothing to change and must return false, so the result can tell a
        // caller whether the display needs a refresh.
        EXPECT_FALSE(bundle->updatePropertyVisibility(&host));

        std::string visible;
        for (const EntityPropertiesBase* entry : host.getProperties().getListOfAllProperties())
            visible += entry->getVisible() ? entry->getName() + "," : "";
        EXPECT_EQ(visible, expected);
    }
}

// The properties hold selections as text and colours as integers, and the handles turn them into
// enumerators and floating-point numbers. Two bundles share one host here, so their property names
// must not get in each other's way.
TEST(PropertyBundle, HandlesReadTheChoicesBackTyped)
{
    EntityContainer host;
    PropertyBundleVisVtkVectorVolumeTime bundle;
    PropertyBundlePlane plane;
    bundle.setProperties(&host);
    plane.setProperties(&host);
    // No time list has been set yet, and the handle answers 0 instead of failing.
    EXPECT_EQ(PropertyBundleDataHandleVisVectorVolumeTime(&host).GetTime(), 0.0);
    // The operands run from left to right, and that order matters: the first hidePlane hides the
    // properties and returns true, the second finds them hidden and returns false.
    EXPECT_TRUE(!bundle.is2dType(&host) && plane.hidePlane(&host) && !plane.hidePlane(&host));

    // Times are offered as text, 1e-9 as "1.000000e-09", and that exact spelling is needed to
    // select one. The handle gives the number back.
    bundle.setTimeList(&host, {0.5, 1e-9});
    PropertyHelper::setSelectionPropertyValue("1.000000e-09", &host, "Time");
    PropertyHelper::setSelectionPropertyValue("2D Contour", &host, "Type");
    PropertyHelper::setColourPropertyValue({0, 51, 0}, &host, "Isoline Color");
    PropertyHelper::setDoublePropertyValue(2.5, &host, "Center Y");

    const PropertyBundleDataHandleVisVectorVolumeTime field(&host);
    EXPECT_EQ(field.GetTime(), 1e-9);
    EXPECT_EQ(field.GetSelectedVisType(), PropertiesVisCartesianVector::Contour2D);
    EXPECT_EQ(field.GetSelectedVisComp(), PropertiesVisCartesianVector::Absolute);
    EXPECT_EQ(field.GetSelectedArrowType(), PropertiesVisCartesianVector::Shaded3D);
    // Colour parts are set from 0 to 255 and read from 0 to 1, so 51 / 255 gives 0.2. The mesh
    // colour was not edited and shows its default, with 1.0 for green.
    EXPECT_EQ(std::pair(field.GetColor2dIsolinesG(), field.GetColor2dMeshG()), std::pair(0.2, 1.0));
    const PropertyBundleDataHandlePlane cut(&host);
    // No normal was chosen, so the default Z applies, and its vector has 1 as the z part.
    EXPECT_EQ(cut.GetNormalDescription(), PlaneProperties::NormalZ);
    EXPECT_EQ(std::pair(cut.GetCenterValueY(), cut.GetNormalValueZ()), std::pair(2.5, 1.0));
    // The lookup does not accept a lower-case letter and reports the normal as unknown.
    EXPECT_EQ(PlaneProperties::GetNormalDescription("z"), PlaneProperties::UnknownNormal);
}

// The range of the data and the global range are separate pairs of values: the global maximum is
// already 7 while the range maximum still reads -1.
TEST(PropertyBundle, TheScalingHandleStoresANewRangeOnce)
{
    bv::test::TestProject project;
    const auto host = project.create<EntityContainer>("Field");
    PropertyBundleScaling scaling;
    scaling.setProperties(host.get());
    scaling.setGlobalRange(host.get(), 1.5, 7.0);

    PropertyBundleDataHandleScaling automatic(host.get());
    EXPECT_EQ(std::pair(automatic.GetRangeMax(), automatic.GetGlobalMax()), std::pair(-1.0, 7.0));
    // The first call changes the range and returns true. The second brings the same numbers and
    // returns false, so a caller can repeat it without causing another change.
    EXPECT_TRUE(automatic.UpdateMinMaxProperties(2.0, 5.0));
    EXPECT_FALSE(automatic.UpdateMinMaxProperties(2.0, 5.0));

    // Nothing in this test stores the host explicitly. The reloaded copy can hold 2 and 5 only
    // because UpdateMinMaxProperties wrote them to the database.
    const auto reloaded = project.reload(*host);
    PropertyHelper::setSelectionPropertyValue("Range", reloaded.get(), "Scaling Method");
    const PropertyBundleDataHandleScaling fixed(reloaded.get());
    EXPECT_EQ(std::pair(fixed.GetRangeMin(), fixed.GetRangeMax()), std::pair(2.0, 5.0));
}

TEST(PropertyBundle, EventHandlingListsTheScriptFolderBehindTheLibraryAction)
{
    EntityContainer host;
    PropertyBundleEventHandling bundle;
    // Set before setProperties, which passes the id on to the script list as its container.
    bundle.setScriptFolderID(7);
    bundle.setProperties(&host);
    const auto& script = host.getProperties().require<EntityPropertiesExtendedEntityList>("Script", "Event execution");
    EXPECT_EQ(script.getEntityContainerID(), 7u);
    // The library entry is a prefix option marked as an action, which keeps it apart from the
    // scripts that come from the folder.
    EXPECT_THAT(script.getPrefixOptions(), testing::ElementsAre(testing::Pair(
                                               "< Load from Library >", bv::PropertyBase::ValueHandlingType::Action)));
    // With no environment chosen the id is the invalid one, so callers have to check it before
    // they look up an entity.
    EXPECT_EQ(bundle.getSelectedEnvironment(&host).first, bv::invalidUID);
}

} // namespace
