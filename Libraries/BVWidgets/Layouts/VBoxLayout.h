/*
 * A QVBoxLayout with unchanged behaviour; a parent widget, if given, takes it as its layout.
 */
#pragma once

#include "BVWidgets/Export.h"

#include <QVBoxLayout>

namespace bv {

class BV_WIDGETS_EXPORT VBoxLayout : public QVBoxLayout {
public:
    explicit VBoxLayout(QWidget* parent = nullptr) : QVBoxLayout(parent) {}
};

} // namespace bv
