#include "BVWidgets/Colors/Painter2DEditButton.h"

#include "BVCore/Color/Color.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/GradientPainter2D.h"
#include "BVGui/Painters/GradientPainterStop2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/Colors/Painter2DPreview.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QObject>
#include <QPointer>
#include <Qt>
#include <optional>

namespace bv {

namespace {

struct PainterWords {
    QString kind;
    QString description;
};

QString withChannels(const QString& pattern, const Color& color)
{
    return pattern.arg(color.r()).arg(color.g()).arg(color.b()).arg(color.a());
}

QString describeStop(double number, const GradientPainterStop2D& stop)
{
    return "Stop: " + QString::number(number) + withChannels(" rgba(%1, %2, %3, %4); ", stop.getColor());
}

QString describeSpread(const GradientPainter2D& gradient)
{
    return "Spread: " + QString::fromStdString(toString(gradient.getSpread()));
}

QString describeLinear(const LinearGradientPainter2D& gradient)
{
    const auto& start = gradient.getStart();
    const auto& end = gradient.getFinalStop();
    QString text = QString("LinearGradient { X1: %1; Y1: %2; ").arg(start.getX()).arg(start.getY());
    text += QString("X2: %1; Y2: %2; ").arg(end.getX()).arg(end.getY()) + describeSpread(gradient) + "; ";
    for (const GradientPainterStop2D& stop : gradient.getStops())
        text += describeStop(stop.getPos(), stop);
    return text;
}

QString describeRadial(const RadialGradientPainter2D& gradient)
{
    const auto& center = gradient.getCenterPoint();
    QString text = QString("RadialGradient { CX: %1; CY: %2; ").arg(center.getX()).arg(center.getY());
    text += QString("Radius: %1; ").arg(gradient.getCenterRadius());
    if (gradient.isFocalPointSet()) {
        const auto& focus = gradient.getFocalPoint();
        text += QString("FX: %1; FY: %2; FR: %3; ").arg(focus.getX()).arg(focus.getY()).arg(gradient.getFocalRadius());
    }
    text += describeSpread(gradient) + (gradient.isFocalPointSet() ? " }" : "; ");
    int index = 0;
    for (const GradientPainterStop2D& stop : gradient.getStops())
        text += describeStop(index++, stop);
    return text;
}

std::optional<PainterWords> describePainter(const Painter2D* painter)
{
    // A plain colour reads as the colour buttons write it, with the alpha only where it is not opaque.
    if (const auto* fill = dynamic_cast<const FillPainter2D*>(painter))
        return PainterWords{"Fill", fill->getColor().a() == 255 ? withChannels("%1; %2; %3", fill->getColor())
                                                                : withChannels("%1; %2; %3; %4", fill->getColor())};
    if (const auto* linear = dynamic_cast<const LinearGradientPainter2D*>(painter))
        return PainterWords{"Linear", describeLinear(*linear)};
    if (const auto* radial = dynamic_cast<const RadialGradientPainter2D*>(painter))
        return PainterWords{"Radial", describeRadial(*radial)};
    if (const auto* reference = dynamic_cast<const StyleRefPainter2D*>(painter)) {
        const QString entry = QString::fromStdString(toString(reference->getReferenceKey()));
        return PainterWords{"Style Reference", "Style Reference { Style: " + entry + " }"};
    }
    return std::nullopt;
}

} // namespace

Painter2DEditButton::Painter2DEditButton(QWidget* parent)
    : Painter2DEditButton(std::make_unique<FillPainter2D>(), parent)
{}

Painter2DEditButton::Painter2DEditButton(const Painter2D* painter, QWidget* parent)
    : Painter2DEditButton(painter ? painter->createCopy() : nullptr, parent)
{}

Painter2DEditButton::Painter2DEditButton(std::unique_ptr<Painter2D> painter, QWidget* parent)
    : QFrame(parent), m_button(new PushButton(this)), m_preview(new Painter2DPreview(this))
{
    m_preview->setMinimumSize(24, 24);
    m_preview->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_preview->setMaintainAspectRatio(true);

    // The caption follows the width, so the width must not follow the caption.
    m_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_button->setMinimumWidth(m_button->fontMetrics().horizontalAdvance("Style Reference") + 32);
    m_button->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_preview);
    layout->addWidget(m_button, 1);
    setPainter(std::move(painter));
    connect(m_button, &PushButton::clicked, this, &Painter2DEditButton::slotClicked);
}

void Painter2DEditButton::setPainter(std::unique_ptr<Painter2D> painter)
{
    m_painter = std::move(painter);
    m_preview->setFromPainter(m_painter.get());
    m_replacementText.clear();
    updateText();
}

void Painter2DEditButton::setPainter(const Painter2D* painter)
{
    if (painter != m_painter.get())
        setPainter(painter ? painter->createCopy() : nullptr);
}

void Painter2DEditButton::replaceButtonText(const QString& text)
{
    m_replacementText = text;
    updateText();
}

bool Painter2DEditButton::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_button && event->type() == QEvent::Resize)
        updateText();
    return false;
}

void Painter2DEditButton::slotClicked()
{
    // A property grid may be rebuilt, and this button deleted, while the dialog is open.
    const QPointer dialog(new Painter2DEditDialog(m_filter, m_painter.get(), this));
    m_button->setSelectedProperty();
    const bool confirmed = dialog->showDialog() == Dialog::Ok;
    if (!dialog)
        return;
    m_button->unsetSelectedProperty();
    std::unique_ptr<Painter2D> edited = confirmed ? dialog->createPainter() : nullptr;
    delete dialog;

    if (edited) {
        setPainter(std::move(edited));
        Q_EMIT painter2DChanged();
    }
}

void Painter2DEditButton::updateText()
{
    if (!m_replacementText.isEmpty()) {
        m_button->setText(m_replacementText);
    } else if (const auto words = describePainter(m_painter.get())) {
        const bool fits =
            m_button->fontMetrics().size(Qt::TextSingleLine, words->description).width() < m_button->width();
        m_button->setText(fits ? words->description : words->kind);
        m_button->setToolTip(words->description);
    } else if (m_painter) {
        BV_LOG_ERROR("Unknown painter type \"" + m_painter->getFactoryKey() + '"');
    }
}

} // namespace bv
