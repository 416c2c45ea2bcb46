/*
 * A plain QMainWindow subclass that adds nothing beyond its constructor.
 */
#pragma once

#include "BVWidgets/Export.h"

#include <QMainWindow>

namespace bv {

class BV_WIDGETS_EXPORT MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr) : QMainWindow(parent) {}
};

} // namespace bv
