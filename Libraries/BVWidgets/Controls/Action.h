/*
 * A QAction with no behaviour of its own. It does not declare Q_OBJECT, so its meta-object is that
 * of QAction.
 */
#pragma once

#include "BVWidgets/Export.h"

#include <QAction>

namespace bv {

class BV_WIDGETS_EXPORT Action : public QAction {
public:
    explicit Action(QObject* parent = nullptr) : QAction(parent) {}
    explicit Action(const QString& text, QObject* parent = nullptr) : QAction(text, parent) {}
    Action(const QIcon& icon, const QString& text, QObject* parent = nullptr) : QAction(icon, text, parent) {}
};

} // namespace bv
