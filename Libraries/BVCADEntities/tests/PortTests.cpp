#include "ShapeTest.h"

#include "BVCADEntities/Annotations/EntityFarfieldDump.h"
#include "BVCADEntities/Annotations/EntityFieldDump.h"
#include "BVCADEntities/Ports/EntityLumpedFDTDPort.h"
#include "BVCADEntities/Ports/EntityMicrostripPort.h"
#include "BVCADEntities/Ports/EntityWaveguidePort.h"

namespace bv::test {

using Ports = ShapeTest;

TEST_F(Ports, ALumpedPortIsABoxARectangleOrAWire)
{
    struct Case {
        double x, y, z, radius;
        std::vector<double> box;
    };
    const Case cases[] = {
        {1, -2, 3, 0, {0, 1, -2, 0, 0, 3}},
        {0.001, 2, 3, 0, {0.0005, 0.0005, 0, 2, 0, 3}},
        {1, 0, 3, 0, {0, 1, 0, 0, 0, 3}},
        {0, 10, 0, 0, {-0.05, 0.05, 0, 10, -0.05, 0.05}},
        {0, 0, 1, 0, {-0.01, 0.01, -0.01, 0.01, 0, 1}},
        {10, 0, 0, 0.2, {0, 10, -0.2, 0.2, -0.2, 0.2}},
        {0, 0, 0, 1, {}},
    };
    auto port = create<EntityLumpedFDTDPort>("Ports/1");
    for (const Case& range : cases) {
        setNumbers(*port, {{"#Xmax", range.x}, {"#Ymax", range.y}, {"#Zmax", range.z}});
        port->setBrep(port->createShape(range.radius, 0.001));
        EXPECT_THAT(getBox(*port), isNear(range.box)) << range.x << ' ' << range.y << ' ' << range.z;
    }
}

TEST_F(Ports, ALabelStandsBesideItsPortAndFollowsItsName)
{
    auto port = create<EntityLumpedFDTDPort>("Ports/1");
    port->setName("Ports/2");
    EXPECT_THAT(observer.getActions(), IsEmpty());
    setNumbers(*port, {{"#Xmax", 1}, {"#Ymax", 1}, {"#Zmax", 1}});
    choose(*port, "Text normal", "-Z");
    port->createShape(0, 0);

    storeAndReload(*port)->setName("Ports/3");
    EXPECT_EQ(json::getString(getLastMessage(), "Model.Item.TextString"), "3");
    EXPECT_THAT(json::getDoubleVector(getLastMessage(), "Model.Item.TextPosition"),
                isNear({0.5, 0.5, -0.001 * std::sqrt(3)}));
    EXPECT_THAT(json::getDoubleVector(getLastMessage(), "Model.Item.TextDirU"), isNear({0, 1, 0}));
    EXPECT_FALSE(json::getBool(getLastMessage(), "Model.Item.BackFace.Culling"));
    EXPECT_ANY_THROW(restore(without(getDocument(*port), "TextPosY")));
}

TEST_F(Ports, AMicrostripPortIsLabelledWhereTheWaveEnters)
{
    auto port = create<EntityMicrostripPort>("Ports/1");
    EXPECT_TRUE(port->createShape(0, 0).IsNull());

    setNumbers(*port, {{"#Xmax", 1}, {"#Ymax", 2}, {"#Zmax", 3}});
    port->setBrep(port->createShape(0, 0));
    const double h = 0.001 * std::sqrt(14);
    EXPECT_THAT(getBox(*port), isNear({-h, 1 + h, -h, 2 + h, -h, 3 + h}));
    EXPECT_THAT(port->getLabel().position, isNear({0.5, 1, -2 * h}));
    EXPECT_THAT(port->getLabel().normal, isNear({0, 0, -1}));
    EXPECT_THAT(port->getLabel().direction, isNear({-1, 0, 0}));
}

TEST_F(Ports, AWaveguidePortIsLabelledAlongItsLongerSide)
{
    using Vector = ShapeLabel::Vector;
    const std::tuple<Vector, Vector, Vector> cases[] = {{{0, 2, 1}, {-1, 0, 0}, {0, -1, 0}},
                                                        {{0, 1, 2}, {-1, 0, 0}, {0, 0, 1}},
                                                        {{1, 0, 2}, {0, 1, 0}, {0, 0, 1}},
                                                        {{1, 1, 0}, {0, 0, 1}, {0, -1, 0}},
                                                        {{1, 1, 1}, {0.7071, 0.7071, 0}, {0, 0, 0}}};
    auto port = create<EntityWaveguidePort>("Solver/Ports/WG1");
    for (const auto& [corner, normal, reading] : cases) {
        port->renewFacets();
        std::vector<Geometry::Node>& nodes = port->getFacets()->getNodeVector();
        nodes.resize(2);
        nodes[1].setCoords(corner[0], corner[1], corner[2]);
        for (Geometry::Node& node : nodes)
            node.setNormals(normal[0], normal[1], normal[2]);
        port->postGeometryUpdates();
        port->storeUpdatedFacets();

        const ShapeLabel label = storeAndReload(*port)->getLabel();
        EXPECT_EQ(label.direction, reading);
        EXPECT_EQ(label.text, reading == Vector() ? "" : "WG1");
        EXPECT_EQ(json::exists(getLastMessage(), "Model.Item.TextString"), !label.text.empty());
        EXPECT_EQ(json::getUInt64(getLastMessage(), "Model.Item.Version"),
                  modelState.getCurrentEntityVersion(port->getFacetsStorageID()));
    }
}

TEST_F(Ports, PickedFacesAreFoundAgainInARebuiltBody)
{
    auto annotation = create<EntityFaceAnnotation>("Terminals/Feed");
    for (const auto& [body, face] : {std::pair("Geometry/B", "f5"), {"Geometry/A", "gone"}, {"Geometry/B", "f1"}}) {
        EntityFaceAnnotationData pick;
        pick.setData(body, 0, face);
        annotation->addFacePick(pick);
    }
    annotation = storeAndReload(*annotation);
    std::list<std::string> bodies{"stale"};
    annotation->getGeometryNames(bodies);
    EXPECT_THAT(bodies, ElementsAre("Geometry/A", "Geometry/B"));

    const auto rebuilt = storeAndReload(*createBody(BRepPrimAPI_MakeBox(4, 5, 6), "Geometry/B"));
    std::vector<std::vector<double>> boxes;
    for (const TopoDS_Shape& face : annotation->findFacesFromShape(rebuilt->getBrepEntity())) {
        EntityBrep piece;
        piece.setBrep(face);
        boxes.push_back(getBox(piece));
    }
    EXPECT_THAT(boxes, ElementsAre(isNear({0, 4, 0, 5, 6, 6}), isNear({4, 4, 0, 5, 0, 6})));
}

TEST_F(Ports, MonitorsShowOnlyTheSettingsThatApply)
{
    const auto shown = [](EntityBase& monitor) {
        std::vector<std::string> names;
        for (const EntityPropertiesBase* property : monitor.getProperties().getListOfAllProperties()) {
            if (property->getVisible() && !property->getReadOnly())
                names.push_back(property->getName());
        }
        return names;
    };
    using testing::UnorderedElementsAre;
    EntityFieldDump field;
    EXPECT_THAT(shown(field), UnorderedElementsAre("Type", "Frequencies", "Subrange", "Mode"));
    choose(field, "Type", "Electric Field (Time Domain)");
    choose(field, "Mode", "Index based");
    EXPECT_TRUE(field.updateFromProperties());
    EXPECT_FALSE(field.updateFromProperties());
    EXPECT_THAT(shown(field), UnorderedElementsAre("Type", "Subrange", "Mode", "Step x", "Step y", "Step z"));

    EntityFarfieldDump farField;
    choose(farField, "Type", "1D (Phi constant)");
    EXPECT_TRUE(farField.updateFromProperties());
    EXPECT_THAT(shown(farField), UnorderedElementsAre("Type", "Frequencies", "Phi cut (deg.)", "Theta min (deg.)",
                                                      "Theta max (deg.)", "Theta steps"));
    setNumbers(farField, {{"Theta max (deg.)", 45}});
    choose(farField, "Type", "2D");
    farField.updateFromProperties();
    EXPECT_THAT(shown(farField), UnorderedElementsAre("Type", "Frequencies", "Phi steps", "Theta steps"));
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(&farField, "Theta max (deg.)"), 180);
}

} // namespace bv::test
