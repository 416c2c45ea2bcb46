/*
 * A QHBoxLayout with unchanged behaviour; a parent widget, if given, takes it as its layout.
 */
#pragma once

#include "BVWidgets/Export.h"

#include <QHBoxLayout>

namespace bv {

class BV_WIDGETS_EXPORT HBoxLayout : public QHBoxLayout {
public:
    explicit HBoxLayout(QWidget* parent = nullptr) : QHBoxLayout(parent) {}
};

} // namespace bv
