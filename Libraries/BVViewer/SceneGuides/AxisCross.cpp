/*
 * Builds a small orientation cross from a sphere, three lit arrows and labels that face the
 * screen. Visibility, label colour and settings take effect through refresh, which rebuilds
 * everything below the transform. A new rotation goes straight to the transform and needs a
 * rebuild only when the labels gain or lose their prime.
 */
#include "BVViewer/SceneGuides/AxisCross.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/BlendFunc>
#include <osg/ShapeDrawable>
#include <osgText/Text>

namespace bv::viewer {
namespace {

constexpr float c_arrowLength = 1;
constexpr float c_arrowRadius = 0.08f;

void addSolid(osg::Geode& geode, osg::Shape* shape, const osg::Vec4& color)
{
    const osg::ref_ptr solid = new osg::ShapeDrawable(shape);
    solid->setColor(color);
    ViewerSettings::instance().applyTo(*solid);

    const osg::ref_ptr material = SceneNodeMaterial::create(SceneNodeMaterial::defaultKind, color);
    // Multiplying by 0.5 halves the alpha as well, so an opaque colour would get an ambient alpha
    // of 0.5. The next call has to follow, to set the alpha back to that of the colour.
    material->setAmbient(osg::Material::FRONT_AND_BACK, color * 0.5f);
    material->setAlpha(osg::Material::FRONT_AND_BACK, color.a());

    osg::StateSet& state = *solid->getOrCreateStateSet();
    drawing::setSurfaceState(state);
    state.setAttribute(material);
    state.setMode(GL_LIGHTING, osg::StateAttribute::ON);
    state.setMode(GL_BLEND, osg::StateAttribute::ON);
    geode.addDrawable(solid);
}

} // namespace

// The label colour is read from the settings here and not in refresh, so a colour from
// setLabelColor survives later refreshes.
AxisCross::AxisCross(osg::Group* parent, osgText::Font* font)
    : m_font(font), m_labelColor(drawing::toRgb(ViewerSettings::instance().axisCrossCenterColor))
{
    m_transform->getOrCreateStateSet()->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
    parent->addChild(m_transform);
}

void AxisCross::setVisible(bool visible)
{
    if (std::exchange(m_visible, visible) != visible)
        refresh();
}

void AxisCross::setLabelColor(double red, double green, double blue)
{
    m_labelColor = {red, green, blue};
    refresh();
}

void AxisCross::setTransformation(osg::Matrixd matrix)
{
    // Tested before the translation is removed, so a mere shift also primes the labels although
    // the arrows do not turn.
    const bool identity = matrix.isIdentity();
    matrix.setTrans(0, 0, 0);
    m_transform->setMatrix(matrix);
    if (std::exchange(m_identity, identity) != identity)
        refresh();
}

void AxisCross::refresh()
{
    m_transform->removeChildren(0, m_transform->getNumChildren());
    if (!m_visible)
        return;

    const ViewerSettings& settings = ViewerSettings::instance();
    const osg::ref_ptr centre = new osg::Geode;
    addSolid(*centre, new osg::Sphere({}, 2 * c_arrowRadius), drawing::toVec4(settings.axisCrossCenterColor));
    m_transform->addChild(centre);

    // Each arrow is built along z and turned onto its axis.
    const std::tuple<std::string, Color, osg::Matrixd> axes[] = {
        {"x", settings.axisCrossColorX, osg::Matrixd::rotate(osg::PI_2, osg::Y_AXIS)},
        {"y", settings.axisCrossColorY, osg::Matrixd::rotate(-osg::PI_2, osg::X_AXIS)},
        {"z", settings.axisCrossColorZ, osg::Matrixd::identity()}};
    // The label sits in the same turned geode as its arrow, so one rotation places both.
    for (const auto& [label, color, rotation] : axes) {
        const osg::ref_ptr geode = new osg::Geode;
        addArrow(*geode, drawing::toVec4(color));
        addLabel(*geode, m_identity ? label : label + "'");
        const osg::ref_ptr turned = new osg::MatrixTransform(rotation);
        turned->addChild(geode);
        m_transform->addChild(turned);
    }
}

// The shaft reaches from 0 to 1. An osg::Cone has its base a quarter of its height below its
// centre, so the head of height 0.4 runs from 0.9 to 1.3, just short of the label at 1.5.
void AxisCross::addArrow(osg::Geode& geode, const osg::Vec4& color)
{
    addSolid(geode, new osg::Cylinder({0, 0, c_arrowLength / 2}, c_arrowRadius, c_arrowLength), color);
    addSolid(geode, new osg::Cone({0, 0, c_arrowLength}, 2.5f * c_arrowRadius, 5 * c_arrowRadius), color);
}

void AxisCross::addLabel(osg::Geode& geode, const std::string& label) const
{
    const osg::ref_ptr text = new osgText::Text;
    text->setFont(m_font);
    text->setCharacterSize(0.32f * c_arrowLength);
    text->setFontResolution(120, 120);
    // Keeps the text upright and readable however the cross is turned. The rotations move its
    // position but not its orientation.
    text->setAxisAlignment(osgText::Text::SCREEN);
    text->setAlignment(osgText::Text::CENTER_CENTER);
    text->setPosition({0, 0, 1.5f * c_arrowLength});
    text->setColor(drawing::toVec4(m_labelColor));
    text->setText(label);

    // A geode of its own confines blending and the missing light to the text. On the outer geode,
    // this state would be inherited by the solids of the arrow too.
    const osg::ref_ptr holder = drawing::createGeode(text);
    holder->getOrCreateStateSet()->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    holder->getStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    geode.addChild(holder);
}

} // namespace bv::viewer
