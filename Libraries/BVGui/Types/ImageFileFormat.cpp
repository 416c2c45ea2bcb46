#include "BVGui/Types/ImageFileFormat.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<ImageFileFormat>({
    {ImageFileFormat::PNG, "png"},
    {ImageFileFormat::JPEG, "jpeg"},
    {ImageFileFormat::SVG, "svg"},
    {ImageFileFormat::JPEG, "jpg"},
    {ImageFileFormat::JPEG, "jiff"},
    {ImageFileFormat::JPEG, "jpe"},
});
constexpr EnumNames names{texts, "Unknown image format", ImageFileFormat::PNG};

} // namespace

std::string toString(ImageFileFormat format)
{
    if (const auto text = texts.findText(format))
        return std::string(*text);
    logUnknownValue(names.complaint, format);
    return "PNG";
}

ImageFileFormat stringToImageFileFormat(std::string_view text)
{
    return names.toValue(text);
}

} // namespace bv
