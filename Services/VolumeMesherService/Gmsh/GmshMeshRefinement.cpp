/*
 * Works out how fine each part of the model is to be meshed and hands the result to gmsh as size
 * fields. computeGlobalSizes comes first, because the later steps compare with its lengths.
 * Curvature sizes are collected per face of a shape before the import and tied to surface tags
 * after it. Shapes, curvature and the user's list all end in addRefinement, which groups entities
 * by size in m_refinements. The field functions then build gmsh fields from those groups and from
 * the listed points, and join them in a Min field, so the smallest size wins wherever several
 * apply.
 */
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Gmsh/GmshShapeMap.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <charconv>
#include <cmath>
#include <optional>

namespace bv::tetMesher {

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// gmsh's field options take lists of doubles; a double holds every 32-bit tag exactly.
std::vector<double> toNumbers(const std::set<int>& tags)
{
    return {tags.begin(), tags.end()};
}

} // namespace

// Gives the shortest text that reads back as the same double, with a "." whatever the locale. It
// serves both as the key of m_refinements and inside gmsh expressions, so equal sizes must give
// equal text. 32 characters are enough for any double.
std::string GmshMeshRefinement::formatNumber(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    return {buffer, end};
}

void GmshMeshRefinement::computeGlobalSizes(const BoundingBox& box, const TetMeshSettings& settings)
{
    const double diagonal = box.getDiagonal();
    double size = settings.maxEdgeLength;
    m_globalSizeSetting = "Maximum edge length";
    // The steps can only make the size smaller: a diagonal of 100 in 20 steps gives 5, which
    // replaces a maximum length of 8 but not one of 4.
    if (settings.stepsAlongDiagonal > 0 && diagonal / settings.stepsAlongDiagonal < size) {
        size = diagonal / settings.stepsAlongDiagonal;
        m_globalSizeSetting = "Number of steps along diagonal";
    }
    m_globalMaxEdgeLength = size;

    // A relative radius is a multiple of half the diagonal: 1.5 with a diagonal of 100 gives 75.
    double radius = settings.boundingSphereRadius;
    if (!settings.absoluteBoundingSphere)
        radius *= diagonal * 0.5;
    // The circumference over the steps: a radius of 75 in 36 steps gives about 13.1.
    m_sphereEdgeLength =
        settings.stepsOnSphereCircumference > 0 ? radius * twoPi / settings.stepsOnSphereCircumference : 0;
    if (settings.boundingSphereRadius > diagonal * 0.5 && m_sphereEdgeLength < size) {
        m_globalMaxEdgeLength = m_sphereEdgeLength;
        m_globalSizeSetting = "Steps on bounding sphere circumference";
    }

    // Away from refined entities the size may grow up to the limit, which it reaches at the
    // grading distance; addRefinementFields and getVolumeGrading take their slope from these two.
    m_gradingLimit = m_sphereEdgeLength;
    m_gradingDistance = radius;
    // Without a sphere the diagonal takes its place, with a limit of about 31.4 for a diagonal of
    // 100. This also keeps the distance, by which the slope is divided, from being 0.
    if (radius == 0) {
        m_gradingDistance = diagonal;
        m_gradingLimit = diagonal * pi / 10;
    }
}

namespace {

/// A body's own length, 0 while it follows the mesh's setting. One stored before the lengths had their range may be
/// below 0, which means nothing, and is refused by the body's name.
std::optional<double> readOwnLength(const EntityGeometry& shape, const char* name)
{
    const auto* own = shape.getProperties().getProperty<EntityPropertiesDouble>(name);
    if (!own)
        return std::nullopt;
    // The error is thrown as a std::string, so a handler for std::exception does not catch it.
    if (own->getValue() < 0)
        throw std::string("ERROR: \"") + name + "\" of " + shape.getName() + " is " +
            NumberText::toText(own->getValue()) + "; it must be 0, which follows the mesh's setting, or above.\n";
    return own->getValue();
}

} // namespace

// Fills one entry per face of a single shape, in the order of the explorer. The lists are cleared
// at the start, so assignFaceCurvatureSizes has to use them before the next shape is collected.
void GmshMeshRefinement::collectFaceCurvatureSizes(EntityGeometry& shape, const TopoDS_Shape& brep,
                                                   const TetMeshSettings& settings)
{
    m_faceCurvatureSizes.clear();
    m_faceCurvatureSources.clear();
    bool isShapes = false;
    bool enabled = settings.curvatureRefinement;
    double steps = settings.stepsPerCircle;
    double minRadius = settings.minCurvatureRadius;
    double deviation = settings.maxDeviation;

    EntityProperties& properties = shape.getProperties();
    const auto* const mode = properties.getProperty<EntityPropertiesSelection>("Mesh refinement");
    const auto* const local = properties.getProperty<EntityPropertiesBoolean>("Curvature refinement");
    // The shape's own values count only when its mode says so and it has the switch; otherwise the
    // mesh's settings hold.
    if (mode && mode->getValue() == "Local setting" && local) {
        enabled = local->getValue();
        isShapes = true;
        if (const auto* own = properties.getProperty<EntityPropertiesInteger>("Number of steps per circle")) {
            steps = own->getValue();
            // Fewer would turn the shape's refinement by steps off without a word.
            if (enabled && own->getValue() < 1)
                throw std::string("ERROR: \"Number of steps per circle\" of ") + shape.getName() + " is " +
                    std::to_string(own->getValue()) + "; it must be at least 1.\n";
        }
        minRadius = readOwnLength(shape, "Minimum curvature refinement radius").value_or(minRadius);
        deviation = readOwnLength(shape, "Maximum deviation of mesh from shape").value_or(deviation);
    }

    for (TopExp_Explorer faces(brep, TopAbs_FACE); faces.More(); faces.Next()) {
        double size = 0;
        const char* setting = "Number of steps per circle";
        if (enabled) {
            const double curvature = GeometryOperations::getMaximumFaceCurvature(TopoDS::Face(faces.Current()));
            // A flat face has curvature 0 and keeps size 0, which means no refinement.
            if (curvature > 0) {
                const double radius = 1 / curvature;
                // The steps divide the circle of the tightest radius: radius 10 in 20 steps gives
                // about 3.14. A radius below the minimum gets no size from the steps, but can
                // still get one from the deviation.
                if (radius >= minRadius && steps > 0)
                    size = radius * twoPi / steps;
                if (deviation > 0 && radius > deviation) {
                    // The chord whose arc rises by the deviation above it: radius 10 and deviation
                    // 0.1 give 2 * sqrt(2 - 0.01), about 2.82. A radius above the deviation keeps
                    // the root's argument positive.
                    const double chord = 2 * std::sqrt(2 * deviation * radius - deviation * deviation);
                    // The source is chosen before size changes, because it depends on whether the
                    // chord beats the size from the steps. With 2.82 against 3.14 the deviation is
                    // named.
                    if (size == 0 || chord < size)
                        setting = "Maximum deviation of mesh from shape";
                    size = size != 0 ? std::min(chord, size) : chord;
                }
            }
        }
        // Faces without refinement are stored too, since the entries are matched by position.
        m_faceCurvatureSizes.push_back(size);
        m_faceCurvatureSources.push_back({size, setting, isShapes});
    }
}

// Pairs the n-th surface among the imported entities with the n-th collected face, so it needs the
// list of the same shape's import, in its original order.
void GmshMeshRefinement::assignFaceCurvatureSizes(const gmsh::DimTags& imported)
{
    size_t face = 0;
    for (const auto& [dimension, tag] : imported) {
        if (dimension != 2)
            continue;
        if (face >= m_faceCurvatureSizes.size())
            break;
        // The index moves on before a size of 0 is skipped; otherwise the later surfaces would get
        // their neighbours' sizes.
        const double size = m_faceCurvatureSizes[face++];
        if (size <= 0)
            continue;
        const auto [found, inserted] = m_surfaceCurvatureSizes.emplace(tag, size);
        // A surface that is met again keeps the smaller of its sizes.
        if (!inserted)
            found->second = std::min(found->second, size);
    }
}

// The shape's own length wins when it is above 0, whether it is larger or smaller than the global
// one. The name and the flag go with it to tell where the size came from.
GmshMeshRefinement::SizeSource GmshMeshRefinement::getShapeSize(EntityGeometry& shape) const
{
    const char* name = "Maximum edge length";
    if (!shape.getProperties().getProperty<EntityPropertiesDouble>(name))
        name = "Mesh step width";
    if (const std::optional<double> own = readOwnLength(shape, name); own && *own > 0)
        return {*own, name, true};
    return {m_globalMaxEdgeLength, m_globalSizeSetting, false};
}

// A shape that follows the global size gets an entry as well. Points are left out, since an entry
// holds only curves, surfaces and volumes.
void GmshMeshRefinement::addShapeRefinement(EntityGeometry& shape, GmshShapeMap& shapes)
{
    const double size = getShapeSize(shape).size;

    std::set<int> edges, faces, regions;
    for (const auto& [dimension, tag] : shapes.getDimTags(shape)) {
        if (dimension == 1)
            edges.insert(tag);
        else if (dimension == 2)
            faces.insert(tag);
        else if (dimension == 3)
            regions.insert(tag);
    }
    addRefinement(size, faces, edges, regions);
}

// Entities of equal size share one entry, and so one set of fields: adding surface 3 and then
// surface 8 with size 0.5 leaves a single entry "0.5" with both. An entity may be in several
// entries.
void GmshMeshRefinement::addRefinement(double size, const std::set<int>& faces, const std::set<int>& edges,
                                       const std::set<int>& regions)
{
    RefinementEntry& entry = m_refinements[formatNumber(size)];
    entry.size = size;
    entry.edges.insert(edges.begin(), edges.end());
    entry.faces.insert(faces.begin(), faces.end());
    entry.regions.insert(regions.begin(), regions.end());
}

void GmshMeshRefinement::addCurvatureRefinements()
{
    for (const auto& [surface, size] : m_surfaceCurvatureSizes) {
        // A size that is not below the global one would refine nothing.
        if (size <= 0 || size >= m_globalMaxEdgeLength)
            continue;
        std::set<int> edges;
        // The bounding curves get the size too: gmsh meshes curves before surfaces, and coarse
        // curves would spoil a fine surface. The model must be synchronized for this query.
        for (const auto& [dimension, tag] : gmsh::getBoundary({{2, surface}}))
            edges.insert(std::abs(tag));
        addRefinement(size, {surface}, edges, {});
    }
}

// With size 0 a list that names something brings a warning and nothing of it is kept. Otherwise
// points wait for addBallFields, and surfaces join the refinements together with their bounding
// curves.
void GmshMeshRefinement::parseRefinementList(double size, const std::string& list)
{
    const RefinementList listed = RefinementList::read(list);
    if (listed.surfaces.empty() && listed.points.empty())
        return;
    if (size == 0) {
        if (components::UiComponent* ui = m_application->getUiComponent())
            ui->displayMessage("WARNING: \"List of refinements\" is not applied while \"Maximum edge length for "
                               "refinements\" is 0: give the size that its surfaces and points are meshed with.\n");
        return;
    }
    m_pointRefinements.insert(m_pointRefinements.end(), listed.points.begin(), listed.points.end());
    m_listedSurfaces.insert(listed.surfaces.begin(), listed.surfaces.end());
    if (listed.surfaces.empty())
        return;
    gmsh::DimTags pairs;
    for (int tag : listed.surfaces)
        pairs.emplace_back(2, tag);
    // The set drops the second mention of a curve that two listed surfaces share.
    std::set<int> edges;
    for (const auto& [dimension, tag] : gmsh::getBoundary(pairs))
        edges.insert(std::abs(tag));
    addRefinement(size, listed.surfaces, edges, {});
}

void GmshMeshRefinement::addBallFields(std::vector<double>& fields, double refinementSize, double pointRadius)
{
    for (const auto& [x, y, z] : m_pointRefinements) {
        const int ball = gmsh::addField("Ball");
        gmsh::setFieldNumber(ball, "Radius", pointRadius);
        gmsh::setFieldNumber(ball, "VIn", refinementSize);
        // Outside the ball the field gives the global size, so in the Min field it never allows
        // more than that.
        gmsh::setFieldNumber(ball, "VOut", m_globalMaxEdgeLength);
        gmsh::setFieldNumber(ball, "XCenter", x);
        gmsh::setFieldNumber(ball, "YCenter", y);
        gmsh::setFieldNumber(ball, "ZCenter", z);
        fields.push_back(ball);
    }
}

// gmsh takes one background field, so the others have to be joined in this one.
void GmshMeshRefinement::addMinField(const std::vector<double>& fields)
{
    m_minFieldTag = gmsh::addField("Min");
    gmsh::setFieldNumbers(m_minFieldTag, "FieldsList", fields);
    gmsh::setBackgroundField(m_minFieldTag);
}

void GmshMeshRefinement::addSurfaceRefinementFields(double refinementSize, double pointRadius)
{
    // The tags are kept in the member, because addExpressionRefinement adds to them and
    // updateMinField passes them on again.
    std::vector<double>& fields = m_fieldTags;
    fields.clear();
    for (const auto& [key, entry] : m_refinements) {
        const int size = gmsh::addField("MathEval");
        gmsh::setFieldString(size, "F", formatNumber(entry.size));
        // The constant size holds only on the listed curves and surfaces; Restrict keeps it from
        // the rest of the model.
        const int restrict = gmsh::addField("Restrict");
        gmsh::setFieldNumber(restrict, "IField", size);
        gmsh::setFieldNumbers(restrict, "EdgesList", toNumbers(entry.edges));
        gmsh::setFieldNumbers(restrict, "FacesList", toNumbers(entry.faces));
        fields.push_back(restrict);
    }
    addBallFields(fields, refinementSize, pointRadius);
    if (!fields.empty())
        addMinField(fields);
}

void GmshMeshRefinement::addRefinementFields(bool distanceBased, double refinementSize, double pointRadius)
{
    // Here gmsh carries the sizes of the boundary mesh inwards by itself, and no fields are made,
    // not even for the points.
    if (!distanceBased) {
        gmsh::setNumber("Mesh.MeshSizeExtendFromBoundary", 1);
        return;
    }
    // This list is local. A later updateMinField would put m_fieldTags in its place in the Min
    // field.
    std::vector<double> fields;
    for (const auto& [key, entry] : m_refinements) {
        // At or above the limit the slope would be 0 or negative.
        if (entry.size >= m_gradingLimit)
            continue;
        const int distance = gmsh::addField("Distance");
        gmsh::setFieldNumbers(distance, "EdgesList", toNumbers(entry.edges));
        gmsh::setFieldNumbers(distance, "FacesList", toNumbers(entry.faces));

        // The size is s on the entities and grows linearly with the distance d from them:
        // h(d) = s + d (limit - s) / distance, which reaches the grading limit at the grading distance.
        const double slope = (m_gradingLimit - entry.size) / m_gradingDistance;
        // With size 1, limit 13 and distance 75 the slope is 0.16, and distance field 4 gives
        // "F4*0.16+1": size 5 at a distance of 25.
        const int graded = gmsh::addField("MathEval");
        gmsh::setFieldString(
            graded, "F", "F" + std::to_string(distance) + "*" + formatNumber(slope) + "+" + formatNumber(entry.size));
        fields.push_back(graded);

        // Inside the entry's own volumes the size stays constant, as the graded field alone would
        // let it grow away from their surfaces.
        const int size = gmsh::addField("MathEval");
        gmsh::setFieldString(size, "F", formatNumber(entry.size));
        const int restrict = gmsh::addField("Restrict");
        gmsh::setFieldNumber(restrict, "IField", size);
        gmsh::setFieldNumbers(restrict, "RegionsList", toNumbers(entry.regions));
        fields.push_back(restrict);
    }
    addBallFields(fields, refinementSize, pointRadius);
    if (!fields.empty())
        addMinField(fields);
}

// Gives the growth per unit of distance and the distance at which the size reaches bulkSize. Where
// nothing grows from size to bulkSize, the distance-based mode has no grading, and the other one
// gets slope 0 with bulkSize as the distance.
std::optional<GmshMeshRefinement::VolumeGrading> GmshMeshRefinement::getVolumeGrading(double size, double bulkSize,
                                                                                      bool distanceBased) const
{
    // The slope of addRefinementFields.
    if (!(size > 0) || size >= bulkSize || size >= m_gradingLimit || !(m_gradingDistance > 0))
        return distanceBased ? std::nullopt : std::optional<VolumeGrading>(VolumeGrading{0, bulkSize});
    const double slope = (m_gradingLimit - size) / m_gradingDistance;
    // The test above leaves a slope above 0 here. Size 1, slope 0.16 and bulk size 5 give a reach
    // of 4 / 0.16 = 25. The reach is worked out from this slope even when 0 is returned for it.
    const double reach = (bulkSize - size) / slope;
    return VolumeGrading{distanceBased ? slope : 0, reach};
}

// Adds a size given as a gmsh expression on some curves and surfaces. It has no effect until
// updateMinField passes the longer list to gmsh.
void GmshMeshRefinement::addExpressionRefinement(const std::string& expression, const std::vector<double>& curves,
                                                 const std::vector<double>& surfaces)
{
    const int size = gmsh::addField("MathEval");
    gmsh::setFieldString(size, "F", expression);
    const int restrict = gmsh::addField("Restrict");
    gmsh::setFieldNumber(restrict, "IField", size);
    gmsh::setFieldNumbers(restrict, "EdgesList", curves);
    gmsh::setFieldNumbers(restrict, "FacesList", surfaces);
    m_fieldTags.push_back(restrict);
}

void GmshMeshRefinement::updateMinField()
{
    // No Min field exists yet when there was nothing to refine before; otherwise the present one
    // is reused and stays the background field.
    if (m_minFieldTag == -1) {
        m_minFieldTag = gmsh::addField("Min");
        gmsh::setBackgroundField(m_minFieldTag);
    }
    // This sets the whole list, not just the additions, so repeating it does no harm.
    gmsh::setFieldNumbers(m_minFieldTag, "FieldsList", m_fieldTags);
}

} // namespace bv::tetMesher
