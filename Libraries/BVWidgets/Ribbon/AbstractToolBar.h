/*
 * Lets callers reach the underlying QToolBar without knowing which class wraps it.
 */
#pragma once

#include "BVWidgets/Export.h"

class QToolBar;

namespace bv {

class BV_WIDGETS_EXPORT AbstractToolBar {
public:
    virtual ~AbstractToolBar() = default;

    virtual QToolBar* getToolBar() = 0;
    virtual const QToolBar* getToolBar() const = 0;
};

} // namespace bv
