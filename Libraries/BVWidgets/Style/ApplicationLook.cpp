/*
 * Applies a colour style to the whole application: first the font, then a palette, then the style
 * sheet. The palette is translated from the style's entries through a table of roles, and entries
 * the style lacks are skipped.
 */
#include "BVWidgets/Style/ApplicationLook.h"

#include "BVWidgets/Style/ColorStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

namespace bv {

namespace {

QPalette paletteOfStyle(const ColorStyle& style)
{
    using enum ColorStyleValueEntry;
    // Several roles may share an entry: Link and LinkVisited get the same colour, as do Mid and
    // Dark.
    static constexpr std::pair<QPalette::ColorRole, ColorStyleValueEntry> roles[] = {
        {QPalette::Window, WindowBackground},
        {QPalette::WindowText, WindowForeground},
        {QPalette::Base, WidgetBackground},
        {QPalette::AlternateBase, WidgetAlternateBackground},
        {QPalette::Text, WidgetForeground},
        {QPalette::PlaceholderText, WidgetDisabledForeground},
        {QPalette::Button, TitleBackground},
        {QPalette::ButtonText, TitleForeground},
        {QPalette::Highlight, WidgetSelectionBackground},
        {QPalette::HighlightedText, WidgetSelectionForeground},
        {QPalette::ToolTipBase, DialogBackground},
        {QPalette::ToolTipText, DialogForeground},
        {QPalette::Link, BorderSelectionColor},
        {QPalette::LinkVisited, BorderSelectionColor},
        {QPalette::Light, WidgetBackground},
        {QPalette::Midlight, BorderLightColor},
        {QPalette::Mid, BorderColor},
        {QPalette::Dark, BorderColor},
    };

    QPalette palette;
    for (const auto& [role, entry] : roles) {
        if (style.hasValue(entry))
            palette.setColor(role, style.getValue(entry).toColor());
    }
    // setColor without a group fills all colour groups, so the disabled colours must come after
    // the loop or it would overwrite them.
    if (style.hasValue(WidgetDisabledForeground)) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, style.getValue(WidgetDisabledForeground).toColor());
    }
    return palette;
}

void replaceGenericFont()
{
    const QString family = "Inter";
    QFont font = QApplication::font();
    // Any family other than "Sans Serif" is kept, and so is that one when the replacement is not
    // installed.
    if (font.family() != "Sans Serif" || !QFontDatabase::hasFamily(family))
        return;
    // Starting from the current font keeps its other attributes, such as weight; only family and
    // size change.
    font.setFamily(family);
    font.setPointSizeF(9.5);
    QApplication::setFont(font);
}

} // namespace

void applyLook(QApplication& application, const ColorStyle& style)
{
    replaceGenericFont();
    QApplication::setPalette(paletteOfStyle(style));
    application.setStyleSheet(style.styleSheet());
}

} // namespace bv
