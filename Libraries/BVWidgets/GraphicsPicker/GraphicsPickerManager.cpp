/*
 * Stores collections per key and shows those of the current key in a picker that it does not own.
 * Switching keys saves the picker's state under the old key, empties the picker, then fills it and
 * applies the state saved for the new key.
 */
#include "BVWidgets/GraphicsPicker/GraphicsPickerManager.h"

namespace bv {

void GraphicsPickerManager::addCollections(std::list<GraphicsPickerCollectionCfg> collections, const std::string& key)
{
    PickerInfo& info = m_infos[key];
    for (GraphicsPickerCollectionCfg& collection : collections)
        info.collection.addChildCollection(std::move(collection));

    // Showing the key again empties the picker first, so its live state is saved here and put back
    // afterwards.
    if (m_picker && key == m_currentKey) {
        info.state = m_picker->getCurrentState();
        showCurrentKey();
    }
}

const std::list<GraphicsPickerCollectionCfg>& GraphicsPickerManager::getCollections(const std::string& key) const
{
    static const std::list<GraphicsPickerCollectionCfg> none;
    const auto found = m_infos.find(key);
    return found == m_infos.end() ? none : found->second.collection.getChildCollections();
}

void GraphicsPickerManager::setCurrentKey(const std::string& key)
{
    if (key == m_currentKey)
        return;
    clearPicker();
    m_currentKey = key;
    showCurrentKey();
}

void GraphicsPickerManager::showCurrentKey()
{
    if (!m_picker || m_currentKey.empty())
        return;
    m_picker->clear();
    m_picker->setKey(m_currentKey);
    m_picker->add(getCollections(m_currentKey));
    m_picker->applyState(m_infos[m_currentKey].state);
}

void GraphicsPickerManager::clearPicker()
{
    if (!m_picker)
        return;
    // Has to run before the picker is emptied, or the state saved would be that of an empty
    // picker.
    if (!m_currentKey.empty())
        m_infos[m_currentKey].state = m_picker->getCurrentState();
    m_picker->clear();
    m_picker->setKey({});
    m_currentKey.clear();
}

void GraphicsPickerManager::clear()
{
    clearPicker();
    m_currentKey.clear();
    m_infos.clear();
}

} // namespace bv
