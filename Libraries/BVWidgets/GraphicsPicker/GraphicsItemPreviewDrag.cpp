#include "BVWidgets/GraphicsPicker/GraphicsItemPreviewDrag.h"

#include "BVWidgets/GraphicsEditor/GraphicsItemMimeData.h"

#include <QDrag>
#include <QMimeData>

namespace bv {

void GraphicsItemPreviewDrag::queue(QWidget* source)
{
    ++m_queued;
    m_source = source;
    QMetaObject::invokeMethod(this, &GraphicsItemPreviewDrag::slotQueue, Qt::QueuedConnection);
}

void GraphicsItemPreviewDrag::slotQueue()
{
    if (--m_queued > 0 || !m_source)
        return;
    auto* data = new QMimeData;
    data->setText("BV_BLOCK");
    data->setData(graphicsItemNameMimeType, QByteArray::fromStdString(m_itemName));
    data->setData(graphicsPickerKeyMimeType, QByteArray::fromStdString(m_pickerKey));

    // The picker may be refilled during the drag, which deletes the source, the drag and this object.
    const QPointer<QDrag> drag = new QDrag(m_source);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    if (drag)
        drag->deleteLater();
}

} // namespace bv
