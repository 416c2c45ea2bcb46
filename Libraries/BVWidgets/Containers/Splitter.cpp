/*
 * Takes the handle width from the current colour style, once on construction and again at each
 * change of style. A style that has no entry for the width leaves the handles as they are.
 */
#include "BVWidgets/Containers/Splitter.h"

#include "BVWidgets/Style/GlobalColorStyle.h"

namespace bv {

Splitter::Splitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    slotGlobalColorStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &Splitter::slotGlobalColorStyleChanged);
}

void Splitter::slotGlobalColorStyleChanged()
{
    const auto& colorStyle = GlobalColorStyle::instance().getCurrentStyle();
    if (colorStyle.hasInteger(ColorStyleIntegerEntry::SplitterHandleWidth))
        setHandleWidth(colorStyle.getInteger(ColorStyleIntegerEntry::SplitterHandleWidth));
}

} // namespace bv
