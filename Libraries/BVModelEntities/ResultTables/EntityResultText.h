#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"
#include "BVModelEntities/ResultTables/EntityResultTextData.h"

/// A text that a service has produced, such as a solver's log. What needs the text throws when it cannot be read.
class BV_MODEL_ENTITIES_EXPORT EntityResultText : public TopologyEntity, public bv::IVisualisationText {
public:
    BV_ENTITY_CLASS(EntityResultText);

    explicit EntityResultText(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    void createProperties() { getProperties().forceResetUpdateForAllProperties(); }
    bool updateFromProperties() override;
    bool considerChildrenForPropertyFilter() const override { return false; }

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    void addVisualizationItem(bool initiallyHidden);

    std::string getText() override { return getTextData().getText(); }
    /// Stores the data entity at once.
    void setText(const std::string& text) override;
    bv::TextEditorCfg getTextConfig(const bv::VisualisationCfg& request) override;

    void storeTextData() { m_textData.store(*this); }
    /// Stores the text and frees its memory.
    void releaseTextData() { m_textData.release(*this); }
    void deleteTextData();

    /// Both are 0 while there is no data entity.
    bv::UID getTextDataStorageId() const { return m_textData.getID(); }
    bv::UID getTextDataStorageVersion() const { return m_textData.getVersion(*this); }

protected:
    void describeFields(StoredFields& fields) override;

private:
    EntityResultTextData& getTextData() { return m_textData.loadOrCreate(*this); }

    DataEntityReference<EntityResultTextData> m_textData{0};
};
