#include "BVWidgets/Colors/ColorPickButton.h"

#include "BVWidgets/Colors/ColorPreviewBox.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Conversion/QtFactory.h"

#include <QColorDialog>
#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>

namespace bv {

ColorPickButton::ColorPickButton(const QColor& color, QWidget* parent)
    : QFrame(parent), m_preview(new ColorPreviewBox(color, this)), m_button(new PushButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_preview);
    layout->addWidget(m_button, 1);
    updateButtonText();
    connect(m_button, &PushButton::clicked, this, &ColorPickButton::slotBrowse);
}

ColorPickButton::ColorPickButton(const Color& color, QWidget* parent)
    : ColorPickButton(QtFactory::toQColor(color), parent)
{}

const QColor& ColorPickButton::color() const
{
    return m_preview->color();
}

Color ColorPickButton::bvColor() const
{
    return QtFactory::toColor(color());
}

void ColorPickButton::setColor(const QColor& color)
{
    m_preview->setColor(color);
    updateButtonText();
}

void ColorPickButton::setColor(const Color& color)
{
    setColor(QtFactory::toQColor(color));
}

void ColorPickButton::setEditAlpha(bool editAlpha)
{
    m_editAlpha = editAlpha;
    updateButtonText();
}

void ColorPickButton::useCustomToolTip(bool custom)
{
    m_customToolTip = custom;
    updateButtonText();
}

void ColorPickButton::replaceButtonText(const QString& text)
{
    m_button->setText(text);
}

void ColorPickButton::slotBrowse()
{
    // A property grid may be rebuilt, and this button deleted, while the dialog is open.
    const QPointer dialog(new QColorDialog(m_button));
    dialog->setOption(QColorDialog::ShowAlphaChannel, m_editAlpha);
    dialog->setCurrentColor(color());
    m_button->setSelectedProperty();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    m_button->unsetSelectedProperty();
    const QColor picked = dialog->currentColor();
    delete dialog;

    if (accepted && picked.rgba() != color().rgba()) {
        setColor(picked);
        Q_EMIT colorChanged();
    }
}

void ColorPickButton::updateButtonText()
{
    const std::pair<QString, int> channels[] = {
        {"red", color().red()}, {"green", color().green()}, {"blue", color().blue()}, {"alpha", color().alpha()}};
    QStringList values;
    QStringList lines;
    for (int index = 0; index < (m_editAlpha ? 4 : 3); ++index) {
        values.append(QString::number(channels[index].second));
        lines.append("    " + channels[index].first + ": " + values.back());
    }
    m_button->setText(values.join("; "));
    if (!m_customToolTip)
        m_button->setToolTip("Color {\n" + lines.join(",\n") + "\n}");
}

} // namespace bv
