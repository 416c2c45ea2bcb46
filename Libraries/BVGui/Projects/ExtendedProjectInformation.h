#pragma once

#include "BVCore/Project/ProjectInformation.h"
#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/ImageFileFormat.h"

#include <vector>

namespace bv {

/// A project's record with its preview image and its description.
class BV_GUI_EXPORT ExtendedProjectInformation : public ProjectInformation {
public:
    ExtendedProjectInformation() = default;
    explicit ExtendedProjectInformation(const ProjectInformation& project) : ProjectInformation(project) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws GeneralException when the image is missing or cannot be decompressed.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The content of an image file.
    const std::vector<char>& getImageData() const { return m_imageData; }
    ImageFileFormat getImageFormat() const { return m_imageFormat; }
    void setImageData(std::vector<char> data, ImageFileFormat format);

    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    DocumentSyntax getDescriptionSyntax() const { return m_descriptionSyntax; }
    void setDescriptionSyntax(DocumentSyntax syntax) { m_descriptionSyntax = syntax; }

private:
    std::vector<char> m_imageData;
    ImageFileFormat m_imageFormat = ImageFileFormat::PNG;
    std::string m_description;
    DocumentSyntax m_descriptionSyntax = DocumentSyntax::Plain;
};

} // namespace bv
