#pragma once

#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>

namespace bv {

/// Starts the drag of a picker entry from the event loop, once however often it was asked to.
class BV_WIDGETS_EXPORT GraphicsItemPreviewDrag : public QObject {
    Q_OBJECT

public:
    GraphicsItemPreviewDrag(std::string itemName, std::string pickerKey)
        : m_itemName(std::move(itemName)), m_pickerKey(std::move(pickerKey))
    {}

    void queue(QWidget* source);

private Q_SLOTS:
    void slotQueue();

private:
    std::string m_itemName;
    std::string m_pickerKey;
    QPointer<QWidget> m_source;
    int m_queued = 0;
};

} // namespace bv
