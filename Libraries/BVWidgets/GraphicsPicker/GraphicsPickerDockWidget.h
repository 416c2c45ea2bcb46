#pragma once

#include "BVWidgets/GraphicsPicker/GraphicsPicker.h"

#include <QDockWidget>

#include <memory>

namespace bv {

/// Shows a picker with its two halves side by side while the dock is wider than high, and stacked otherwise.
class BV_WIDGETS_EXPORT GraphicsPickerDockWidget : public QDockWidget {
    Q_OBJECT

public:
    explicit GraphicsPickerDockWidget(QWidget* parent = nullptr) : GraphicsPickerDockWidget(QString(), parent) {}
    GraphicsPickerDockWidget(const QString& title, QWidget* parent)
        : GraphicsPickerDockWidget(std::make_unique<GraphicsPicker>(), title, parent)
    {}
    GraphicsPickerDockWidget(std::unique_ptr<GraphicsPicker> picker, const QString& title, QWidget* parent);

    GraphicsPicker* pickerWidget() const { return m_picker.get(); }
    void clear() { m_picker->clear(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation calcWidgetOrientation() const { return width() > height() ? Qt::Horizontal : Qt::Vertical; }

    std::unique_ptr<GraphicsPicker> m_picker;
};

} // namespace bv
