/*
 * Puts Open CASCADE shapes into bodies, then facets, stores, reloads, damages, pastes, moves and
 * edits them, and compares the outcome with closed-form measures, exact counts or expected
 * messages. The body tests share a fixture that supplies the model state, the database and an
 * observer of the messages sent. A typical one sets a shape, calls facetEntity and replaces the
 * body by its reloaded self, so that later checks see what was stored; references into the former
 * body end there. The ShapeOperations tests need no project and call the geometric helpers
 * directly.
 */
#include "ShapeTest.h"

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Shapes/BoundaryFaces.h"
#include "BVCADEntities/Shapes/GeometryChecker.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVCADEntities/SmartParts/EntityCableHarness.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVSystem/Exceptions/Exception.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Torus.hxx>

#include <map>

namespace bv::test {

using Bodies = ShapeTest;

// Runs each solid twice, as it is and as a tilted cavity, so that orientation and location are
// covered along with the size.
TEST_F(Bodies, FacetsEncloseTheClosedFormVolumeAndFaceOutward)
{
    gp_Trsf tilt;
    // A rotation by 2.5 radians about a slanted axis off the origin. It is rigid, so volume and
    // area stay as listed.
    tilt.SetRotation(gp_Ax1({1, 2, 3}, {1, 1, 0}), 2.5);
    // Name, shape, volume and area. For the cone of radius 3 and height 4 the slant is 5, so the
    // volume is pi * 9 * 4 / 3 = 12 pi and the area pi * 3 * (3 + 5) = 24 pi. The cone on its tip
    // has its degenerate point at the other end.
    const std::tuple<const char*, TopoDS_Shape, double, double> solids[] = {
        {"box", BRepPrimAPI_MakeBox(1, 2, 3), 6, 22},
        {"sphere", BRepPrimAPI_MakeSphere(2), 32 * pi / 3, 16 * pi},
        {"cone", BRepPrimAPI_MakeCone(3, 0, 4), 12 * pi, 24 * pi},
        {"cone on its tip", BRepPrimAPI_MakeCone(0, 3, 4), 12 * pi, 24 * pi},
        {"torus", BRepPrimAPI_MakeTorus(5, 1), 10 * pi * pi, 20 * pi * pi}};
    for (const auto& [name, solid, volume, area] : solids) {
        for (const bool isCavity : {false, true}) {
            SCOPED_TRACE(std::string(name) + (isCavity ? ", as a tilted cavity" : ""));
            auto body = create<EntityGeometry>();
            // Reversing the solid turns its faces inward, which is why the signed volume of the
            // facets is expected to be negative.
            body->setBrep(isCavity ? solid.Moved(tilt).Reversed() : solid);
            // The volume may be off by a skin of this thickness over the whole area. For the box
            // that is 22 * 8e-4 * sqrt(14), about 0.066.
            const double deflection = 8e-4 * GeometryOperations::getBoundingBox({body.get()}).getDiagonal();
            body->facetEntity(false);

            const FacetMeasures facets(*body->getFacets());
            EXPECT_NEAR(facets.volume, isCavity ? -volume : volume, area * deflection);
            EXPECT_NEAR(facets.area, area, 0.01 * area);
            EXPECT_GT(facets.worstNormal, 0.5);
            EXPECT_EQ(body->getFacets()->getErrorString(), "");
        }
    }
}

TEST_F(Bodies, NewFacetsLeaveNothingOfTheFormerShape)
{
    auto body = createBody(BRepPrimAPI_MakeBox(1, 1, 1));
    // Six faces with two triangles each. The edges are listed per face, so the box's twelve edges
    // appear twice.
    EXPECT_EQ(body->getFacets()->getTriangleList().size(), 12u);
    EXPECT_EQ(body->getFacets()->getEdgeList().size(), 24u);
    EXPECT_EQ(body->getFacets()->getFaceNameMap().at(5), "f5");

    // A null shape is valid input: faceting it must clear triangles and names, and the reload
    // shows that the emptiness was stored too.
    body->setBrep({});
    body->facetEntity(false);
    body = storeAndReload(*body);
    EXPECT_TRUE(body->getBrep().IsNull());
    EXPECT_THAT(getBox(*body), IsEmpty());
    EXPECT_THAT(body->getFacets()->getTriangleList(), IsEmpty());
    EXPECT_THAT(body->getFacets()->getFaceNameMap(), IsEmpty());
}

TEST_F(Bodies, AShapeIsReadOnDemandWithItsFaceNamesAndTransformation)
{
    gp_Trsf applied;
    // Doubling about (1, 0, 0) takes (2, 1, 0) to (1 + 2 * 1, 2, 0) = (3, 2, 0), the point
    // expected below. The transformation is only kept beside the shape: the box still measures 1
    // by 2 by 3.
    applied.SetScale({1, 0, 0}, 2);
    auto body = createBody(BRepPrimAPI_MakeBox(1, 2, 3));
    body->getBrepEntity()->setTransform(applied);
    // Marked by hand before the store, because the transformation has to come back from the
    // database.
    body->getBrepEntity()->setModified();
    body = storeAndReload(*body);

    UIDList wanted;
    body->addPrefetchingRequirementsForBrep(wanted);
    EXPECT_THAT(getBox(*body), isNear({0, 1, 0, 2, 0, 3}));
    // Asked again after the box was measured, and still the list holds the ID once.
    body->addPrefetchingRequirementsForBrep(wanted);
    EXPECT_THAT(wanted, ElementsAre(body->getBrepStorageObjectID()));

    // Ownership of the entity passes to the caller. The body is not left empty: the next getBrep
    // supplies the shape again.
    const std::unique_ptr<EntityBrep> brep = body->detachBrep();
    EXPECT_NEAR(getVolume(body->getBrep()), 6, 1e-9);
    EXPECT_EQ(gp_Pnt(2, 1, 0).Transformed(brep->getTransform()).Distance({3, 2, 0}), 0);
    // The explorer visits the faces in the order in which the names were given, starting from f0,
    // so the names still match their faces after a reload.
    int index = 0;
    for (TopExp_Explorer faces(brep->getBrep(), TopAbs_FACE); faces.More(); faces.Next())
        EXPECT_EQ(brep->getFaceName(faces.Current()), "f" + std::to_string(index++));
    // Reading on demand and detaching must not count as a change, or a mere look at a body would
    // cause it to be stored again.
    EXPECT_FALSE(body->getModified());

    // A service has no model state, and attaches what it reads itself.
    const auto inService = EntityAPI::read<EntityGeometry>(*body);
    EXPECT_EQ(inService->getBrepEntity(), nullptr);
    // Has to come before getBrep, since nothing is attached until then.
    inService->setBrepEntity(EntityAPI::read<EntityBrep>(*brep));
    EXPECT_NEAR(getVolume(inService->getBrep()), 6, 1e-9);
}

TEST_F(Bodies, ADamagedShapeIsRefused)
{
    auto body = createBody(BRepPrimAPI_MakeCylinder(1, 2));
    // Refers to an entity owned by the body, so the body must not be replaced while this is in
    // use.
    const EntityBrep& brep = *body->getBrepEntity();
    // One name for a cylinder's three faces. Names that do not fit the faces are dropped, while
    // the shape itself is still accepted.
    updateDocument(brep, bson::document("$set", bson::document("FaceNames", std::vector<std::string>{"one"})));
    EXPECT_THAT(reload(brep)->getFaceNameMap(), IsEmpty());

    const auto text = getDocument(brep)["Brep"].get<std::string>();
    // No text, text that is no shape, and the true text cut after an eighth, after half, and 30
    // characters before its end. The last is the hardest to notice, as almost everything can still
    // be read.
    for (const std::string& damaged : {std::string(), std::string("no shape\n"), text.substr(0, text.size() / 8),
                                       text.substr(0, text.size() / 2), text.substr(0, text.size() - 30)}) {
        updateDocument(brep, bson::document("$set", bson::document("Brep", damaged)));
        EXPECT_THROW(reload(brep), DeserializationException) << damaged.size();
    }

    // The stored shape is still the last damaged one. Pasting reports this by returning false,
    // where reload throws, and must leave no half-made entity in the map.
    JsonDocument clipboard;
    clipboard.fromJson(body->serialiseAsJSON());
    EntityMap made;
    EXPECT_FALSE(EntityGeometry().deserialiseFromJSON(clipboard.getConstObject(), {}, made));
    EXPECT_THAT(made, IsEmpty());
}

TEST_F(Bodies, APastedBodyHasItsOwnShapeFacetsAndChildren)
{
    auto body = createBody(BRepPrimAPI_MakeSphere(2));
    body->adoptChild(createBody(BRepPrimAPI_MakeBox(1, 2, 3), "Geometry/Body/Tool"));
    // A child that is not copied, to show that pasting skips it and still brings the other child
    // along.
    body->adoptChild(create<EntityFaceAnnotation>("Geometry/Body/Pick"));
    body->storeToDataBase();
    JsonDocument clipboard;
    ASSERT_TRUE(clipboard.fromJson(body->serialiseAsJSON()));

    auto pasted = std::make_unique<EntityGeometry>();
    EntityMap made;
    ASSERT_TRUE(pasted->deserialiseFromJSON(clipboard.getConstObject(), {}, made));
    // The body and its tool, each with a shape and facets of its own: 2 * 3 = 6. The annotation
    // adds nothing.
    EXPECT_EQ(made.size(), 6u);
    // The parts need the model state as well as the body does, and they need it before the store.
    for (const auto& [id, entity] : made)
        entity->setModelState(&modelState);
    // The map still points into the entities replaced here, so it must not be used after this
    // line.
    pasted = storeAndReload(*pasted);
    EXPECT_NE(pasted->getBrepStorageObjectID(), body->getBrepStorageObjectID());
    // The facets are equal in content, although the shape lies under a new ID.
    EXPECT_EQ(pasted->getFacets()->getNodeVector(), body->getFacets()->getNodeVector());
    ASSERT_EQ(pasted->getChildrenList().size(), 1u);
    EXPECT_NEAR(getVolume(dynamic_cast<EntityGeometry&>(*pasted->getChildrenList().front()).getBrep()), 6, 1e-9);
}

TEST_F(Bodies, ThePlacementTurnsFirstAndItsTextsKeepEveryDigit)
{
    auto body = createBody(BRepPrimAPI_MakeBox(1, 1, 1));
    // The axis is given with length 3 and must be normalised. Turning first leaves the shift at
    // (10, 0, 0); shifting first would turn it to (0, 10, 0).
    setNumbers(*body, {{"#Axis Z", 3}, {"#Angle (deg.)", 90}, {"#Position X", 10}, {"#Position Z", 2e-7}});
    body->addVisualizationNodes();
    const std::vector<double> matrix = json::getDoubleVector(getLastMessage(), "Model.Item.Transformation");
    // Row by row, with the shift in the fourth column. The 2e-7 in z is within the tolerance of
    // the expected 0; its exact value is checked further down.
    EXPECT_THAT(matrix, isNear({0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_THAT(json::getDoubleVector(getLastMessage(), "Model.Item.Surface.Color"), isNear({1, 0, 0.2}));
    // The message carries no triangles but the ID and version of the facets, from which they can
    // be read.
    const auto [facetsID, version] = observer.messages.back().prefetch.front();
    EXPECT_EQ(json::getUInt64(getLastMessage(), "Model.Item.ID"), facetsID);
    EXPECT_EQ(EntityAPI::require<EntityFacetData>(facetsID, version)->getTriangleList().size(), 12u);

    // Cleared first, so that the texts read below can come only from the matrix.
    body->resetTransformation();
    body->setTransformation(matrix);
    const auto typed = [&](const char* name) {
        return EntityGeometry::evaluateExpressionDouble(PropertyHelper::getStringPropertyValue(body.get(), name));
    };
    // Compared exactly: a text with six fixed decimals would read as 0 here.
    EXPECT_EQ(typed("Position Z"), 2e-7);
    // A turn by 90 about +z equals one by -90 about -z. The product is 90 in both cases, so either
    // choice passes.
    EXPECT_NEAR(typed("Axis Z") * typed("Angle (deg.)"), 90, 1e-12);
    // Sixteen zeros have the right length but describe no placement.
    EXPECT_THROW(body->setTransformation(std::vector<double>(16)), InvalidArgumentException);

    // Leading blanks and a trailing unit are skipped. A number too large for a double is out of
    // range, while text that does not begin with a number is invalid.
    EXPECT_EQ(EntityGeometry::evaluateExpressionDouble(" 2.5e3 mm"), 2500);
    EXPECT_THROW(EntityGeometry::evaluateExpressionDouble("-1e999"), std::out_of_range);
    for (const char* text : {"", " a", "r2"})
        EXPECT_THROW(EntityGeometry::evaluateExpressionDouble(text), std::invalid_argument) << text;
}

TEST_F(Bodies, AnEditTellsWhatMustBeRebuilt)
{
    auto body = createBody(BRepPrimAPI_MakeBox(1, 1, 1));
    // The update runs in a statement of its own because it sets the two flags. Inside the tuple's
    // argument list, the flags might be read before it.
    const auto update = [&] {
        const bool gridChanged = body->updateFromProperties();
        return std::tuple(gridChanged, PropertyHelper::getBoolPropertyValue(body.get(), "transformNeedsUpdate"),
                          PropertyHelper::getBoolPropertyValue(body.get(), "geometryNeedsUpdate"));
    };
    setNumbers(*body, {{"#Position X", 1}});
    EXPECT_EQ(update(), std::tuple(false, true, false));
    // The transform flag of the previous edit is false again in the next result, so each update
    // reports its own edit alone.
    setNumbers(*body, {{"Mesh priority", 1}});
    EXPECT_EQ(update(), std::tuple(false, false, true));
    choose(*body, "Mesh refinement", "Local setting");
    EXPECT_EQ(update(), std::tuple(true, false, false));
    EXPECT_TRUE(PropertyHelper::getPropertyVisible(body.get(), "Edge refinement factor"));
    // None of the edits so far has sent a message.
    EXPECT_THAT(observer.getActions(), IsEmpty());

    choose(*body, "Texture", "Reflective");
    // The second update finds nothing new, so the change of texture is announced once.
    update();
    update();
    EXPECT_THAT(observer.getActions(), ElementsAre("UI.VIEW.OBJ.UpdateColor"));
    EXPECT_TRUE(json::getBool(getLastMessage(), "Model.Item.Texture.Reflective"));

    // The parent group follows from the name: it is the path without its last part.
    body->setName("Geometry/Rotor/Body");
    EXPECT_EQ(PropertyHelper::getEntityListPropertyValueName(body.get(), "Parent Group"), "Geometry/Rotor");
    body->removeNonStandardProperties();
    body->removeTransformationProperties();
    body->removeGroupProperties();
    EXPECT_THAT(body->getProperties().getListOfGroups(),
                testing::UnorderedElementsAre("Appearance", "Mesh", "Mesh refinement", "Solver"));
}

TEST_F(Bodies, ABodysOwnMeshLengthsAreZeroOrAbove)
{
    // 0 leaves the body to the mesh's own setting; a length below it means nothing and is refused by name.
    auto body = createBody(BRepPrimAPI_MakeBox(1, 1, 1));
    // Each length is checked for its default, for the bound itself and for values on both sides.
    // requireInRange judges the value passed to it, not the one held by the property.
    for (const char* name :
         {"Maximum edge length", "Maximum edge length X", "Maximum edge length Y", "Maximum edge length Z",
          "Maximum deviation of mesh from shape", "Minimum curvature refinement radius"}) {
        const EntityPropertiesDouble* length = PropertyHelper::getDoubleProperty(body.get(), name);
        ASSERT_NE(length, nullptr) << name;
        EXPECT_EQ(length->getValue(), 0) << name;
        EXPECT_NO_THROW(length->requireInRange(0)) << name;
        EXPECT_NO_THROW(length->requireInRange(2.5e-3)) << name;
        // The tiny negative number shows that the bound is exact, with no tolerance around zero.
        for (const double wrong : {-1.0, -1e-300})
            EXPECT_THAT([&] { length->requireInRange(wrong); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(std::string("\"") + name + "\"")))
                << name << " " << wrong;
    }
}

TEST_F(Bodies, AHarnessIsOneCapsuleForEachSoundSegment)
{
    auto harness = create<EntityCableHarness>("Geometry/Harness");
    harness->createProperties(150, 150, 240, "Geometry", 1, "Materials", 2);
    const auto describe = [&](const std::string& text) {
        // The size includes the terminating zero, so the stored data can be read as a C string.
        harness->getData()->setData(text.c_str(), text.size() + 1);
        harness->updatePart();
    };
    // Knot A has no coordinates and lies at the origin. The second segment repeats the first and
    // the third ends at a knot that does not exist, so one capsule remains.
    describe(R"(<Harness><Knots><Knot ID="A"/><Knot ID="B" X="10" Y="0" Z="0"/></Knots><Segments>
        <Segment Knot1ID="A" Knot2ID="B"/><Segment Knot1ID="A" Knot2ID="B"/><Segment Knot1ID="B" Knot2ID="C"/>
        </Segments></Harness>)");
    harness->facetEntity(false);
    harness = storeAndReload(*harness);
    // Taken after the reload and used to the end of the test, which relies on updatePart refilling
    // this object instead of replacing it.
    const EntityFacetData& facets = *harness->getFacets();
    ASSERT_EQ(facets.getNodeVector().size(), 120u);
    EXPECT_EQ(facets.getTriangleList().size(), 220u);
    // The ends reach one radius beyond the knots at 0 and 10, so the cable radius is 0.1 at first.
    EXPECT_NEAR(facets.getNodeVector().front().getCoord(0), -0.1, 1e-12);
    EXPECT_NEAR(facets.getNodeVector().back().getCoord(0), 10.1, 1e-12);
    EXPECT_THAT(facets.getErrorString(), HasSubstr(R"(from "B" to "C" names an unknown knot)"));

    // With r = 0.5 the prism holds 10 * 1.25 * sin(36 degrees), about 7.35, and the two ends about
    // 0.52, together some 7.87.
    setNumbers(*harness, {{"#Cable radius", 0.5}});
    harness->updatePart();
    // A decagon of circumradius r has the area 5 r^2 sin(36 degrees); the round ends make nearly a sphere.
    EXPECT_NEAR(FacetMeasures(facets).volume, 10 * 1.25 * std::sin(pi / 5) + pi / 6, 0.06);
    EXPECT_GT(FacetMeasures(facets).worstNormal, 0.9);

    JsonDocument clipboard;
    clipboard.fromJson(harness->serialiseAsJSON());
    EntityCableHarness pasted;
    EntityMap made;
    ASSERT_TRUE(pasted.deserialiseFromJSON(clipboard.getConstObject(), {}, made));
    // The copy has the same text under an ID of its own, so editing one harness cannot alter the
    // other.
    EXPECT_EQ(pasted.getData()->getData(), harness->getData()->getData());
    EXPECT_NE(pasted.getData()->getEntityID(), harness->getData()->getEntityID());

    // Unreadable text must clear the former capsule and leave a message, not keep the old facets
    // on display.
    describe("<Harness><Knots>");
    EXPECT_THAT(facets.getNodeVector(), IsEmpty());
    EXPECT_THAT(facets.getErrorString(), HasSubstr("cannot be read"));
}

TEST(ShapeOperations, MeasurePointsFacesAndRadii)
{
    const double a[] = {0, 0, 0}, b[] = {2, 0, 0}, c[] = {0, 2, 0};
    // The last argument, 0.2, limits the distance from the plane only: 0.1 above is inside and 0.3
    // below is not. Within the plane the rim counts, as (1, 1) shows, but (1.1, 1) is outside
    // although it lies just 0.07 beyond the slanted side.
    const std::tuple<double, double, double, bool> points[] = {{0.5, 0.5, 0.1, true}, {0.5, 0.5, -0.3, false},
                                                               {1, 1, 0, true},       {1.1, 1, 0, false},
                                                               {-0.1, 1, 0, false},   {1, -0.1, 0, false}};
    for (const auto& [x, y, z, isInside] : points)
        EXPECT_EQ(GeometryOperations::checkPointInTriangle(x, y, z, a, b, c, 0.2), isInside) << x << ' ' << y;

    using Bin = GeometryOperations::HistogramBin;
    // Three bins of width (4 - 1) / 3 = 1. An inner limit belongs to the upper bin, so 2 falls
    // into the second; the greatest value has no bin above it and joins 3 in the last.
    EXPECT_THAT(GeometryOperations::getCurvatureRadiusHistogram({1, 2, 3, 4}, 3),
                ElementsAre(Bin{{1, 2}, 1}, Bin{{2, 3}, 1}, Bin{{3, 4}, 2}));
    // Equal radii would give bins of width zero, so they share a single bin.
    EXPECT_THAT(GeometryOperations::getCurvatureRadiusHistogram({5, 5}, 3), ElementsAre(Bin{{5, 5}, 2}));

    // Curvature is the inverse of the radius, 1 / 2.
    EXPECT_DOUBLE_EQ(GeometryOperations::getMaximumFaceCurvature(BRepPrimAPI_MakeCylinder(2, 1).Face()), 0.5);
    // An empty text means that the face is sound. With a minor radius above the major one, the
    // torus would cut through itself.
    EXPECT_EQ(GeometryChecker::CheckFace(BRepBuilderAPI_MakeFace(gp_Torus({}, 10, 2))), "");
    EXPECT_THAT(GeometryChecker::CheckFace(BRepBuilderAPI_MakeFace(gp_Torus({}, 2, 3))),
                HasSubstr("(minor radius (3.000000) >= major radius (2.000000) )"));
}

namespace {

/// The number of faces that each edge of the shape bounds, as the map gives them, counted by that number; degenerated
/// edges apart, under -1.
std::map<int, int> countBoundaryFaces(const TopoDS_Shape& shape)
{
    std::map<int, int> edges;
    const TopTools_IndexedDataMapOfShapeListOfShape faces = mapBoundaryFaces(shape);
    // Open CASCADE maps count from 1, and Extent is the last valid index.
    for (int index = 1; index <= faces.Extent(); ++index)
        ++edges[BRep_Tool::Degenerated(TopoDS::Edge(faces.FindKey(index))) ? -1 : faces(index).Extent()];
    return edges;
}

} // namespace

TEST(ShapeOperations, BoundaryFacesCountEachPassOfAWireAndOnlyThose)
{
    // A box's twelve edges bound two faces each.
    EXPECT_EQ(countBoundaryFaces(BRepPrimAPI_MakeBox(1, 2, 3).Shape()), (std::map<int, int>{{2, 12}}));
    // The one face of a sphere passes its seam twice; the poles are degenerated edges.
    EXPECT_EQ(countBoundaryFaces(BRepPrimAPI_MakeSphere(1).Shape()), (std::map<int, int>{{-1, 2}, {2, 1}}));

    // A square beside a loose edge: the square's rim bounds it once, the loose edge nothing.
    const TopoDS_Face square = BRepBuilderAPI_MakeFace(
        BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), true).Wire());
    const TopoDS_Edge loose = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 5), gp_Pnt(1, 0, 5));
    BRep_Builder builder;
    TopoDS_Compound apart;
    // The compound has no content to add to until this call.
    builder.MakeCompound(apart);
    builder.Add(apart, square);
    // The loose edge must be listed with an empty face list, giving the entry {0, 1} below.
    builder.Add(apart, loose);
    EXPECT_EQ(countBoundaryFaces(apart), (std::map<int, int>{{0, 1}, {1, 4}}));

    // An edge that lies in the face only as an internal one bounds nothing and is not listed.
    TopoDS_Face marked = square;
    // The copied face shares its content with the square and so with the compound, which is why
    // the compound was counted before this wire is added.
    TopoDS_Wire line;
    builder.MakeWire(line);
    builder.Add(line,
                BRepBuilderAPI_MakeEdge(gp_Pnt(0.2, 0.5, 0), gp_Pnt(0.8, 0.5, 0)).Edge().Oriented(TopAbs_INTERNAL));
    // Adding the square to the compound froze it, and the builder refuses to add to a frozen
    // shape.
    marked.Free(true);
    builder.Add(marked, line);
    EXPECT_EQ(countBoundaryFaces(marked), (std::map<int, int>{{1, 4}}));
}

} // namespace bv::test
