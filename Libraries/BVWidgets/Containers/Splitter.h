#pragma once

#include "BVWidgets/Export.h"

#include <QSplitter>
#include <Qt>

namespace bv {

/// A splitter whose handles are as wide as the colour style says.
class BV_WIDGETS_EXPORT Splitter : public QSplitter {
    Q_OBJECT

public:
    explicit Splitter(QWidget* parent = nullptr) : Splitter(Qt::Horizontal, parent) {}
    explicit Splitter(Qt::Orientation orientation, QWidget* parent = nullptr);

private Q_SLOTS:
    void slotGlobalColorStyleChanged();
};

} // namespace bv
