/*
 * Moves values between the shared ViewerSettings instance, the client's settings grid and the live
 * scene. An edited grid item is first read into the instance, then the part of the scene that its
 * path names is updated from there, and a queued call sends the whole grid back to the client and
 * has it saved. Colours from the settings and from the colour style take one route, through
 * updateBackgroundColor to applyColors. The instance is shared, but an item change updates only
 * the scene of the viewer that received it.
 */
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneGuides/AxisCenterCross.h"
#include "BVViewer/SceneGuides/AxisCross.h"
#include "BVViewer/SceneGuides/WorkingPlane.h"
#include "BVViewer/Settings/SettingsGrid.h"
#include "BVViewer/Settings/ViewerSettings.h"
#include "BVViewer/Widget/Viewer.h"
#include "BVViewer/Widget/ViewerOverlays.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <osg/Camera>
#include <osg/Geometry>

#include <cmath>

// How the viewer follows the user's settings and the colour style.

namespace bv::viewer {

namespace {

// With a step of 5, 12.4 gives round(2.48) * 5 = 10, and -2 gives round(-0.4) * 5 = -0, which
// becomes 0. A step of zero or less leaves the value as it is, which also rules out a division by
// zero.
double snapToStep(double value, bool enabled, double step)
{
    // Adding zero turns -0 into 0, for the read-outs.
    return enabled && step > 0 ? std::round(value / step) * step + 0.0 : value;
}

// Alpha is fixed at 1 whatever the colour holds. A channel of 51 becomes 0.2, and 255 becomes 1.
osg::Vec4 toOpaque(const Color& color)
{
    return {color.r() / 255.0f, color.g() / 255.0f, color.b() / 255.0f, 1};
}

} // namespace

PropertyGridCfg Viewer::createSettings()
{
    return createSettingsGrid(ViewerSettings::instance());
}

void Viewer::applySettings(const PropertyGridCfg& settings)
{
    for (const Property* item : settings.getAllProperties())
        readSettingsItem(*item, ViewerSettings::instance());
}

void Viewer::loadSettings()
{
    PropertyGridCfg settings = createSettings();
    FrontendAPI::client().loadSettings(settings);
    // Only the shared instance changes here. Nothing that is already in the scene gets refreshed.
    applySettings(settings);
}

void Viewer::settingsItemChanged(const Property* item)
{
    // An item that cannot be read stops here, so nothing is redrawn, sent or saved for it.
    if (!item || !readSettingsItem(*item, ViewerSettings::instance()))
        return;
    // The instance must already hold the new value, because the branches read it from there and
    // get no more than the path.
    applySettingsChange(item->getPropertyPath());
    refresh();

    // The item belongs to the grid that the update replaces.
    QMetaObject::invokeMethod(this, &Viewer::slotUpdateViewerSettings, Qt::QueuedConnection);
}

// The paths must match those of the grid exactly. One without a branch changes nothing in the
// scene, though its value is still stored and saved. Settings that are read at each use, such as
// the snap steps, need no branch.
void Viewer::applySettingsChange(const std::string& path)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    if (path.starts_with("Working Plane/")) {
        m_workingPlane->refresh();
    } else if (path.starts_with("Axis Cross/")) {
        m_axisCross->refresh();
        m_centerAxisCross->refresh();
    } else if (path == "Geometry/Selection Transparency") {
        m_model.setTransparency(settings.selectionTransparency);
    } else if (path == "Geometry/Highlight Color") {
        m_model.setHighlightColor(settings.highlightColor);
    } else if (path == "Geometry/Highlight Line Width") {
        m_model.setHighlightLineWidth(settings.highlightLineWidth);
    } else if (path == "Geometry/Edge Color Mode" || path == "Geometry/Edge Color") {
        m_model.updateEdgeColors();
    } else if (path == "Geometry/Light Source Distance") {
        setLightSourceDistance(settings.lightSourceDistance);
    } else if (path == "Geometry/Automatic View Background Color" || path == "Geometry/View Background Color" ||
               path == "Geometry/View Foreground Color") {
        updateBackgroundColor();
    } else if (path == "Mesh/Edge Color") {
        m_model.updateMeshShownFaces();
    } else if (path.starts_with("Cutplane/")) {
        // Setting the same plane again makes the model update its cut caps. While the cut plane is
        // off, this does nothing.
        setCutPlane(m_cutPlaneNormal, m_cutPlanePoint);
    } else if (path == "Display/Enable Display Lists" || path == "Display/Enable Vertex Buffer") {
        applyDisplaySettings(*m_rootNode);
    }
}

void Viewer::slotUpdateViewerSettings()
{
    const PropertyGridCfg settings = createSettings();
    FrontendAPI::client().updateSettings(settings);
    FrontendAPI::client().saveSettings(settings);
}

// Walks the branch depth first and changes the geometries at its ends. A node with several parents
// is visited once for each of them.
void Viewer::applyDisplaySettings(osg::Node& branch)
{
    if (osg::Geometry* const geometry = branch.asGeometry()) {
        ViewerSettings::instance().applyTo(*geometry);
        // Without this, the geometry could go on drawing from the display lists or buffers made
        // under the former settings.
        geometry->dirtyGLObjects();
    } else if (osg::Group* const group = branch.asGroup()) {
        for (unsigned child = 0; child < group->getNumChildren(); ++child)
            applyDisplaySettings(*group->getChild(child));
    }
}

double Viewer::snapDimension(double length)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    return snapToStep(length, settings.dimensionSnapping, settings.snapSize);
}

double Viewer::snapAngle(double degrees)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    return snapToStep(degrees, settings.angleSnapping, settings.snapAngleSize);
}

void Viewer::setClearColor(const Color& background)
{
    m_autoBackground = background;
    updateBackgroundColor();
}

void Viewer::slotColorStyleChanged()
{
    updateBackgroundColor();
}

void Viewer::updateBackgroundColor()
{
    const ViewerSettings& settings = ViewerSettings::instance();
    // The automatic colours stay untouched here, so they are still there when the automatic mode
    // is turned on again.
    if (!settings.autoBackgroundColor)
        return applyColors(settings.viewBackgroundColor, settings.viewForegroundColor);

    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    for (const auto& [entry, color] : {std::pair{ColorStyleValueEntry::WindowBackground, &m_autoBackground},
                                       std::pair{ColorStyleValueEntry::WindowForeground, &m_autoForeground}}) {
        // An entry of the style overwrites the stored colour, so a colour from setClearColor lasts
        // only while the style has no background. Without an entry, the colour stored last stays.
        if (style.hasValue(entry))
            *color = QtFactory::toColor(style.getValue(entry).toColor());
    }
    applyColors(m_autoBackground, m_autoForeground);
}

void Viewer::applyColors(const Color& background, const Color& foreground)
{
    const osg::Vec4 ink = toOpaque(foreground);
    getCamera().setClearColor(toOpaque(background));
    m_axisCross->setLabelColor(ink.r(), ink.g(), ink.b());
    m_overlays->setColors(toOpaque(background), ink);
    refresh();
}

void Viewer::setLightSourceDistance(const std::string& distance)
{
    // High and Infinite share the factor 10 and differ only in the flag. A name that is not in the
    // table leaves both fields as they were.
    static constexpr std::pair<std::string_view, double> boundingRadii[] = {
        {"Low", 1.15}, {"Medium", 2}, {"High", 10}, {"Infinite", 10}};
    for (const auto& [name, factor] : boundingRadii) {
        if (name == distance) {
            m_lightDistanceFactor = factor;
            m_lightDistanceInfinite = name == "Infinite";
        }
    }
}

} // namespace bv::viewer
