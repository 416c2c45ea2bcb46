/*
 * Converts image formats to and from their names, with PNG as the answer to a miss.
 */
#include "BVGui/Types/ImageFileFormat.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// JPEG has four rows so that "jpeg", "jpg", "jiff" and "jpe" all parse to it.
constexpr auto imageFileFormatTexts = makeEnumTexts<ImageFileFormat>({
    {ImageFileFormat::PNG, "png"},
    {ImageFileFormat::JPEG, "jpeg"},
    {ImageFileFormat::SVG, "svg"},
    {ImageFileFormat::JPEG, "jpg"},
    {ImageFileFormat::JPEG, "jiff"},
    {ImageFileFormat::JPEG, "jpe"},
});
constexpr EnumNames imageFileFormatNames{imageFileFormatTexts, "Unknown image format", ImageFileFormat::PNG};

} // namespace

std::string toString(ImageFileFormat format)
{
    if (const auto text = imageFileFormatTexts.findText(format))
        return std::string(*text);
    logUnknownValue(imageFileFormatNames.complaint, format);
    // Upper case, unlike the table's "png", which toText would have returned.
    return "PNG";
}

ImageFileFormat stringToImageFileFormat(std::string_view text)
{
    return imageFileFormatNames.toValue(text);
}

} // namespace bv
