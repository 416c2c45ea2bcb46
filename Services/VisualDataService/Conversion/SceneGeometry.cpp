/*
 * Converts a VTK actor with polygonal data into an OpenSceneGraph geode. The mapper is brought up
 * to date and its scalars are mapped to colours once; then each of the four cell lists becomes a
 * geometry of its own, with a running cell offset to find its per-cell data. Points are copied out
 * for each cell that uses them, so normals, colours and texture coordinates can be bound per
 * vertex throughout. Consecutive cells of a like shape are gathered into one primitive set. The
 * actor's property then decides blending, culling, lighting and wireframe, and a surface with
 * visible edges gets a second geometry that shares its vertices.
 */
#include "VisualDataService/Conversion/SceneGeometry.h"

#include <osg/Geometry>
#include <osg/LightModel>
#include <osg/LineWidth>
#include <osg/PolygonMode>
#include <osg/PolygonOffset>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace bv::visual {
namespace {

enum class CellKind { Vertices, Lines, Polygons, Strips };

/// The primitive that draws a run of cells of this kind and size, when such a run can be one primitive set.
std::optional<GLenum> mergedMode(CellKind kind, vtkIdType size)
{
    // A run can be merged only where the primitive splits its vertices into independent pieces of
    // fixed size: two triangles are six vertices of one GL_TRIANGLES. Polylines, strips and larger
    // polygons would run into each other, so they get no merged mode.
    switch (kind) {
    case CellKind::Vertices: return GL_POINTS;
    case CellKind::Lines: return size == 2 ? std::optional<GLenum>(GL_LINES) : std::nullopt;
    case CellKind::Polygons:
        if (size == 3)
            return GL_TRIANGLES;
        return size == 4 ? std::optional<GLenum>(GL_QUADS) : std::nullopt;
    case CellKind::Strips: return std::nullopt;
    }
    return std::nullopt;
}

// The primitive for a cell drawn by itself, used where mergedMode gives none, such as a polyline
// of five points or a polygon with six corners.
GLenum singleMode(CellKind kind)
{
    switch (kind) {
    case CellKind::Vertices: return GL_POINTS;
    case CellKind::Lines: return GL_LINE_STRIP;
    case CellKind::Polygons: return GL_POLYGON;
    case CellKind::Strips: return GL_TRIANGLE_STRIP;
    }
    return GL_POINTS;
}

// Says where a normal or colour is looked up, by point or by cell. In the finished geometry both
// kinds are written out per vertex.
enum class Binding { None, PerVertex, PerCell };

// Reads four bytes, red, green, blue and alpha, and scales them to 0 to 1: 255 becomes 1 and 51
// becomes 0.2.
osg::Vec4 colourOf(const unsigned char* rgba)
{
    return {float(rgba[0] / 255.0), float(rgba[1] / 255.0), float(rgba[2] / 255.0), float(rgba[3] / 255.0)};
}

/// A scene is stored as a result and drawn as it stands, so a coordinate beyond single precision, or one that is no
/// number at all, ends the picture rather than reaching the viewer.
osg::Vec3 requireFinite(const osg::Vec3& vector)
{
    if (!std::isfinite(vector.x()) || !std::isfinite(vector.y()) || !std::isfinite(vector.z()))
        throw std::runtime_error("The picture's geometry holds numbers that are not finite, so it is not stored.");
    return vector;
}

osg::Vec3 vectorOf(vtkDataArray* array, vtkIdType tuple)
{
    // GetTuple writes as many numbers as the array has components, so the array must have no more
    // than three.
    double values[3];
    array->GetTuple(tuple, values);
    return {float(values[0]), float(values[1]), float(values[2])};
}

/// Collects the primitive sets of one geometry, merging consecutive cells that one primitive can draw.
class PrimitiveRuns {
public:
    PrimitiveRuns(osg::Geometry& geometry, CellKind kind) : m_geometry(geometry), m_kind(kind) {}
    // The last run is still open when the cells end, so it is written here. The geometry must
    // therefore outlive this object, and its primitive sets are complete only after it is gone.
    ~PrimitiveRuns() { flush(); }

    // Cells must come in the order of their vertices, without gaps, since a merged run keeps just
    // its first index and a count. Triangles at 0 and 3 followed by a pentagon at 6 give one
    // GL_TRIANGLES set from 0 with 6 vertices, then one GL_POLYGON set from 6 with 5.
    void addCell(GLint first, vtkIdType size)
    {
        const std::optional<GLenum> mode = mergedMode(m_kind, size);
        if (mode && m_count > 0 && m_mode == *mode) {
            m_count += GLsizei(size);
            return;
        }
        // The open run is closed before the new cell is handled, which keeps the primitive sets in
        // cell order.
        flush();
        if (mode) {
            m_mode = *mode;
            m_first = first;
            m_count = GLsizei(size);
        } else {
            m_geometry.addPrimitiveSet(new osg::DrawArrays(singleMode(m_kind), first, GLsizei(size)));
        }
    }

private:
    void flush()
    {
        // A count of zero means that no run is open, so flushing twice adds nothing.
        if (m_count > 0)
            m_geometry.addPrimitiveSet(new osg::DrawArrays(m_mode, m_first, m_count));
        m_count = 0;
    }

    osg::Geometry& m_geometry;
    CellKind m_kind;
    GLenum m_mode = GL_POINTS;
    GLint m_first = 0;
    GLsizei m_count = 0;
};

void setTransparent(osg::StateSet& state)
{
    // The transparent bin is drawn after the opaque one, so that there is something behind to
    // blend with. Culling is off because back faces show through.
    state.setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    state.setMode(GL_BLEND, osg::StateAttribute::ON);
    state.setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
}

void setUpState(osg::Geometry& geometry, vtkProperty& property, CellKind kind, bool transparent, bool hasNormals)
{
    osg::StateSet& state = *geometry.getOrCreateStateSet();
    // Either source is enough: the opacity of the whole actor, or a single mapped colour with
    // alpha below one.
    if (property.GetOpacity() < 1.0 || transparent)
        setTransparent(state);
    if (property.GetRepresentation() == VTK_WIREFRAME) {
        auto* lineWidth = new osg::LineWidth(1.0f);
        lineWidth->setWidth(property.GetLineWidth());
        state.setAttributeAndModes(lineWidth, osg::StateAttribute::ON);
        state.setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE),
                                   osg::StateAttribute::ON);
        state.setMode(GL_LINE_SMOOTH, osg::StateAttribute::ON);
    }
    // Culling is only ever switched off here; when the property asks for it, the mode is left as
    // it is inherited or set above.
    if (!property.GetBackfaceCulling())
        state.setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    // Without normals there is nothing to compute light from, so such a geometry shows its plain
    // colours. Wireframes are unlit even with normals.
    if (hasNormals && property.GetLighting()) {
        if (property.GetRepresentation() == VTK_WIREFRAME) {
            state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
        } else {
            state.setMode(GL_LIGHTING, osg::StateAttribute::ON);
            auto* model = new osg::LightModel;
            // Open surfaces are seen from behind as well, and two-sided lighting lights those
            // faces with the normal reversed.
            model->setTwoSided(true);
            state.setAttributeAndModes(model, osg::StateAttribute::ON);
        }
    } else {
        state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    }
    // Has to come last, as it overrides the lighting chosen above for lines that have normals.
    if (kind == CellKind::Lines)
        state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
}

/// One cell list as one geometry. Per-cell data of the polydata are indexed over all of its cells, in the order
/// vertices, lines, polygons, strips, so those of this list begin after the cells of the lists before it.
osg::ref_ptr<osg::Geometry> convertCellArray(vtkActor& actor, vtkPolyData& polyData, vtkUnsignedCharArray* mapped,
                                             vtkCellArray& cells, CellKind kind, vtkIdType firstCell)
{
    // The caller takes null as nothing to draw.
    if (cells.GetNumberOfCells() == 0)
        return nullptr;
    vtkProperty& property = *actor.GetProperty();
    auto* mapper = vtkPolyDataMapper::SafeDownCast(actor.GetMapper());

    vtkDataArray* pointNormals = polyData.GetPointData()->GetNormals();
    vtkDataArray* cellNormals = polyData.GetCellData()->GetNormals();
    Binding normals = Binding::None;
    // Flat shading passes over point normals and needs cell normals; if those are missing too, the
    // geometry has no normals and is drawn unlit.
    if (property.GetInterpolation() != VTK_FLAT && pointNormals)
        normals = Binding::PerVertex;
    else if (cellNormals)
        normals = Binding::PerCell;

    Binding colours = Binding::None;
    if (mapper && mapper->GetScalarVisibility() && mapped) {
        // Unless cell data are asked for by mode, point scalars win where there are any, and
        // otherwise the mapped colours are taken as one per cell. This choice must agree with how
        // the colours were mapped, because it decides whether they are indexed by point or by
        // cell.
        if (mapper->GetScalarMode() == VTK_SCALAR_MODE_USE_CELL_DATA)
            colours = Binding::PerCell;
        else
            colours = polyData.GetPointData()->GetScalars() ? Binding::PerVertex : Binding::PerCell;
    }
    vtkDataArray* textureCoordinates = polyData.GetPointData()->GetTCoords();

    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normalArray = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec4Array> colourArray = new osg::Vec4Array;
    osg::ref_ptr<osg::Vec2Array> textureArray = new osg::Vec2Array;
    // Room for one vertex per corner, not per point: two triangles that share an edge have four
    // points but six vertices here.
    vertices->reserve(cells.GetNumberOfConnectivityIds());

    vtkPoints* points = polyData.GetPoints();
    bool transparent = false;
    {
        // The inner block ends the life of the runs object, which writes its last primitive set,
        // before the geometry is handed on.
        PrimitiveRuns runs(*geometry, kind);
        vtkIdType cell = firstCell;
        auto iterator = vtk::TakeSmartPointer(cells.NewIterator());
        for (iterator->GoToFirstCell(); !iterator->IsDoneWithTraversal(); iterator->GoToNextCell(), ++cell) {
            vtkIdType size = 0;
            const vtkIdType* ids = nullptr;
            iterator->GetCurrentCell(size, ids);
            // Called before the cell's vertices are added, so the present size of the array is the
            // index of its first one.
            runs.addCell(GLint(vertices->size()), size);

            osg::Vec4 cellColour;
            if (colours == Binding::PerCell) {
                // The mapped colours are a flat list of bytes, four to a colour: cell 5 starts at
                // byte 20. The cell number counts from the start of the polydata, not of this
                // list.
                cellColour = colourOf(mapped->GetPointer(4 * cell));
                transparent |= cellColour.a() < 1.0f;
            }
            const osg::Vec3 cellNormal = normals == Binding::PerCell ? vectorOf(cellNormals, cell) : osg::Vec3();
            for (vtkIdType i = 0; i < size; ++i) {
                const vtkIdType point = ids[i];
                double xyz[3];
                points->GetPoint(point, xyz);
                // The check follows the narrowing to float, so a double such as 1e300 that is
                // finite in itself is caught as well.
                vertices->push_back(requireFinite({float(xyz[0]), float(xyz[1]), float(xyz[2])}));
                if (normals == Binding::PerVertex)
                    normalArray->push_back(requireFinite(vectorOf(pointNormals, point)));
                else if (normals == Binding::PerCell)
                    normalArray->push_back(requireFinite(cellNormal));
                if (colours == Binding::PerVertex) {
                    const unsigned char* rgba = mapped->GetPointer(4 * point);
                    colourArray->push_back(colourOf(rgba));
                    // One point that is not fully opaque makes the whole geometry transparent, as
                    // blending is set per geometry.
                    transparent |= rgba[3] < 255;
                } else if (colours == Binding::PerCell) {
                    colourArray->push_back(cellColour);
                }
                if (textureCoordinates) {
                    // Three places, because the array may hold three components per point; the
                    // third is dropped.
                    double uv[3] = {0, 0, 0};
                    textureCoordinates->GetTuple(point, uv);
                    textureArray->push_back({float(uv[0]), float(uv[1])});
                }
            }
        }
    }

    geometry->setVertexArray(vertices);
    // Cell normals were repeated for each corner above, so they too are bound per vertex.
    if (normals != Binding::None)
        geometry->setNormalArray(normalArray, osg::Array::BIND_PER_VERTEX);
    // With no mapped colours one colour serves the whole geometry, and the actor's opacity goes in
    // as its alpha.
    if (colours == Binding::None) {
        const double* colour = property.GetColor();
        colourArray->push_back({float(colour[0]), float(colour[1]), float(colour[2]), float(property.GetOpacity())});
        geometry->setColorArray(colourArray, osg::Array::BIND_OVERALL);
    } else {
        geometry->setColorArray(colourArray, osg::Array::BIND_PER_VERTEX);
    }
    if (textureCoordinates)
        geometry->setTexCoordArray(0, textureArray, osg::Array::BIND_PER_VERTEX);
    setUpState(*geometry, property, kind, transparent, normals != Binding::None);
    return geometry;
}

/// Draws the polygon edges of a surface as lines over it, sharing its vertices and primitive sets.
void addEdgeOverlay(osg::Geode& geode, osg::Geometry* surface, vtkProperty& property)
{
    // Applies to filled surfaces with visible edges; a wireframe already shows its edges as lines.
    if (!surface || property.GetRepresentation() != VTK_SURFACE || !property.GetEdgeVisibility())
        return;
    osg::ref_ptr<osg::Geometry> edges = new osg::Geometry;
    edges->setVertexArray(surface->getVertexArray());
    // The primitive sets are shared, not copied, so the surface must be complete by now, and a
    // later change to one of them would show in both geometries.
    for (unsigned i = 0; i < surface->getNumPrimitiveSets(); ++i)
        edges->addPrimitiveSet(surface->getPrimitiveSet(i));
    const double* colour = property.GetEdgeColor();
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    colours->push_back({float(colour[0]), float(colour[1]), float(colour[2]), float(property.GetOpacity())});
    edges->setColorArray(colours, osg::Array::BIND_OVERALL);

    osg::StateSet& state = *edges->getOrCreateStateSet();
    state.setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE),
                               osg::StateAttribute::ON);
    state.setAttributeAndModes(new osg::LineWidth(property.GetLineWidth()), osg::StateAttribute::ON);
    state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // Set explicitly both ways, so that the edges of culled back faces vanish together with those
    // faces.
    state.setMode(GL_CULL_FACE, property.GetBackfaceCulling() ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
    if (property.GetOpacity() < 1.0)
        setTransparent(state);

    // Edges and surface lie at the same depth. The offset pushes the filled polygons slightly
    // back, so that the lines are not broken up by the surface they lie on.
    osg::StateSet& surfaceState = *surface->getOrCreateStateSet();
    surfaceState.setAttributeAndModes(new osg::PolygonOffset(1.0f, 1.0f), osg::StateAttribute::ON);
    surfaceState.setMode(GL_POLYGON_OFFSET_FILL, osg::StateAttribute::ON);
    geode.addDrawable(edges);
}

} // namespace

osg::ref_ptr<osg::Geode> convertActorToGeode(vtkActor* actor)
{
    // The update runs the mapper's pipeline and has to come before its input is read, or the
    // polydata could be out of date or empty.
    vtkMapper* mapper = actor->GetMapper();
    if (mapper)
        mapper->Update();
    auto* polyData = mapper ? vtkPolyData::SafeDownCast(mapper->GetInput()) : nullptr;
    // The class name is compared as well, so a type derived from vtkPolyData is refused although
    // the cast accepts it. The caller gets null in either case.
    if (!polyData || std::string_view(polyData->GetClassName()) != "vtkPolyData") {
        std::cout << "ERROR! Actor must use a vtkPolyDataMapper." << std::endl;
        return nullptr;
    }

    // Mapped once for the four lists. The result can be null, when there are no scalars to colour
    // by, and convertCellArray then falls back on the property's colour.
    vtkUnsignedCharArray* mapped = mapper->MapScalars(polyData, 1.0);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    vtkProperty& property = *actor->GetProperty();
    vtkIdType firstCell = 0;
    // The order must stay that in which VTK numbers the cells of a polydata, since the offset
    // below is summed along it.
    const std::pair<vtkCellArray*, CellKind> lists[] = {{polyData->GetVerts(), CellKind::Vertices},
                                                        {polyData->GetLines(), CellKind::Lines},
                                                        {polyData->GetPolys(), CellKind::Polygons},
                                                        {polyData->GetStrips(), CellKind::Strips}};
    for (const auto& [cells, kind] : lists) {
        if (!cells)
            continue;
        osg::ref_ptr<osg::Geometry> geometry = convertCellArray(*actor, *polyData, mapped, *cells, kind, firstCell);
        // Counted before the null check, so the offset does not depend on whether a geometry was
        // made. With 2 vertex cells and 3 lines, the polygons start at cell 5.
        firstCell += cells->GetNumberOfCells();
        if (!geometry)
            continue;
        geode->addDrawable(geometry);
        // Vertices and lines have no polygon edges to draw.
        if (kind == CellKind::Polygons || kind == CellKind::Strips)
            addEdgeOverlay(*geode, geometry.get(), property);
    }
    return geode;
}

} // namespace bv::visual
