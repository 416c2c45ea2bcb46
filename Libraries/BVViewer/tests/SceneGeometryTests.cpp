/*
 * Tests how stored bodies turn into triangles, edge segments and pixels. Most tests show an Open
 * CASCADE shape through a SceneNodeGeometry and compare the drawn area, length, volume or counts
 * with numbers that follow from the shape's dimensions. Colours are read from points of a rendered
 * picture, so a change of look is followed by a new render before hueAt or colorAt is asked again.
 * The last test checks materials without a scene.
 */
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneDrawing/Textures.h"
#include "BVViewer/SceneGeometry/IntersectionCapCalculator.h"
#include "BVViewer/tests/SceneTest.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <osg/ClipNode>

namespace bv::viewer::sceneTest {

using SceneBody = SceneTest;

TEST_F(SceneBody, AStoredBoxShowsShadedTransparentAndAsWireframe)
{
    SceneNodeGeometry* box = addBody(BRepPrimAPI_MakeBox(2, 3, 4));
    EXPECT_NEAR(drawn().volume, 24, 1e-4);
    // The edges of the box add up to 4 * (2 + 3 + 4) = 36, and each is drawn once for either face
    // beside it.
    EXPECT_NEAR(drawn().length, 2 * 36, 1e-4) << "each edge borders two faces";

    // A point on the face x = 2, which the camera at x = 10 sees; {2, 0, 2} below lies on the edge
    // between that face and y = 0.
    const osg::Vec3d onFace(2, 1, 1.5);
    const auto look = [&](const char* name) { render(name, {10, -5, 8}, {1, 1.5, 2}); };
    look("scene-solid");
    EXPECT_EQ(hueAt(onFace), "blue");
    EXPECT_LT(colorAt(onFace).r(), 0.3);
    EXPECT_EQ(hueAt({2, 0, 2}), "black");

    box->setTransparent(true);
    look("scene-transparent");
    EXPECT_EQ(hueAt(onFace), "blue");
    // Opaque blue has little red; the white behind a transparent face shines through and raises
    // it.
    EXPECT_GT(colorAt(onFace).r(), 0.7);
    EXPECT_EQ(box->getShapeNode()->getNodeMask() & 3, 2u) << "picked as an entity, but not for its faces";

    box->setTransparent(false);
    box->setWireframe(true);
    look("scene-wireframe");
    EXPECT_EQ(hueAt(onFace), "white");
    EXPECT_EQ(hueAt({2, 0, 2}), "blue");
}

// The steps share one body, so each depends on the flags left by those before it. A highlight
// brings out only the edges of a hidden body, a selection with setShowWhenSelected its faces too.
TEST_F(SceneBody, FlagsAndSettingsDecideWhatIsDrawn)
{
    SceneNodeGeometry* box = addBody(BRepPrimAPI_MakeBox(1, 1, 1));
    const auto parts = [&] { return std::pair(drawn().triangles > 0, drawn().segments > 0); };

    settings.edgeColorMode = ViewerSettings::edgeColorModeNoColor;
    box->applyEdgeColorSettings();
    EXPECT_EQ(parts(), std::pair(true, false));
    box->setWireframe(true);
    EXPECT_EQ(parts(), std::pair(false, true));
    box->setVisible(false);
    EXPECT_EQ(parts(), std::pair(false, false));
    box->setHighlighted(true);
    EXPECT_EQ(parts(), std::pair(false, true));
    box->setHighlighted(false);

    HandledVisualisers handled;
    box->setShowWhenSelected(true);
    box->setSelected(true, {}, true, {}, handled);
    EXPECT_EQ(parts(), std::pair(true, true)) << "solid, with its outline";
    box->setSelected(false, {}, true, {}, handled);
    EXPECT_EQ(parts(), std::pair(false, false));

    box->setWireframe(false);
    showFacets(*box, *storeBody(BRepPrimAPI_MakeBox(2, 2, 2)));
    // Asks the drawable itself, as drawn() finds nothing of a hidden body. The new facets wait
    // until the body is visible again, when the volume goes from 1 to 8.
    EXPECT_NEAR(Drawn(box->getTriangleDrawable()).volume, 1, 1e-5) << "a hidden body is not read";
    box->setVisible(true);
    EXPECT_NEAR(drawn().volume, 8, 1e-5);
}

TEST_F(SceneBody, ASelectedBodyIsOutlinedInTheHighlightColourUntilItIsDeselected)
{
    SceneNodeGeometry* box = addBody(BRepPrimAPI_MakeBox(2, 3, 4));
    const osg::Vec3d onEdge(2, 0, 2);
    const auto look = [&](const char* name) { render(name, {10, -5, 8}, {1, 1.5, 2}); };
    HandledVisualisers handled;

    box->setSelected(true, {}, true, {}, handled);
    look("scene-selected");
    EXPECT_EQ(hueAt(onEdge), "red");
    // The end of a hover over the selected body keeps its outline.
    box->setHighlighted(true);
    box->setHighlighted(false);
    look("scene-selected-after-hover");
    EXPECT_EQ(hueAt(onEdge), "red");

    box->setSelected(false, {}, true, {}, handled);
    look("scene-deselected");
    EXPECT_EQ(hueAt(onEdge), "black");
    box->setVisible(false);
    box->setSelected(true, {}, true, {}, handled);
    EXPECT_EQ(drawn().segments, 0) << "a hidden body stays hidden";
}

TEST_F(SceneBody, DamagedFacetsAreSkippedWithOneLogLine)
{
    const auto body = storeBody(BRepPrimAPI_MakeBox(1, 1, 1));
    const EntityFacetData& facets = *body->getFacets();
    auto* node = add<SceneNodeGeometry>(root, body.get());
    LogCapture log;

    std::vector<int64_t> corners = getDocument(facets)["Triangles"]["Node2"].get<std::vector<int64_t>>();
    // The box has 6 * 2 = 12 triangles. An index past the nodes spoils triangle 0 and a negative
    // one triangle 5, so 10 remain. FaceNames becomes a number, which must neither stop the
    // drawing nor add a log line.
    corners[0] = 1'000'000;
    corners[5] = -1;
    updateDocument(facets, bson::document("$set", bson::document("Triangles.Node2", corners, "FaceNames", 7)));
    showFacets(*node, *body);
    EXPECT_EQ(drawn().triangles, 10);
    EXPECT_EQ(node->getTriangleFaceIds().size(), 10u);
    EXPECT_THAT(log.takeTexts(), ElementsAre("Skipped 2 damaged element(s) of \"Geometry/Body\""));

    // A single y coordinate spoils the whole record, not just some triangles: it is refused, and
    // the 10 triangles of the last reading stay.
    updateDocument(facets, bson::document("$set", bson::document("Nodes.CoordY", std::vector{1.0})));
    showFacets(*node, *body);
    EXPECT_EQ(drawn().triangles, 10);
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("damaged EntityFacetData")));
}

TEST_F(SceneBody, FacesAndEdgesAreHighlightedByTheirNames)
{
    // Faces 0, 2 and 4 lie at the low end of x, y and z, and face 1 opposite to face 0.
    SceneNodeGeometry* box = addBody(BRepPrimAPI_MakeBox(2, 3, 4));
    const auto face = [&](const char* name) { return box->getFaceIdsFromName(name).front(); };
    const Drawn plain = drawn();

    EXPECT_EQ(box->getEdgeNameFromFaceIds(face("f2"), face("f0")), "f0;f2");
    EXPECT_EQ(box->getEdgeNameFromFaceIds(face("f2"), SceneNodeGeometry::noFace), "");
    EXPECT_EQ(box->getFaceIdFromEdgePrimitive(0), face("f0"));
    EXPECT_EQ(box->getFaceIdFromEdgePrimitive(plain.segments - 1), face("f5"));

    EXPECT_EQ(box->addSelectedEdge(face("f0"), face("f1")), nullptr);
    osg::Node* edge = box->addSelectedEdge(face("f0"), face("f2"));
    // The second hover edge replaces the first, which would add 2 more. What counts is the
    // selected edge along z with 4, the hover edge along y with 3 and the border of f4 with 2 * (2
    // + 3) = 10.
    box->setHoverEdge(face("f2"), face("f4"));
    box->setHoverEdge(face("f0"), face("f4"));
    box->setFaceEdgesHighlighted("f4", true, 3);
    EXPECT_NEAR(drawn().length - plain.length, 4 + 3 + 10, 1e-4);
    box->removeSelectedEdge(edge);
    box->setHoverEdgeNode(nullptr);
    box->clearFaceEdgesHighlights();
    EXPECT_EQ(drawn().segments, plain.segments);

    IntersectionCapCalculator::calculateCaps(*box, {0, 0, 1}, {0, 0, 1}, 3);
    // The cap measures 2 * 3 = 6 and face f1 measures 3 * 4 = 12. Selecting twice must give 18
    // both times, not 30, and deselecting once must bring back 6.
    for (const bool selected : {true, true, false}) {
        box->setFaceSelected(static_cast<int>(face("f1")), selected);
        EXPECT_NEAR(drawn().area - plain.area, 6 + (selected ? 12 : 0), 1e-4);
    }
    box->setFaceSelected(static_cast<int>(face("f1")), true);
    box->setHighlightColor({0, 255, 0});
    render("scene-face", {10, -5, 8}, {1, 1.5, 2});
    EXPECT_EQ(hueAt({2, 1, 3}), "green");
    EXPECT_EQ(hueAt({1, 0, 3}), "blue");
}

TEST_F(SceneBody, ALabelFitsIntoTheFacesThatItNamesInAnyUnit)
{
    // The end face of a WR-90 guide, in metres and in millimetres, labelled across its longer side.
    for (const double scale : {1.0, 1000.0}) {
        const double a = 0.02286 * scale, b = 0.01016 * scale, length = 0.06 * scale;
        auto* node = add<SceneNodeGeometry>(root);
        node->setText("1", {a / 2, b / 2, length}, {0, 0, 1}, {1, 0, 0});
        showFacets(*node, *storeBody(BRepPrimAPI_MakeBox(a, b, length)));

        struct FindLabel : osg::NodeVisitor {
            FindLabel() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
            void apply(osg::Geode& geode) override
            {
                if (geode.getName() == "TriangleText")
                    box.expandBy(geode.getBoundingBox());
            }
            osg::BoundingBox box;
        } label;
        node->getShapeNode()->accept(label);
        ASSERT_TRUE(label.box.valid()) << scale;
        EXPECT_GE(label.box.xMin(), 0) << scale;
        EXPECT_LE(label.box.xMax(), a) << scale;
        EXPECT_GE(label.box.yMin(), 0) << scale;
        EXPECT_LE(label.box.yMax(), b) << scale;
        EXPECT_GT(label.box.yMax() - label.box.yMin(), b / 5) << "readable at the size of the face: " << scale;
        EXPECT_NEAR(label.box.zMin(), length, b / 10) << scale;
        root.destroyChild(node);
    }
}

TEST_F(SceneBody, CapsLeaveHolesOpenAndFillIslands)
{
    // Cut through its middle, the torus is a ring between the radii 2 and 4, with the core as an island.
    TopoDS_Compound cored;
    BRep_Builder().MakeCompound(cored);
    BRep_Builder().Add(cored, BRepPrimAPI_MakeTorus(3, 1).Shape());
    BRep_Builder().Add(cored, BRepPrimAPI_MakeCylinder(gp_Ax2({0, 0, -1}, {0, 0, 1}), 1, 2).Shape());
    SceneNodeGeometry* body = addBody(cored);

    // Normal, cap area and outline length of each cut. The level one gives a ring of 12 pi and a
    // disc of pi, bounded by circles of radius 4, 2 and 1, together 14 pi long. The upright one
    // gives two discs of radius 1 and the cylinder's 2 by 2 section: 2 pi + 4 and 4 pi + 8.
    const std::tuple<osg::Vec3d, double, double> cuts[] = {{{0, 0, -1}, 13 * osg::PI, 14 * osg::PI},
                                                           {{1, 1, 0}, 2 * osg::PI + 4, 4 * osg::PI + 8}};
    for (const auto& [normal, area, outline] : cuts) {
        for (const double sceneRadius : {0, 4}) {
            IntersectionCapCalculator::calculateCaps(*body, normal, {}, sceneRadius);
            EXPECT_NEAR(Drawn(body->getCutCapFaces()).area, area, 0.01 * area);
            EXPECT_NEAR(Drawn(body->getCutCapOutline()).length, outline, 0.01 * outline);
        }
    }
    EXPECT_EQ(body->getCutCapFaces()->getStateSet()->getTextureAttributeList().size(), 0u) << "no hatching is found";

    useDeployedTextures();
    IntersectionCapCalculator::calculateCaps(*body, {0, 0, -1}, {}, 4);
    const osg::ref_ptr clip = new osg::ClipNode;
    // Keeps the half with z <= 0, so the camera above looks onto the cap against the normal that
    // was passed to calculateCaps.
    clip->addClipPlane(new osg::ClipPlane(0, 0, 0, -1, 0));
    clip->addChild(root.getShapeNode());
    render("scene-cut", {0, -8, 16}, {}, clip);
    EXPECT_EQ(hueAt({1.5, 0, 0}), "white");
    float darkest = 1, brightest = 0;
    // Hatching makes the cap bright in some places and dark in others; about 50 close samples
    // across the core catch both, where a single one could hit either.
    for (double x = -0.5; x < 0.5; x += 0.02) {
        darkest = std::min(darkest, colorAt({x, 0, 0}).b());
        brightest = std::max(brightest, colorAt({x, 0, 0}).b());
    }
    // Ambient light, and 0.8 of the headlight of 0.8 at an angle whose tangent is 1/2.
    EXPECT_NEAR(brightest, 0.06 + 0.64 * std::cos(std::atan(0.5)), 0.02) << "the cap is lit from the side that is seen";
    EXPECT_LT(darkest, 0.6 * brightest) << "and hatched";

    settings.cutplaneSolid = false;
    IntersectionCapCalculator::calculateCaps(*body, {0, 0, 1}, {}, 4);
    EXPECT_EQ(body->getCutCapFaces(), nullptr);
    EXPECT_NE(body->getCutCapOutline(), nullptr);
}

TEST_F(SceneBody, AChildIsDrawnAndCutWhereItsParentPutsIt)
{
    SceneNodeGeometry* parent = addBody(BRepPrimAPI_MakeBox(1, 1, 1));
    // Given row by row: x becomes 10 - y, and y becomes x. The child's box of 2 by 3 by 4
    // therefore lies at x from 7 to 10 and y from 0 to 2.
    parent->setStoredTransformation({0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    SceneNodeGeometry* child = addBody(BRepPrimAPI_MakeBox(2, 3, 4), parent);
    EXPECT_EQ(Drawn(child->getShapeNode()).box, osg::BoundingBox(7, 0, 0, 10, 2, 4));

    // The plane is given in scene coordinates: x = 8 there is y = 2 in the child's own. The
    // outline starts at y = 2 and not at 0 because it is kept in the child's coordinates.
    IntersectionCapCalculator::calculateCaps(*child, {1, 0, 0}, {8, 0, 0}, 1);
    EXPECT_NEAR(Drawn(child->getCutCapFaces()).area, 2 * 4, 1e-4);
    EXPECT_NEAR(Drawn(child->getCutCapOutline()).box.yMin(), 2, 1e-3);
}

TEST_F(SceneBody, TexturesAreSharedAndHavePlainNames)
{
    useDeployedTextures();
    EXPECT_TRUE(checkScenePlugins());
    EXPECT_EQ(getTexture("Gold"), getTexture("Gold"));
    EXPECT_EQ(getTexture("../Textures/Gold"), nullptr);
    EXPECT_EQ(getTexture("Silver"), nullptr);

    double height = 0;
    for (const std::string name : {"Rough", "Gold", "Aluminium", "Reflective"}) {
        ASSERT_TRUE(getTexture(name) && getTexture(name)->getImage()) << name;
        SceneNodeGeometry* ring = addBody(BRepPrimAPI_MakeTorus(gp_Ax2({0, 0, height += 2}, {0, 0, 1}), 2, 0.8));
        ring->setSurfaceColor({0.9, 0.9, 0.9});
        ring->setTextureType(name);
        ring->setReflective(name == "Reflective");
        ring->updateObjectColor();
    }
    render("scene-textures", {0, -18, 9}, {0, 0, 5});
    // The rings lie at z = 2, 4, 6 and 8 in the order of the names, and this point is on the
    // outside of the second. The surface colour is a plain grey, so the red has to come from the
    // texture.
    EXPECT_EQ(hueAt({0, -2.7, 4.4}), "red") << "gold";
}

TEST(SceneMaterial, KindsScaleTheColourAndUnknownOnesAreLogged)
{
    constexpr auto front = osg::Material::FRONT;
    // Metal takes 0.9 of the colour, while the alpha of 0.15 reaches both the diffuse and the
    // white specular part unchanged.
    const osg::ref_ptr metal = SceneNodeMaterial::create("Metal", {1, 0, 0, 0.15f});
    EXPECT_EQ(metal->getDiffuse(front), osg::Vec4(0.9f, 0, 0, 0.15f));
    EXPECT_EQ(metal->getSpecular(front), osg::Vec4(1, 1, 1, 0.15f));

    LogCapture log;
    // An unknown name drops the colour passed in: the red asked for gives way to OSG's default
    // grey of 0.8.
    EXPECT_EQ(SceneNodeMaterial::create("rough", {1, 0, 0, 1})->getDiffuse(front), osg::Vec4(0.8f, 0.8f, 0.8f, 1));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown material \"rough\""));
}

} // namespace bv::viewer::sceneTest
