/*
 * Declares a button that keeps two symbols, one for each checked state, and a frame flag. All
 * three are Qt properties, so they can also be set by name through the meta-object system. The
 * widget reports one size as both hint and minimum.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QAbstractButton>

namespace bv {

/// A small checkable button that draws a symbol for its state.
class BV_WIDGETS_EXPORT IndicatorWidget : public QAbstractButton, public WidgetBase {
    Q_OBJECT
    Q_PROPERTY(Symbol checkedSymbol READ getCheckedSymbol WRITE setCheckedSymbol)
    Q_PROPERTY(Symbol uncheckedSymbol READ getUncheckedSymbol WRITE setUncheckedSymbol)
    Q_PROPERTY(bool drawFrame READ getDrawFrame WRITE setDrawFrame)

public:
    enum class Symbol { None, Checkmark, Cross, Circle };
    // Registers the enumeration with the meta-object system, so the two symbol properties can be
    // read and written by enumerator name.
    Q_ENUM(Symbol)

    explicit IndicatorWidget(QWidget* parent = nullptr) : IndicatorWidget(false, parent) {}
    explicit IndicatorWidget(bool checked, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    Symbol getCheckedSymbol() const { return m_checkedSymbol; }
    void setCheckedSymbol(Symbol symbol);
    Symbol getUncheckedSymbol() const { return m_uncheckedSymbol; }
    void setUncheckedSymbol(Symbol symbol);
    bool getDrawFrame() const { return m_drawFrame; }
    void setDrawFrame(bool drawFrame);

    // The constructor fixes the widget to this size, so layouts cannot stretch it.
    QSize sizeHint() const override { return {16, 16}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol m_checkedSymbol = Symbol::Checkmark;
    Symbol m_uncheckedSymbol = Symbol::Cross;
    bool m_drawFrame = true;
};

} // namespace bv
