/*
 * Translates between ColorStyleFileEntry values and the texts that name them, and lists the
 * values. One compile-time table pairs each entry it holds with its text, and a name object built
 * on that table adds the message and the default for failed lookups. Both conversions go through
 * the name object, while the listing reads the table itself, so a line added to the table reaches
 * all three functions at once. The data is constant, so the functions keep no state and need no
 * order of calls.
 */
#include "BVGui/Style/ColorStyleFileEntry.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using enum ColorStyleFileEntry;

// The only source of texts for this enum here. An enumerator without a line has no text of its
// own, cannot be reached from text and is missing from getAllColorStyleFileEntries(). The texts
// are spelled by hand, not derived by a rule: LogInCheckBoxCheckedIcon is "LogIn CheckBox Checked
// Icon", but LogInBackgroundImage is "Log In Background Image". Take a text from here instead of
// splitting the name of the enumerator, and remember that changing one cuts off data that was
// stored with the old spelling.
constexpr auto colorStyleFileEntryTexts = makeEnumTexts<ColorStyleFileEntry>({
    {TransparentIcon, "Transparent Icon"},
    {ArrowUpIcon, "Arrow Up Icon"},
    {ArrowUpDisabledIcon, "Arrow Up Disabled Icon"},
    {ArrowUpFocusIcon, "Arrow Up Focus Icon"},
    {ArrowUpPressedIcon, "Arrow Up Pressed Icon"},
    {ArrowDownIcon, "Arrow Down Icon"},
    {ArrowDownDisabledIcon, "Arrow Down Disabled Icon"},
    {ArrowDownFocusIcon, "Arrow Down Focus Icon"},
    {ArrowDownPressedIcon, "Arrow Down Pressed Icon"},
    {ArrowLeftIcon, "Arrow Left Icon"},
    {ArrowLeftDisabledIcon, "Arrow Left Disabled Icon"},
    {ArrowLeftFocusIcon, "Arrow Left Focus Icon"},
    {ArrowLeftPressedIcon, "Arrow Left Pressed Icon"},
    {ArrowRightIcon, "Arrow Right Icon"},
    {ArrowRightDisabledIcon, "Arrow Right Disabled Icon"},
    {ArrowRightFocusIcon, "Arrow Right Focus Icon"},
    {ArrowRightPressedIcon, "Arrow Right Pressed Icon"},
    {TreeBranchClosedIcon, "Tree Branch Closed Icon"},
    {TreeBranchClosedFocusIcon, "Tree Branch Closed Focus Icon"},
    {TreeBranchEndIcon, "Tree Branch End Icon"},
    {TreeBranchLineIcon, "Tree Branch Line Icon"},
    {TreeBranchMoreIcon, "Tree Branch More Icon"},
    {TreeBranchOpenIcon, "Tree Branch Open Icon"},
    {TreeBranchOpenFocusIcon, "Tree Branch Open Focus Icon"},
    {CheckBoxCheckedIcon, "CheckBox Checked Icon"},
    {CheckBoxCheckedDisabledIcon, "CheckBox Checked Disabled Icon"},
    {CheckBoxCheckedFocusIcon, "CheckBox Checked Focus Icon"},
    {CheckBoxCheckedPressedIcon, "CheckBox Checked Pressed Icon"},
    {CheckBoxIndeterminateIcon, "CheckBox Indeterminate Icon"},
    {CheckBoxIndeterminateDisabledIcon, "CheckBox Indeterminate Disabled Icon"},
    {CheckBoxIndeterminateFocusIcon, "CheckBox Indeterminate Focus Icon"},
    {CheckBoxIndeterminatePressedIcon, "CheckBox Indeterminate Pressed Icon"},
    {CheckBoxUncheckedIcon, "CheckBox Unchecked Icon"},
    {CheckBoxUncheckedDisabledIcon, "CheckBox Unchecked Disabled Icon"},
    {CheckBoxUncheckedFocusIcon, "CheckBox Unchecked Focus Icon"},
    {CheckBoxUncheckedPressedIcon, "CheckBox Unchecked Pressed Icon"},
    {LogInCheckBoxCheckedIcon, "LogIn CheckBox Checked Icon"},
    {LogInCheckBoxCheckedDisabledIcon, "LogIn CheckBox Checked Disabled Icon"},
    {LogInCheckBoxCheckedFocusIcon, "LogIn CheckBox Checked Focus Icon"},
    {LogInCheckBoxCheckedPressedIcon, "LogIn CheckBox Checked Pressed Icon"},
    {LogInCheckBoxIndeterminateIcon, "LogIn CheckBox Indeterminate Icon"},
    {LogInCheckBoxIndeterminateDisabledIcon, "LogIn CheckBox Indeterminate Disabled Icon"},
    {LogInCheckBoxIndeterminateFocusIcon, "LogIn CheckBox Indeterminate Focus Icon"},
    {LogInCheckBoxIndeterminatePressedIcon, "LogIn CheckBox Indeterminate Pressed Icon"},
    {LogInCheckBoxUncheckedIcon, "LogIn CheckBox Unchecked Icon"},
    {LogInCheckBoxUncheckedDisabledIcon, "LogIn CheckBox Unchecked Disabled Icon"},
    {LogInCheckBoxUncheckedFocusIcon, "LogIn CheckBox Unchecked Focus Icon"},
    {LogInCheckBoxUncheckedPressedIcon, "LogIn CheckBox Unchecked Pressed Icon"},
    {RadioButtonCheckedIcon, "RadioButton Checked Icon"},
    {RadioButtonCheckedDisabledIcon, "RadioButton Checked Disabled Icon"},
    {RadioButtonCheckedFocusIcon, "RadioButton Checked Focus Icon"},
    {RadioButtonUncheckedIcon, "RadioButton Unchecked Icon"},
    {RadioButtonUncheckedDisabledIcon, "RadioButton Unchecked Disabled Icon"},
    {RadioButtonUncheckedFocusIcon, "RadioButton Unchecked Focus Icon"},
    {ToolBarMoveHorizontalIcon, "ToolBar Move Horizontal Icon"},
    {ToolBarMoveVerticalIcon, "ToolBar Move Vertical Icon"},
    {ToolBarSeparatorHorizontalIcon, "ToolBar Separator Horizontal Icon"},
    {ToolBarSeparatorVerticalIcon, "ToolBar Separator Vertical Icon"},
    {HeaderFilterIcon, "Header Filter Icon"},
    {HeaderFilterHoverIcon, "Header Filter Hover Icon"},
    {HeaderFilterPressedIcon, "Header Filter Pressed Icon"},
    {HeaderFilterActiveIcon, "Header Filter Active Icon"},
    {HeaderFilterDisabledIcon, "Header Filter Disabled Icon"},
    {WindowCloseIcon, "Window Close Icon"},
    {WindowCloseDisabledIcon, "Window Close Disabled Icon"},
    {WindowCloseFocusIcon, "Window Close Focus Icon"},
    {WindowClosePressedIcon, "Window Close Pressed Icon"},
    {WindowPinIcon, "Window Pin Icon"},
    {WindowUnpinIcon, "Window Unpin Icon"},
    {WindowPinDisabledIcon, "Window Pin Disabled Icon"},
    {WindowUnpinDisabledIcon, "Window Unpin Disabled Icon"},
    {WindowPinFocusIcon, "Window Pin Focus Icon"},
    {WindowUnpinFocusIcon, "Window Unpin Focus Icon"},
    {WindowPinPressedIcon, "Window Pin Pressed Icon"},
    {WindowUnpinPressedIcon, "Window Unpin Pressed Icon"},
    {WindowLockIcon, "Window Lock Icon"},
    {WindowUnlockIcon, "Window Unlock Icon"},
    {WindowLockDisabledIcon, "Window Lock Disabled Icon"},
    {WindowUnlockDisabledIcon, "Window Unlock Disabled Icon"},
    {WindowLockFocusIcon, "Window Lock Focus Icon"},
    {WindowUnlockFocusIcon, "Window Unlock Focus Icon"},
    {WindowLockPressedIcon, "Window Lock Pressed Icon"},
    {WindowUnlockPressedIcon, "Window Unlock Pressed Icon"},
    {WindowGripIcon, "Window Grip Icon"},
    {WindowUndockIcon, "Window Undock Icon"},
    {WindowUndockDisabledIcon, "Window Undock Disabled Icon"},
    {WindowUndockFocusIcon, "Window Undock Focus Icon"},
    {WindowUndockPressedIcon, "Window Undock Pressed Icon"},
    {PropertyItemDeleteIcon, "Property Item Delete Icon"},
    {PropertyGroupExpandedIcon, "Property Group Expanded Icon"},
    {PropertyGroupCollapsedIcon, "Property Group Collapsed Icon"},
    {LogInBackgroundImage, "Log In Background Image"},
});
// Must stay below the table, because it is initialised from it at compile time. The last argument
// is the value that stands in for an unknown text. TransparentIcon is also a regular entry, so the
// result alone does not tell "Transparent Icon" from a text that was not recognised.
constexpr EnumNames colorStyleFileEntryNames{colorStyleFileEntryTexts, "Unknown ColorStyleFileEntry", TransparentIcon};

} // namespace

// Looks the entry up in the table through the name object. For an entry in the table the result
// can be fed back to stringToColorStyleFileEntry(): ArrowUpIcon gives "Arrow Up Icon", which gives
// ArrowUpIcon again.
std::string toString(ColorStyleFileEntry entry)
{
    return colorStyleFileEntryNames.toText(entry);
}

// Expects the whole text as it stands in the table. "Window Pin Icon" gives WindowPinIcon, whereas
// "Window Pin" is no entry and ends at the default, TransparentIcon.
ColorStyleFileEntry stringToColorStyleFileEntry(std::string_view text)
{
    return colorStyleFileEntryNames.toValue(text);
}

// The list is returned by value, so the caller may change it freely. It is taken from the table
// and not from the enum, and it includes TransparentIcon although that is the default as well.
std::list<ColorStyleFileEntry> getAllColorStyleFileEntries()
{
    return listValues(colorStyleFileEntryTexts);
}

} // namespace bv
