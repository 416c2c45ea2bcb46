#pragma once

#include "BVWidgets/GraphicsPicker/GraphicsPicker.h"

#include <map>

namespace bv {

/// Keeps the collections of every picker key, and shows those of the current key as the user last left them.
class BV_WIDGETS_EXPORT GraphicsPickerManager {
public:
    explicit GraphicsPickerManager(GraphicsPicker* picker = nullptr) : m_picker(picker) {}

    void setPicker(GraphicsPicker* picker) { m_picker = picker; }
    void forgetPicker() { m_picker = nullptr; }

    /// Merges them, by name, into those that the key has.
    void addCollections(std::list<GraphicsPickerCollectionCfg> collections, const std::string& key);
    const std::list<GraphicsPickerCollectionCfg>& getCollections(const std::string& key) const;

    const std::string& getCurrentKey() const { return m_currentKey; }
    void setCurrentKey(const std::string& key);

    /// Empties the picker and leaves no key current.
    void clearPicker();

    /// Also forgets all collections.
    void clear();

private:
    struct PickerInfo {
        GraphicsPickerCollectionCfg collection;
        GraphicsPicker::PickerState state;
    };

    void showCurrentKey();

    QPointer<GraphicsPicker> m_picker;
    std::string m_currentKey;
    std::map<std::string, PickerInfo> m_infos;
};

} // namespace bv
