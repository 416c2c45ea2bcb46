#pragma once

#include "BVWidgets/Containers/ScrollArea.h"
#include "BVWidgets/Export.h"

namespace bv {

/// Scrolls vertically, and stays as wide as its content needs.
class BV_WIDGETS_EXPORT VerticalScrollArea : public ScrollArea {
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace bv
