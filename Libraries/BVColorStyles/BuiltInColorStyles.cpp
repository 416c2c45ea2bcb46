#include "BVColorStyles/BuiltInColorStyles.h"

#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Style/ColorStyleFileEntry.h"
#include "BVGui/Style/ColorStyleValueEntry.h"

namespace bv {

namespace {

using enum ColorStyleValueEntry;
using enum ColorStyleFileEntry;

struct BuiltInColor {
    ColorStyleValueEntry entry;

    /// 0xRRGGBBAA in "Bright", "Dark" and "Blue".
    uint32_t rgba[3];
};

constexpr BuiltInColor builtInColors[] = {
    {Transparent, {0x00000000, 0x00000000, 0x00000000}},
    {WidgetBackground, {0xFFFFFFFF, 0x1E1E1EFF, 0x004080FF}},
    {WidgetAlternateBackground, {0xD3D3D3FF, 0x282828FF, 0x00508CFF}},
    {WidgetForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {WidgetDisabledBackground, {0xE6E6E6FF, 0x141414FF, 0x002C6CFF}},
    {WidgetDisabledForeground, {0xA8A8A8FF, 0xC8C8C8FF, 0x808080FF}},
    {WidgetHoverBackground, {0x00D7FFFF, 0x00D7FFFF, 0x00D7FFFF}},
    {WidgetHoverForeground, {0x000000FF, 0x000000FF, 0x000000FF}},
    {WidgetSelectionBackground, {0x00FF00FF, 0x00FF00FF, 0xD25A0AFF}},
    {WidgetSelectionForeground, {0x000000FF, 0x000000FF, 0xFFFFFFFF}},
    {TitleBackground, {0xD3D3D3FF, 0x323232FF, 0x005A9CFF}},
    {TitleForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {TitleBorder, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {HeaderBackground, {0xFFFFFFFF, 0x1E1E1EFF, 0x004080FF}},
    {HeaderForeground, {0x000000FF, 0xFFFFFFFF, 0x00D7FFFF}},
    {HeaderHoverBackground, {0xFFFFFFFF, 0x1E1E1EFF, 0x004080FF}},
    {HeaderHoverForeground, {0x00D7FFFF, 0x00D7FFFF, 0x00D7FFFF}},
    {HeaderSelectionBackground, {0x00FF00FF, 0x00FF00FF, 0xD25A0AFF}},
    {HeaderSelectionForeground, {0x000000FF, 0x000000FF, 0xFFFFFFFF}},
    {InputBackground, {0xD3D3D3FF, 0x323232FF, 0x005A9CFF}},
    {InputDisabledBackground, {0xE6E6E6FF, 0x1E1E1EFF, 0x002C6CFF}},
    {InputForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {InputDisabledForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {TextEditorHighlightBackground, {0xD3D3D3FF, 0x466446FF, 0x0064B4FF}},
    {DialogBackground, {0xF0F0F0FF, 0x323232FF, 0x005A9CFF}},
    {DialogForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {WindowBackground, {0xFFFFFFFF, 0x1E1E1EFF, 0x004080FF}},
    {WindowForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {BorderColor, {0x000000FF, 0x464646FF, 0x0064B4FF}},
    {BorderLightColor, {0xA8A8A8FF, 0x323232FF, 0x000080FF}},
    {BorderDisabledColor, {0x808080FF, 0x1E1E1EFF, 0x808080FF}},
    {BorderHoverColor, {0x00D7FFFF, 0x00D7FFFF, 0x00D7FFFF}},
    {BorderSelectionColor, {0x00FF00FF, 0x00FF00FF, 0xD25A0AFF}},
    {Rainbow0, {0x005C5CFF, 0xE63946FF, 0xFF545BFF}},
    {Rainbow1, {0xD47E00FF, 0xFF8C42FF, 0xFF8C42FF}},
    {Rainbow2, {0x319CCCFF, 0xFFD700FF, 0xFFD700FF}},
    {Rainbow3, {0x009E73FF, 0x50C878FF, 0x50C878FF}},
    {Rainbow4, {0xA99200FF, 0x008F5AFF, 0x40A464FF}},
    {Rainbow5, {0x0072B2FF, 0x00AEEFFF, 0x00AEEFFF}},
    {Rainbow6, {0xD55E00FF, 0x4682B4FF, 0x529EC9FF}},
    {Rainbow7, {0xCC79A7FF, 0x645BDCFF, 0x977DFFFF}},
    {Rainbow8, {0x6A3D9AFF, 0x9B30FFFF, 0xC466FFFF}},
    {Rainbow9, {0x8C564BFF, 0xFF1493FF, 0xFF43ACFF}},
    {Rainbow10, {0xB80F79FF, 0xC960AAFF, 0xD66CB6FF}},
    {Rainbow11, {0x61721CFF, 0x65FE3AFF, 0x65FE3AFF}},
    {Rainbow12, {0x2817D7FF, 0x60CEEFFF, 0x60CEEFFF}},
    {Rainbow13, {0xEA6C5AFF, 0xD66919FF, 0xE17328FF}},
    {Rainbow14, {0x608DA4FF, 0xC385EFFF, 0xC385EFFF}},
    {Rainbow15, {0xB540F7FF, 0x04A19BFF, 0x04A19BFF}},
    {Rainbow16, {0xC50A00FF, 0xDD87A2FF, 0xDD87A2FF}},
    {Rainbow17, {0x385805FF, 0xB4EC76FF, 0xB4EC76FF}},
    {Rainbow18, {0x0A46A2FF, 0x7B7DEAFF, 0x85ABFFFF}},
    {Rainbow19, {0xEF49E8FF, 0xC5C632FF, 0xC5C632FF}},
    {Rainbow20, {0x99835CFF, 0xF852F0FF, 0xF852F0FF}},
    {Rainbow21, {0x712DEFFF, 0x7DEFDAFF, 0x7DEFDAFF}},
    {Rainbow22, {0x8E0D39FF, 0xA48664FF, 0xA48664FF}},
    {Rainbow23, {0x7577E3FF, 0x9782A8FF, 0x9E89AFFF}},
    {Rainbow24, {0x7B3702FF, 0x6B9E1FFF, 0x6B9E1FFF}},
    {Rainbow25, {0xE118B6FF, 0xE4CDF6FF, 0xE4CDF6FF}},
    {Rainbow26, {0x634057FF, 0xBFA14CFF, 0xBFA14CFF}},
    {Rainbow27, {0xE73969FF, 0x78B1ADFF, 0x78B1ADFF}},
    {Rainbow28, {0xA77DEAFF, 0xE6A4E0FF, 0xE6A4E0FF}},
    {Rainbow29, {0xB38A74FF, 0xC6BF93FF, 0xC6BF93FF}},
    {TabToolBarFirstTabBackground, {0x00D7FFFF, 0x00D7FFFF, 0x00D7FFFF}},
    {TabToolBarFirstTabForeground, {0x000000FF, 0x000000FF, 0x000000FF}},
    {GraphicsItemBorderColor, {0x323232FF, 0x646464FF, 0xC8C8C8FF}},
    {GraphicsItemConnectionColor, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {GraphicsItemConnectionConnectableColor, {0xFF307CFF, 0xFF307CFF, 0xFF307CFF}},
    {GraphicsItemBackground, {0xE6E6E6FF, 0x323232FF, 0x00508CFF}},
    {GraphicsItemForeground, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {GraphicsItemSelectionBorder, {0x00FF00FF, 0x00FF00FF, 0xD25A0AFF}},
    {GraphicsItemHoverBorder, {0x00D7FFFF, 0x00D7FFFF, 0xD25A0AFF}},
    {GraphicsItemConnectableBackground, {0xC8C8C8FF, 0x646464FF, 0x00508CFF}},
    {GraphicsItemLineColor, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {GraphicsItemRubberband, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    {StyledTextHighlight, {0x4EC9B0FF, 0x4EC9B0FF, 0x4EC9B0FF}},
    {StyledLightHighlight, {0xDCDCAAFF, 0xDCDCAAFF, 0xDCDCAAFF}},
    {StyledTextComment, {0x57A64AFF, 0x57A64AFF, 0x57A64AFF}},
    {StyledTextWarning, {0xF06000FF, 0xF06000FF, 0xF06000FF}},
    {StyledTextError, {0xEB0000FF, 0xEB0000FF, 0xEB0000FF}},
    {PythonKeyword, {0x1E64E6FF, 0x569CD6FF, 0x96DCFAFF}},
    {PythonClass, {0x56AAE6FF, 0x4EC9B0FF, 0x66FFF0FF}},
    {PythonString, {0xDC1F1FFF, 0xD69D85FF, 0xFFA07AFF}},
    {PythonFunction, {0xA0522DFF, 0xDCDCAAFF, 0xFFFFC8FF}},
    {PythonComment, {0x228B22FF, 0x57A64AFF, 0x90EE90FF}},
    {JSONWidgetKey, {0x56AAE6FF, 0x4EC9B0FF, 0x66FFF0FF}},
    {JSONWidgetString, {0xDC1F1FFF, 0xD69D85FF, 0xFFA07AFF}},
    {JSONWidgetNumber, {0x1E64E6FF, 0x569CD6FF, 0x96DCFAFF}},
    {JSONWidgetBoolean, {0x1E64E6FF, 0x569CD6FF, 0x96DCFAFF}},
    {JSONWidgetNull, {0x1E64E6FF, 0x569CD6FF, 0x96DCFAFF}},
    {JSONWidgetBracket, {0xA0522DFF, 0xDCDCAAFF, 0xFFFFC8FF}},
    {PlotBackground, {0xFFFFFFFF, 0x1E1E1EFF, 0x004080FF}},
    {PlotAxis, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {PlotGrid, {0xA8A8A8FF, 0xABABABFF, 0x000080FF}},
    {PlotLabels, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {PlotMarkerLine, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    {PlotMarkerFill, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    {PlotMarkerText, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    {PlotCurve, {0x000000FF, 0x00F000FF, 0xFFFFFFFF}},
    {PlotCurveDimmed, {0x646464FF, 0x505050FF, 0x64646464}},
    {PlotCurveHighlight, {0xFFFF80FF, 0xFFFF80FF, 0xFFFF80FF}},
    {PlotCurveSymbol, {0x00FF00FF, 0x963AF0FF, 0x00FF00FF}},
    {SuccessForeground, {0x00FF00FF, 0x00FF00FF, 0x00FF00FF}},
    {WarningForeground, {0xFFA500FF, 0xFFFF00FF, 0xFFFF00FF}},
    {ErrorForeground, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
    {LogoLight, {0xF0F0F0FF, 0x212121FF, 0x003C7CFF}},
    {SequenceLifelineTextBox, {0xFAD7ACFF, 0xFAD7ACFF, 0xFAD7ACFF}},
    {SequenceLifelineTextBoxBorder, {0xC67311FF, 0xC67311FF, 0xC67311FF}},
    {SequenceLifelineText, {0x000000FF, 0x000000FF, 0x000000FF}},
    {SequenceLifelineLine, {0xC67311FF, 0xC67311FF, 0xC67311FF}},
    {SequenceLifelineProcess, {0xBAC8D3FF, 0x23445DFF, 0xB5E61DFF}},
    {SequenceLifelineProcessBorder, {0x23445DFF, 0xBAC8D3FF, 0x22B14CFF}},
    {SequenceMessageText, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {SequenceMessageArrow, {0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF}},
};

constexpr std::pair<ColorStyleFileEntry, const char*> builtInFiles[] = {
    {TransparentIcon, "/icons/transparent.png"},
    {ArrowUpIcon, "/icons/arrow_up.png"},
    {ArrowUpDisabledIcon, "/icons/arrow_up_disabled.png"},
    {ArrowUpFocusIcon, "/icons/arrow_up_focus.png"},
    {ArrowUpPressedIcon, "/icons/arrow_up_pressed.png"},
    {ArrowDownIcon, "/icons/arrow_down.png"},
    {ArrowDownDisabledIcon, "/icons/arrow_down_disabled.png"},
    {ArrowDownFocusIcon, "/icons/arrow_down_focus.png"},
    {ArrowDownPressedIcon, "/icons/arrow_down_pressed.png"},
    {ArrowLeftIcon, "/icons/arrow_left.png"},
    {ArrowLeftDisabledIcon, "/icons/arrow_left_disabled.png"},
    {ArrowLeftFocusIcon, "/icons/arrow_left_focus.png"},
    {ArrowLeftPressedIcon, "/icons/arrow_left_pressed.png"},
    {ArrowRightIcon, "/icons/arrow_right.png"},
    {ArrowRightDisabledIcon, "/icons/arrow_right_disabled.png"},
    {ArrowRightFocusIcon, "/icons/arrow_right_focus.png"},
    {ArrowRightPressedIcon, "/icons/arrow_right_pressed.png"},
    {TreeBranchClosedIcon, "/icons/branch_closed.png"},
    {TreeBranchClosedFocusIcon, "/icons/branch_closed_focus.png"},
    {TreeBranchEndIcon, "/icons/branch_end.png"},
    {TreeBranchLineIcon, "/icons/branch_line.png"},
    {TreeBranchMoreIcon, "/icons/branch_more.png"},
    {TreeBranchOpenIcon, "/icons/branch_open.png"},
    {TreeBranchOpenFocusIcon, "/icons/branch_open_focus.png"},
    {CheckBoxCheckedIcon, "/icons/checkbox_checked.png"},
    {CheckBoxCheckedDisabledIcon, "/icons/checkbox_checked_disabled.png"},
    {CheckBoxCheckedFocusIcon, "/icons/checkbox_checked_focus.png"},
    {CheckBoxCheckedPressedIcon, "/icons/checkbox_checked_pressed.png"},
    {CheckBoxIndeterminateIcon, "/icons/checkbox_indeterminate.png"},
    {CheckBoxIndeterminateDisabledIcon, "/icons/checkbox_indeterminate_disabled.png"},
    {CheckBoxIndeterminateFocusIcon, "/icons/checkbox_indeterminate_focus.png"},
    {CheckBoxIndeterminatePressedIcon, "/icons/checkbox_indeterminate_pressed.png"},
    {CheckBoxUncheckedIcon, "/icons/checkbox_unchecked.png"},
    {CheckBoxUncheckedDisabledIcon, "/icons/checkbox_unchecked_disabled.png"},
    {CheckBoxUncheckedFocusIcon, "/icons/checkbox_unchecked_focus.png"},
    {CheckBoxUncheckedPressedIcon, "/icons/checkbox_unchecked_pressed.png"},
    {LogInCheckBoxCheckedIcon, "/icons/log_in_checkbox_checked.png"},
    {LogInCheckBoxCheckedDisabledIcon, "/icons/log_in_checkbox_checked_disabled.png"},
    {LogInCheckBoxCheckedFocusIcon, "/icons/log_in_checkbox_checked_focus.png"},
    {LogInCheckBoxCheckedPressedIcon, "/icons/log_in_checkbox_checked_pressed.png"},
    {LogInCheckBoxIndeterminateIcon, "/icons/log_in_checkbox_indeterminate.png"},
    {LogInCheckBoxIndeterminateDisabledIcon, "/icons/log_in_checkbox_indeterminate_disabled.png"},
    {LogInCheckBoxIndeterminateFocusIcon, "/icons/log_in_checkbox_indeterminate_focus.png"},
    {LogInCheckBoxIndeterminatePressedIcon, "/icons/log_in_checkbox_indeterminate_pressed.png"},
    {LogInCheckBoxUncheckedIcon, "/icons/log_in_checkbox_unchecked.png"},
    {LogInCheckBoxUncheckedDisabledIcon, "/icons/log_in_checkbox_unchecked_disabled.png"},
    {LogInCheckBoxUncheckedFocusIcon, "/icons/log_in_checkbox_unchecked_focus.png"},
    {LogInCheckBoxUncheckedPressedIcon, "/icons/log_in_checkbox_unchecked_pressed.png"},
    {RadioButtonCheckedIcon, "/icons/radio_checked.png"},
    {RadioButtonCheckedDisabledIcon, "/icons/radio_checked_disabled.png"},
    {RadioButtonCheckedFocusIcon, "/icons/radio_checked_focus.png"},
    {RadioButtonUncheckedIcon, "/icons/radio_unchecked.png"},
    {RadioButtonUncheckedDisabledIcon, "/icons/radio_unchecked_disabled.png"},
    {RadioButtonUncheckedFocusIcon, "/icons/radio_unchecked_focus.png"},
    {ToolBarMoveHorizontalIcon, "/icons/toolbar_move_horizontal.png"},
    {ToolBarMoveVerticalIcon, "/icons/toolbar_move_vertical.png"},
    {ToolBarSeparatorHorizontalIcon, "/icons/toolbar_separator_horizontal.png"},
    {ToolBarSeparatorVerticalIcon, "/icons/toolbar_separator_vertical.png"},
    {HeaderFilterIcon, "/icons/Filter.png"},
    {HeaderFilterHoverIcon, "/icons/Filter_Focus.png"},
    {HeaderFilterPressedIcon, "/icons/Filter_Pressed.png"},
    {HeaderFilterActiveIcon, "/icons/Filter_Active.png"},
    {HeaderFilterDisabledIcon, "/icons/Filter_Disabled.png"},
    {WindowCloseIcon, "/icons/window_close.png"},
    {WindowCloseDisabledIcon, "/icons/window_close_disabled.png"},
    {WindowCloseFocusIcon, "/icons/window_close_focus.png"},
    {WindowClosePressedIcon, "/icons/window_close_pressed.png"},
    {WindowPinIcon, "/icons/window_pin.png"},
    {WindowUnpinIcon, "/icons/window_unpin.png"},
    {WindowPinDisabledIcon, "/icons/window_pin_disabled.png"},
    {WindowUnpinDisabledIcon, "/icons/window_unpin_disbaled.png"},
    {WindowPinFocusIcon, "/icons/window_pin_focus.png"},
    {WindowUnpinFocusIcon, "/icons/window_unpin_focus.png"},
    {WindowPinPressedIcon, "/icons/window_pin_pressed.png"},
    {WindowUnpinPressedIcon, "/icons/window_unpin_pressed.png"},
    {WindowLockIcon, "/icons/window_lock.png"},
    {WindowUnlockIcon, "/icons/window_unlock.png"},
    {WindowLockDisabledIcon, "/icons/window_lock_disabled.png"},
    {WindowUnlockDisabledIcon, "/icons/window_unlock_disabled.png"},
    {WindowLockFocusIcon, "/icons/window_lock_focus.png"},
    {WindowUnlockFocusIcon, "/icons/window_unlock_focus.png"},
    {WindowLockPressedIcon, "/icons/window_lock_pressed.png"},
    {WindowUnlockPressedIcon, "/icons/window_unlock_pressed.png"},
    {WindowGripIcon, "/icons/window_grip.png"},
    {WindowUndockIcon, "/icons/window_undock.png"},
    {WindowUndockDisabledIcon, "/icons/window_undock_disabled.png"},
    {WindowUndockFocusIcon, "/icons/window_undock_focus.png"},
    {WindowUndockPressedIcon, "/icons/window_undock_pressed.png"},
    {PropertyItemDeleteIcon, "/properties/Delete.png"},
    {PropertyGroupExpandedIcon, "/properties/ArrowGreenDown.png"},
    {PropertyGroupCollapsedIcon, "/properties/ArrowBlueRight.png"},
    {LogInBackgroundImage, "/images/Bravine.png"},
};

/// The background, between thin grey lines at the top and the bottom.
std::unique_ptr<Painter2D> createLineBorder(const Color& background)
{
    const Color grey(128, 128, 128);
    auto gradient = std::make_unique<LinearGradientPainter2D>();
    gradient->setStart({0.5, 0.0});
    gradient->setFinalStop({0.5, 1.0});
    gradient->setStops({{0.0, grey}, {0.04, grey}, {0.05, background}, {0.98, background}, {0.99, grey}, {1.0, grey}});
    return gradient;
}

} // namespace

ColorStyleDefinition getBuiltInColorStyle(ColorStyleName name)
{
    ColorStyleDefinition style;
    style.name = toString(name);

    for (const auto& [entry, colors] : builtInColors) {
        const uint32_t rgba = colors[static_cast<int>(name)];
        style.painters[toString(entry)] =
            std::make_unique<FillPainter2D>(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    }
    style.painters[toString(TextEditorLineBorder)] =
        createLineBorder(style.painters.at(toString(WidgetBackground))->getDefaultColor());

    for (const auto& [entry, path] : builtInFiles)
        style.files[toString(entry)] = path;

    style.integers = {{toString(ColorStyleIntegerEntry::SplitterHandleWidth), 2},
                      {toString(ColorStyleIntegerEntry::SplitterBorderRadius), 2}};
    style.doubles = {{toString(ColorStyleDoubleEntry::BorderWidth), 1.0},
                     {toString(ColorStyleDoubleEntry::BorderRadiusBig), 4.0},
                     {toString(ColorStyleDoubleEntry::BorderRadiusSmall), 4.0},
                     {toString(ColorStyleDoubleEntry::ToolTipOpacity), 10.0}};
    return style;
}

} // namespace bv
