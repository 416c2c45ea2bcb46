/*
 * Draws each segment in two passes: a stippled one that ignores depth, then a solid one that
 * covers the stipples wherever the depth test lets it through. The constructor applies the default
 * style, and both passes share the vertices that the base class hands them.
 */
#include "BVRubberbandOSG/RubberbandHiddenLineNode.h"

#include <osg/Hint>
#include <osg/LineStipple>
#include <osg/LineWidth>

namespace rbeWrapper {

RubberbandHiddenLineNode::RubberbandHiddenLineNode() : TwoPassNode(GL_LINES)
{
    applyStyle({});
}

void RubberbandHiddenLineNode::setVertices(osg::Vec3Array* vertices)
{
    if (vertices && vertices->size() % 2 != 0)
        OSG_WARN << "[HiddenLine] Odd vertex count; last vertex ignored.\n";
    TwoPassNode::setVertices(vertices);
}

void RubberbandHiddenLineNode::applyStyle(const RubberbandHiddenLineStyle& style)
{
    const std::scoped_lock lock(m_mutex);
    for (const bool hidden : {true, false}) {
        // Lower bins are drawn first, so the solid line in bin 11 lands on top of the dashes in
        // bin 10.
        osg::StateSet& state = preparePass(hidden, hidden ? 10 : 11);
        state.setAttributeAndModes(new osg::LineWidth(hidden ? style.hiddenWidth : style.visibleWidth));
        state.setMode(GL_LINE_SMOOTH, style.smooth ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
        if (style.smooth)
            state.setAttribute(new osg::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST));
        if (hidden)
            state.setAttributeAndModes(new osg::LineStipple(style.stippleFactor, style.stipplePattern));

        getPass(hidden).setColorArray(new osg::Vec4Array(1, hidden ? &style.hiddenColor : &style.visibleColor),
                                      osg::Array::BIND_OVERALL);
    }
}

} // namespace rbeWrapper
