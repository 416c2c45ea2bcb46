#pragma once

#include "BVWidgets/Containers/ScrollArea.h"
#include "BVWidgets/Export.h"

namespace bv {

/// Scrolls horizontally, and stays as high as its content needs.
class BV_WIDGETS_EXPORT HorizontalScrollArea : public ScrollArea {
    Q_OBJECT

public:
    using ScrollArea::ScrollArea;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace bv
