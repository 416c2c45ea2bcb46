/*
 * Translates between ColorStyleValueEntry values and their texts, and lists both. A compile-time
 * table holds the pairs, and a name object on top of it supplies the text for a value and the
 * answer for unknown texts. Reading a text takes another path: it first asks a hash index, which
 * is built from the same table on the first call and also knows one misspelled text, and turns to
 * the name object only when the index has no match. The two listings use the table directly, so
 * they do not contain the misspelling.
 */
#include "BVGui/Style/ColorStyleValueEntry.h"

#include "BVGui/Types/EnumNames.h"

#include <unordered_map>

namespace bv {

namespace {

using enum ColorStyleValueEntry;

// Feeds the name object, the hash index and both listings, so a new colour needs just one line
// here. The texts are written by hand and keep some words together, as in "TextEditor Line Border"
// and "GraphicsItem Background", but "JSON Widget Key" is split. The thirty Rainbow entries count
// from 0 to 29. Each text must be unique, because the index keeps one entry per text.
constexpr auto colorStyleValueEntryTexts = makeEnumTexts<ColorStyleValueEntry>({
    {Transparent, "Transparent"},
    {WidgetBackground, "Widget Background"},
    {WidgetAlternateBackground, "Widget Alternate Background"},
    {WidgetForeground, "Widget Foreground"},
    {WidgetDisabledBackground, "Widget Disabled Background"},
    {WidgetDisabledForeground, "Widget Disabled Foreground"},
    {WidgetHoverBackground, "Widget Hover Background"},
    {WidgetHoverForeground, "Widget Hover Foreground"},
    {WidgetSelectionBackground, "Widget Selection Background"},
    {WidgetSelectionForeground, "Widget Selection Foreground"},
    {TitleBackground, "Title Background"},
    {TitleForeground, "Title Foreground"},
    {TitleBorder, "Title Border"},
    {HeaderBackground, "Header Background"},
    {HeaderForeground, "Header Foreground"},
    {HeaderHoverBackground, "Header Hover Background"},
    {HeaderHoverForeground, "Header Hover Foreground"},
    {HeaderSelectionBackground, "Header Selection Background"},
    {HeaderSelectionForeground, "Header Selection Foreground"},
    {InputBackground, "Input Background"},
    {InputDisabledBackground, "Input Disabled Background"},
    {InputForeground, "Input Foreground"},
    {InputDisabledForeground, "Input Disabled Foreground"},
    {TextEditorLineBorder, "TextEditor Line Border"},
    {TextEditorHighlightBackground, "TextEditor Highlight Background"},
    {DialogBackground, "Dialog Background"},
    {DialogForeground, "Dialog Foreground"},
    {WindowBackground, "Window Background"},
    {WindowForeground, "Window Foreground"},
    {BorderColor, "Border Color"},
    {BorderLightColor, "Border Light Color"},
    {BorderDisabledColor, "Border Disabled Color"},
    {BorderHoverColor, "Border Hover Color"},
    {BorderSelectionColor, "Border Selection Color"},
    {Rainbow0, "Rainbow 0"},
    {Rainbow1, "Rainbow 1"},
    {Rainbow2, "Rainbow 2"},
    {Rainbow3, "Rainbow 3"},
    {Rainbow4, "Rainbow 4"},
    {Rainbow5, "Rainbow 5"},
    {Rainbow6, "Rainbow 6"},
    {Rainbow7, "Rainbow 7"},
    {Rainbow8, "Rainbow 8"},
    {Rainbow9, "Rainbow 9"},
    {Rainbow10, "Rainbow 10"},
    {Rainbow11, "Rainbow 11"},
    {Rainbow12, "Rainbow 12"},
    {Rainbow13, "Rainbow 13"},
    {Rainbow14, "Rainbow 14"},
    {Rainbow15, "Rainbow 15"},
    {Rainbow16, "Rainbow 16"},
    {Rainbow17, "Rainbow 17"},
    {Rainbow18, "Rainbow 18"},
    {Rainbow19, "Rainbow 19"},
    {Rainbow20, "Rainbow 20"},
    {Rainbow21, "Rainbow 21"},
    {Rainbow22, "Rainbow 22"},
    {Rainbow23, "Rainbow 23"},
    {Rainbow24, "Rainbow 24"},
    {Rainbow25, "Rainbow 25"},
    {Rainbow26, "Rainbow 26"},
    {Rainbow27, "Rainbow 27"},
    {Rainbow28, "Rainbow 28"},
    {Rainbow29, "Rainbow 29"},
    {TabToolBarFirstTabBackground, "TabToolBar First Tab Background"},
    {TabToolBarFirstTabForeground, "TabToolBar First Tab Foreground"},
    {GraphicsItemBorderColor, "GraphicsItem Border Color"},
    {GraphicsItemConnectionColor, "GraphicsItem Connection Color"},
    {GraphicsItemConnectionConnectableColor, "GraphicsItem Connection Connectable Color"},
    {GraphicsItemBackground, "GraphicsItem Background"},
    {GraphicsItemForeground, "GraphicsItem Foreground"},
    {GraphicsItemSelectionBorder, "GraphicsItem Selection Border"},
    {GraphicsItemHoverBorder, "GraphicsItem Hover Border"},
    {GraphicsItemConnectableBackground, "GraphicsItem Connectable Background"},
    {GraphicsItemLineColor, "GraphicsItem Line Color"},
    {GraphicsItemRubberband, "GraphicsItem Rubberband"},
    {StyledTextHighlight, "Styled Text Highlight"},
    {StyledLightHighlight, "Styled Light Highlight"},
    {StyledTextComment, "Styled Text Comment"},
    {StyledTextWarning, "Styled Text Warning"},
    {StyledTextError, "Styled Text Error"},
    {PythonKeyword, "Python Keyword"},
    {PythonClass, "Python Class"},
    {PythonString, "Python String"},
    {PythonFunction, "Python Function"},
    {PythonComment, "Python Comment"},
    {JSONWidgetKey, "JSON Widget Key"},
    {JSONWidgetString, "JSON Widget String"},
    {JSONWidgetNumber, "JSON Widget Number"},
    {JSONWidgetBoolean, "JSON Widget Boolean"},
    {JSONWidgetNull, "JSON Widget Null"},
    {JSONWidgetBracket, "JSON Widget Bracket"},
    {PlotBackground, "Plot Background"},
    {PlotAxis, "Plot Axis"},
    {PlotGrid, "Plot Grid"},
    {PlotLabels, "Plot Labels"},
    {PlotMarkerLine, "Plot Marker Line"},
    {PlotMarkerFill, "Plot Marker Fill"},
    {PlotMarkerText, "Plot Marker Text"},
    {PlotCurve, "Plot Curve"},
    {PlotCurveDimmed, "Plot Curve Dimmed"},
    {PlotCurveHighlight, "Plot Curve Highlight"},
    {PlotCurveSymbol, "Plot Curve Symbol"},
    {SuccessForeground, "Success Foreground"},
    {WarningForeground, "Warning Foreground"},
    {ErrorForeground, "Error Foreground"},
    {LogoLight, "Logo Light"},
    {SequenceLifelineTextBox, "Sequence Lifeline Text Box"},
    {SequenceLifelineTextBoxBorder, "Sequence Lifeline Text Box Border"},
    {SequenceLifelineText, "Sequence Lifeline Text"},
    {SequenceLifelineLine, "Sequence Lifeline Line"},
    {SequenceLifelineProcess, "Sequence Lifeline Process"},
    {SequenceLifelineProcessBorder, "Sequence Lifeline Process Border"},
    {SequenceMessageText, "Sequence Message Text"},
    {SequenceMessageArrow, "Sequence Message Arrow"},
});
constexpr EnumNames colorStyleValueEntryNames{colorStyleValueEntryTexts, "Unknown ColorStyleValueEntry", Transparent};

/// Every style reference that is read comes through here, so the texts are hashed instead of searched.
std::unordered_map<std::string_view, ColorStyleValueEntry> indexByText()
{
    // Stored styles also carry this misspelling.
    std::unordered_map<std::string_view, ColorStyleValueEntry> index{{"Header Foregorund", HeaderForeground}};
    // The keys are views and not copies. That works because they point to string literals, which
    // live as long as the program. emplace() leaves an existing key alone, so if two lines had the
    // same text, the first one would win.
    for (const auto& [entry, text] : colorStyleValueEntryTexts)
        index.emplace(text, entry);
    return index;
}

} // namespace

// Uses the table and not the index, so the misspelling is never written. A style read with "Header
// Foregorund" gives HeaderForeground, which is written back as "Header Foreground".
std::string toString(ColorStyleValueEntry entry)
{
    return colorStyleValueEntryNames.toText(entry);
}

// Takes a view and looks it up as it is, so a successful lookup allocates no string.
ColorStyleValueEntry stringToColorStyleValueEntry(std::string_view text)
{
    // Built on the first call and kept for the rest of the program. The language guarantees that
    // this happens once even when several threads arrive together, and afterwards the index is
    // only read, so no lock is needed.
    static const auto index = indexByText();
    const auto found = index.find(text);
    // A miss is passed on to the name object so that unknown texts are handled in one place, with
    // its message and its default. Returning Transparent directly would bypass that.
    return found != index.end() ? found->second : colorStyleValueEntryNames.toValue(text);
}

// Holds each value as often as the table does, which is once, and includes Transparent. The caller
// owns the list.
std::list<ColorStyleValueEntry> getAllColorStyleValueEntries()
{
    return listValues(colorStyleValueEntryTexts);
}

// Gives the proper texts only. Anything offered from this list can be read back by
// stringToColorStyleValueEntry(), but not everything that function accepts is in the list. The
// strings are copies that the caller owns.
std::list<std::string> getAllColorStyleValueEntryStrings()
{
    return listTexts(colorStyleValueEntryTexts);
}

} // namespace bv
