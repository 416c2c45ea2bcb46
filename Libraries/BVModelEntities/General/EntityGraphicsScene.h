/*
 * Declares a container for diagram items that carries a set of flags and the key for the editor's
 * item picker. The setters pass both through changeField, and describeFields stores them.
 */
#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/General/IVisualisationGraphicsView.h"

/// A block diagram, circuit or project diagram. Its children are the items of the scene.
class BV_MODEL_ENTITIES_EXPORT EntityGraphicsScene : public EntityContainer, public bv::IVisualisationGraphicsView {
public:
    BV_ENTITY_CLASS(EntityGraphicsScene);

    // Each flag needs a bit of its own so that flags can be combined. The values are stored with
    // the scene, so changing one would alter the meaning of saved scenes.
    enum SceneFlag : int64_t { NoFlags = 0, Circuit = 0x1 };
    using SceneFlags = bv::Flags<SceneFlag>;

    explicit EntityGraphicsScene(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    const SceneFlags& getSceneFlags() const { return m_sceneFlags; }
    void setSceneFlags(const SceneFlags& flags) { changeField(m_sceneFlags, flags); }

    std::unique_ptr<bv::GraphicsNewEditorPackage> getGraphicsEditorPackage() override;
    bool visualiseGraphicsView() override { return true; }
    void setGraphicsPickerKey(const std::string& key) override { changeField(m_graphicsPickerKey, key); }
    std::string getGraphicsPickerKey() const override { return m_graphicsPickerKey; }

protected:
    void describeFields(StoredFields& fields) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    // Empty in a new scene until it is set or loaded.
    std::string m_graphicsPickerKey;
    SceneFlags m_sceneFlags;
};
