/*
 * A QGridLayout with unchanged behaviour; a parent widget, if given, takes it as its layout.
 */
#pragma once

#include "BVWidgets/Export.h"

#include <QGridLayout>

namespace bv {

class BV_WIDGETS_EXPORT GridLayout : public QGridLayout {
public:
    explicit GridLayout(QWidget* parent = nullptr) : QGridLayout(parent) {}
};

} // namespace bv
