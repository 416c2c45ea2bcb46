/*
 * Checks how convertActorToGeode turns a VTK actor into an OSG geode. A small polydata actor with
 * one known colour per cell is converted, and the drawables are read back for order, colours and
 * render state. The tests rely on a fixed drawable order: points at index 0, the filled surface at
 * 1 and, when edges are shown, their lines at 2. A mapper of another kind must give a null geode
 * and a message on standard output.
 */
#include "VisualDataService/Conversion/SceneGeometry.h"

#include <osg/Geometry>
#include <osg/PolygonOffset>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataSetMapper.h>
#include <vtkDoubleArray.h>
#include <vtkLookupTable.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkUnstructuredGrid.h>

#include <gtest/gtest.h>

namespace bv::visual {
namespace {

/// Two vertex cells and three triangles, with cell scalars 0 to 4 in VTK's cell order, coloured by a table that
/// maps the value v to the red v / 4.
vtkSmartPointer<vtkActor> mixedCells()
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (int i = 0; i < 5; ++i)
        points->InsertNextPoint(i, i % 2, 0);
    // VTK numbers the cells of a polydata list by list, vertices before polygons, whatever the
    // order of the Set calls. The two vertex cells are therefore cells 0 and 1, and the triangles
    // cells 2 to 4.
    auto verts = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType i : {0, 1})
        verts->InsertNextCell(1, &i);
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    for (vtkIdType first : {0, 1, 2}) {
        const vtkIdType ids[3] = {first, first + 1, first + 2};
        polys->InsertNextCell(3, ids);
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetVerts(verts);
    data->SetPolys(polys);
    auto scalars = vtkSmartPointer<vtkDoubleArray>::New();
    for (int i = 0; i < 5; ++i)
        scalars->InsertNextValue(i);
    data->GetCellData()->SetScalars(scalars);

    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetNumberOfTableValues(5);
    for (int i = 0; i < 5; ++i)
        table->SetTableValue(i, i / 4.0, 0, 0, 1);
    // Each of the five entries covers a width of 1 centred on a whole number: 3 lies 3.5 above the
    // start, so it falls in entry 3 and gets the red 0.75.
    table->SetTableRange(-0.5, 4.5);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    mapper->SetLookupTable(table);
    // Without this the mapper would put its own scalar range over the table's, and the values
    // would land in other entries.
    mapper->UseLookupTableScalarRangeOn();
    mapper->SetScalarModeToUseCellData();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

TEST(SceneGeometry, CellColoursFollowTheCellsOfTheLists)
{
    const osg::ref_ptr<osg::Geode> geode = convertActorToGeode(mixedCells());
    // One drawable for each list that has cells. The indices used below depend on it, so a wrong
    // count ends the test here.
    ASSERT_EQ(geode->getNumDrawables(), 2u);

    const osg::Geometry& points = *geode->getDrawable(0)->asGeometry();
    const osg::Geometry& triangles = *geode->getDrawable(1)->asGeometry();
    ASSERT_EQ(triangles.getNumPrimitiveSets(), 1u);
    EXPECT_EQ(triangles.getPrimitiveSet(0)->getMode(), GL_TRIANGLES);
    EXPECT_EQ(triangles.getPrimitiveSet(0)->getNumIndices(), 9u);

    // Polygon k is cell 2 + k of the polydata, whose value is 2 + k.
    const auto& colours = dynamic_cast<const osg::Vec4Array&>(*triangles.getColorArray());
    // Colours are held per triangle corner, 3 * 3 = 9, not per point: point 2 belongs to all three
    // triangles and could not carry three colours.
    ASSERT_EQ(colours.size(), 9u);
    for (int k = 0; k < 3; ++k) {
        for (int vertex = 0; vertex < 3; ++vertex)
            EXPECT_NEAR(colours[3 * k + vertex].r(), (2 + k) / 4.0, 0.01) << k;
    }
    const auto& pointColours = dynamic_cast<const osg::Vec4Array&>(*points.getColorArray());
    // Vertex cell 1 has the value 1, so its red is 1 / 4. The tolerance leaves room for VTK's
    // table of 8-bit colours, where 0.25 becomes 64 / 255 or 63 / 255.
    EXPECT_NEAR(pointColours[1].r(), 0.25, 0.01);
}

TEST(SceneGeometry, SurfaceStateFollowsTheActorsProperty)
{
    {
        const vtkSmartPointer<vtkActor> actor = mixedCells();
        actor->GetProperty()->SetOpacity(0.5);
        actor->GetProperty()->EdgeVisibilityOn();
        actor->GetProperty()->SetEdgeColor(1, 1, 1);
        const osg::ref_ptr<osg::Geode> geode = convertActorToGeode(actor);
        ASSERT_EQ(geode->getNumDrawables(), 3u);
        const osg::Geometry& surface = *geode->getDrawable(1)->asGeometry();
        const osg::Geometry& edges = *geode->getDrawable(2)->asGeometry();
        EXPECT_EQ(surface.getStateSet()->getRenderingHint(), osg::StateSet::TRANSPARENT_BIN);
        // The edges lie exactly in the surface, so without an offset in depth the two would
        // flicker through each other.
        EXPECT_NE(surface.getStateSet()->getAttribute(osg::StateAttribute::POLYGONOFFSET), nullptr);
        // These compare pointers: the edges must share the surface's arrays and indices, not hold
        // equal copies.
        EXPECT_EQ(edges.getVertexArray(), surface.getVertexArray());
        EXPECT_EQ(edges.getPrimitiveSet(0), surface.getPrimitiveSet(0));
        EXPECT_EQ(edges.getStateSet()->getMode(GL_LIGHTING), osg::StateAttribute::OFF);
    }
    {
        // Without mapped colours the geometry takes the actor's colour and opacity, once.
        const vtkSmartPointer<vtkActor> actor = mixedCells();
        actor->GetMapper()->ScalarVisibilityOff();
        actor->GetProperty()->SetColor(0, 1, 0);
        const osg::ref_ptr<osg::Geode> geode = convertActorToGeode(actor);
        const auto& colours =
            dynamic_cast<const osg::Vec4Array&>(*geode->getDrawable(1)->asGeometry()->getColorArray());
        // One colour for the whole geometry, in contrast to the nine of the mapped case.
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_EQ(colours[0], osg::Vec4(0, 1, 0, 1));
        EXPECT_EQ(geode->getDrawable(1)->asGeometry()->getColorBinding(), osg::Geometry::BIND_OVERALL);
    }
}

TEST(SceneGeometry, OnlyPolydataIsConverted)
{
    auto mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    mapper->SetInputData(vtkSmartPointer<vtkUnstructuredGrid>::New());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    // The capture must begin before the call and ends with GetCapturedStdout, which also gives
    // standard output back to the test run.
    testing::internal::CaptureStdout();
    EXPECT_EQ(convertActorToGeode(actor), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR! Actor must use a vtkPolyDataMapper.\n");
}

} // namespace
} // namespace bv::visual
