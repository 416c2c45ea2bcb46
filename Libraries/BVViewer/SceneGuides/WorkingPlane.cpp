/*
 * Shows the working plane as a grid, a filled square or both, centred on the origin of its
 * transform. Size comes from the settings or from the bounds of the scene, and the grid resolution
 * can be derived from the size and is written back to the shared settings. The public methods
 * therefore return whether that resolution changed, so that callers can react. They first update
 * the size and then rebuild the drawing from it.
 */
#include "BVViewer/SceneGuides/WorkingPlane.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <cmath>

namespace bv::viewer {
namespace {

/// More lines than this across the plane could not be told apart. A finer grid is thinned by powers of ten.
constexpr float c_mostGridLines = 2000;

void addRectangle(osg::Vec3Array& quads, float halfWidth, float halfHeight)
{
    // The corners go round the outline in order, as GL_QUADS needs. Swapping two neighbours would
    // fold the square into a bow tie.
    quads.asVector().insert(quads.end(), {{-halfWidth, -halfHeight, 0},
                                          {-halfWidth, halfHeight, 0},
                                          {halfWidth, halfHeight, 0},
                                          {halfWidth, -halfHeight, 0}});
}

/// The four lines at that distance from the centre.
void addGridLines(osg::Vec3Array& ends, float distance, float halfExtent)
{
    for (const float position : {-distance, distance}) {
        ends.asVector().insert(ends.end(), {{position, -halfExtent, 0},
                                            {position, halfExtent, 0},
                                            {-halfExtent, position, 0},
                                            {halfExtent, position, 0}});
    }
}

osg::ref_ptr<osg::Geode> createGridGeode(osg::Vec3Array* ends, int width)
{
    const osg::Vec4 color = drawing::toVec4(ViewerSettings::instance().workingPlaneGridColor);
    const osg::ref_ptr geode = drawing::createGeode(drawing::createGeometry(GL_LINES, ends, color));
    drawing::setLineState(*geode->getOrCreateStateSet(), width, drawing::Lines::Smooth);
    geode->getStateSet()->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
    return geode;
}

} // namespace

WorkingPlane::WorkingPlane(osg::Node* scene, osg::Group* parent) : m_scene(scene), m_parent(parent)
{
    m_transform->setNodeMask(drawing::c_unpickableMask);
    m_transform->getOrCreateStateSet()->setMode(GL_STENCIL_TEST, osg::StateAttribute::OFF);
    m_parent->addChild(m_transform);
    // Gives size and resolution their first values, so that both are settled before anything is
    // drawn.
    updateSize(true);
}

WorkingPlane::~WorkingPlane()
{
    m_parent->removeChild(m_transform);
}

bool WorkingPlane::setVisible(bool visible)
{
    if (std::exchange(m_visible, visible) == visible)
        return false;
    // The first show derives the resolution anew, while later ones keep the one in the settings.
    // Hiding stops at the first operand, so it does not use up m_firstShow.
    const bool resolutionChanged = visible && updateSize(std::exchange(m_firstShow, false)).resolution;
    rebuild();
    return resolutionChanged;
}

bool WorkingPlane::refreshAutomaticSize()
{
    const ViewerSettings& settings = ViewerSettings::instance();
    if (!settings.workingPlaneAutoSize)
        return false;
    const Changes changes = updateSize(settings.workingPlaneAutoGridResolution);
    // The rebuild is skipped when nothing changed, as this may follow changes of the scene that
    // leave its bounds alone.
    if (changes.size || changes.resolution)
        rebuild();
    return changes.resolution;
}

bool WorkingPlane::refresh()
{
    const Changes changes = updateSize(ViewerSettings::instance().workingPlaneAutoGridResolution);
    // Rebuilds even if size and resolution are the same, since colours, widths or style may have
    // changed in the settings.
    rebuild();
    return changes.resolution;
}

WorkingPlane::Changes WorkingPlane::updateSize(bool updateResolution)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    auto size = static_cast<float>(settings.workingPlaneAutoSize ? settings.workingPlaneDefaultSize
                                                                 : settings.workingPlaneSize);
    if (const osg::BoundingSphere& bound = m_scene->getBound(); settings.workingPlaneAutoSize && bound.valid()) {
        // The bracket is how far the scene can reach from the origin. A centre 10 away and a
        // radius of 20 give a side of 150, so the plane extends 75 to each side.
        const float fitting = 5 * (bound.center().length() + bound.radius());
        if (fitting > 0 && std::isfinite(fitting))
            size = fitting;
    }
    // A size of zero changes nothing: the previous size and resolution stay in force.
    if (size == 0)
        return {};
    // Braces evaluate from left to right, so m_size is already new when updateGridResolution reads
    // it. The order of the two must stay.
    return {std::exchange(m_size, size) != size, updateResolution && updateGridResolution()};
}

bool WorkingPlane::updateGridResolution()
{
    // A hundredth of the next power of ten. In single precision the powers come out slightly low, which gives a size of
    // exactly 10 the grid of the sizes above it.
    float power = 0.01f;
    while (m_size > power)
        power *= 10;
    // Rounds to whole thousandths and keeps the spacing at 0.001 or more, so a tiny plane does not
    // end up with a spacing of zero.
    const float thousandths = std::max(1.0f, std::ceil(std::trunc(power * 10) / 10) * 10);
    const float resolution = thousandths / 1000;
    return std::exchange(ViewerSettings::instance().workingPlaneGridResolution, resolution) != resolution;
}

void WorkingPlane::rebuild()
{
    m_transform->removeChildren(0, m_transform->getNumChildren());
    if (!m_visible || m_size <= 0)
        return;

    const ViewerSettings& settings = ViewerSettings::instance();
    float halfExtent = m_size / 2;
    float spacing = settings.workingPlaneGridResolution;
    if (spacing > 0 && settings.workingPlaneStyle != ViewerSettings::workingPlaneStylePlane) {
        // A size of 150 with a spacing of 0.01 would need 15000 lines. One step to 0.1 leaves
        // 1500. Only the local spacing grows, not the setting.
        while (m_size / spacing > c_mostGridLines)
            spacing *= 10;
        // The extent is enlarged to whole cells: size 150 and spacing 10 give (16 + 1) / 2 = 8
        // lines per side and a half extent of 80 instead of 75. The filled plane uses the same
        // extent and so ends at the border of the grid.
        const int linesPerSide = (static_cast<int>(m_size / spacing + 1) + 1) / 2;
        halfExtent = static_cast<float>(linesPerSide) * spacing;
        addGrid(halfExtent, spacing, linesPerSide);
    }
    if (settings.workingPlaneStyle != ViewerSettings::workingPlaneStyleGrid)
        addPlane(halfExtent);
}

void WorkingPlane::addGrid(float halfExtent, float spacing, int linesPerSide)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    const int period = settings.workingPlaneHighlightGridLine;
    const osg::ref_ptr ordinary = new osg::Vec3Array;
    const osg::ref_ptr wide = new osg::Vec3Array;
    for (int line = 0; line < linesPerSide; ++line) {
        const bool isWide = period > 0 && line > 0 && line % period == 0;
        addGridLines(isWide ? *wide : *ordinary, static_cast<float>(line) * spacing, halfExtent);
    }

    // Must be tested before the border is added, which would make the array non-empty in any case.
    // The loop stops short of the border, so it is added here and below.
    if (!wide->empty()) {
        addGridLines(*wide, halfExtent, halfExtent);
        m_transform->addChild(createGridGeode(wide, settings.workingPlaneWideGridLineWidth));
    }
    addGridLines(*ordinary, halfExtent, halfExtent);
    m_transform->addChild(createGridGeode(ordinary, settings.workingPlaneGridLineWidth));
}

void WorkingPlane::addPlane(float halfExtent)
{
    const osg::ref_ptr corners = new osg::Vec3Array;
    addRectangle(*corners, halfExtent, halfExtent);
    const osg::ref_ptr geode = drawing::createGeode(
        drawing::createGeometry(GL_QUADS, corners, drawing::toVec4(ViewerSettings::instance().workingPlanePlaneColor)));

    osg::StateSet& state = *geode->getOrCreateStateSet();
    drawing::setSurfaceState(state);
    drawing::setPolygonOffset(state, -1, 1);
    drawing::setTransparentState(state);
    state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // Comes last, so that this bin holds whatever the calls above choose. Bins are drawn in
    // ascending order, which puts the plane after those with lower numbers.
    state.setRenderBinDetails(100, "RenderBin");
    m_transform->addChild(geode);
}

} // namespace bv::viewer
