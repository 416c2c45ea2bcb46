#pragma once

#include "BVCore/Text/TextEncoding.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"
#include "BVModelEntities/Library/LibraryEntityInterface.h"

#include <optional>
#include <string>
#include <utility>

/// A text file in an encoding that the user can change. What needs its bytes throws as `getDataEntity` does.
class BV_MODEL_ENTITIES_EXPORT EntityFileText : public EntityFile,
                                                public bv::IVisualisationText,
                                                public bv::LibraryEntityInterface {
public:
    BV_ENTITY_CLASS(EntityFileText);

    using Encoding = bv::TextEncoding::EncodingStandard;

    explicit EntityFileText(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                            ModelState* modelState = nullptr);

    Encoding getTextEncoding() const;
    /// Tells how the bytes are to be read. Throws std::runtime_error before `setFileProperties`.
    void setTextEncoding(Encoding encoding);

    std::string getText() override { return getDecodedText(); }
    /// The file is UTF-8 afterwards. With a model state, new versions of the data entity and of this one are stored.
    void setText(const std::string& text) override;
    bv::TextEditorCfg getTextConfig(const bv::VisualisationCfg& request) override;

    void setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo& newState) override;
    EntityVersions getDataEntities() const override;
    bool checkIfLibraryElementContentMatches(const bv::LibraryElement& element) override;

    /// Asks for the editor to be set up again when the encoding or the highlighting has changed.
    bool updateFromProperties() override;

protected:
    static constexpr char textGroup[] = "Text Properties";

    void describeFields(StoredFields& fields) override;
    void setSpecializedProperties() override;
    void forgetDerivedContent() override { m_decoded.reset(); }

    /// Valid until the bytes or the encoding change.
    const std::string& getDecodedText();
    /// Stores the element's content as this file's new data entity.
    void storeLibraryContent(const bv::LibraryElement& element, bv::NewModelStateInfo& newState);
    /// False for a property that the entity lacks.
    bool needsUpdate(std::string_view name, std::string_view group) const;
    /// Whether the last `updateFromProperties` saw a new encoding. True only once.
    bool requiresDataUpdate() { return std::exchange(m_requiresDataUpdate, false); }

private:
    struct DecodedText {
        Encoding encoding;
        std::string text;
    };

    std::string decode(Encoding encoding);

    bool m_requiresDataUpdate = false;
    /// What the importer has found. The property holds the encoding in effect.
    Encoding m_encoding = bv::TextEncoding::UNKNOWN;
    std::optional<DecodedText> m_decoded;
};
