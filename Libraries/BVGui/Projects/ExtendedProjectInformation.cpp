/*
 * Extends a project's JSON with its preview image, packed as compressed Base64 text, and its
 * description.
 */
#include "BVGui/Projects/ExtendedProjectInformation.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Text/String.h"

namespace bv {

void ExtendedProjectInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    ProjectInformation::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("ImageData", String::compressBase64(m_imageData.data(), m_imageData.size()))
        .add("ImageDataLength", m_imageData.size())
        .add("ImageFormat", bv::toString(m_imageFormat))
        .add("Description", m_description)
        .add("DescriptionSyntax", bv::toString(m_descriptionSyntax));
}

// The base part is read first and the image is unpacked into a local string. If that throws, the
// base part is already new while the image and description are still the old ones.
void ExtendedProjectInformation::setFromJsonObject(const ConstJsonObject& object)
{
    ProjectInformation::setFromJsonObject(object);

    const std::string encoded = json::getString(object, "ImageData");
    const std::string image = String::decompressBase64(encoded, json::getUInt64(object, "ImageDataLength"));
    m_imageData.assign(image.begin(), image.end());
    m_imageFormat = stringToImageFileFormat(json::getString(object, "ImageFormat"));

    m_description = json::getString(object, "Description");
    m_descriptionSyntax = stringToDocumentSyntax(json::getString(object, "DescriptionSyntax"));
}

void ExtendedProjectInformation::setImageData(std::vector<char> data, ImageFileFormat format)
{
    m_imageData = std::move(data);
    m_imageFormat = format;
}

} // namespace bv
