/*
 * Keeps the text of a Python package list together with an ID that stands for the packages in it.
 * Each text is reduced to a list of normalized entries, and `setText` draws a new ID only when
 * that list differs from the current one. `replaceManifest` changes the text alone. The entity
 * also shows its text in an editor and can be filled from a library element.
 */
#include "BVModelEntities/Scripts/EntityPythonManifest.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Scripts/LibraryDescription.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityPythonManifest);

namespace {

/// A remark begins with a "#" at the start or after a blank. Any other "#" is part of a path or an address.
std::string_view withoutRemark(std::string_view line)
{
    // A search without a hit gives npos, so the minimum picks the earlier remark, or the whole
    // line if there is none.
    return line.starts_with('#') ? std::string_view() : line.substr(0, std::min(line.find(" #"), line.find("\t#")));
}

// Normalizes a line so that spacing does not count: "foo == 1.0 # old" becomes "foo==1.0", and "my
// lib @ /opt/my libs" becomes "mylib@/opt/my libs".
std::string toPackageEntry(std::string_view line)
{
    line = withoutRemark(line);

    const size_t at = line.find('@');
    // An "@" starts a path only if no "==" comes before it. With neither in the line both searches
    // give npos, and the comparison is false.
    const bool hasPath = at < line.find("==");
    std::string entry(hasPath ? line.substr(0, at + 1) : line);
    bv::String::removeControlCharacters(entry);
    bv::String::removeWhitespaces(entry);
    // The path is only trimmed at its ends, since blanks inside it are part of it.
    return hasPath ? entry + bv::String::trim(line.substr(at + 1)) : entry;
}

} // namespace

EntityPythonManifest::EntityPythonManifest(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                           ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/TextVisible", "Default/TextHidden");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Text);
}

std::optional<std::list<std::string>> EntityPythonManifest::getPackageList(const std::string& text)
{
    std::list<std::string> packages;
    size_t lineNumber = 0;
    for (const std::string& line : bv::String::split(text, '\n')) {
        // Counted before empty entries are skipped, so that the logged number matches the line in
        // the text.
        ++lineNumber;
        std::string entry = toPackageEntry(line);
        if (entry.empty())
            continue;

        // This only logs. The entry is kept, as a bare package name is allowed.
        if (entry.find("==") == entry.npos && entry.find('@') == entry.npos) {
            BV_LOG_DETAILED("Possibly an invalid line in manifest: line"
                            << lineNumber
                            << ". Packages have to be entered as name only, with '=='<version> or '@'<local path>.");
        }
        packages.push_back(std::move(entry));
    }
    return packages;
}

void EntityPythonManifest::setManifestID(bv::UID id)
{
    m_manifestID = id;
    setModified();
}

bv::UID EntityPythonManifest::generateNewManifestID()
{
    setManifestID(createEntityUID());
    return m_manifestID;
}

void EntityPythonManifest::setEntityID(bv::UID id)
{
    EntityBase::setEntityID(id);
    // Only an unset manifest ID follows the entity's, so one set earlier survives.
    if (m_manifestID == bv::invalidUID)
        m_manifestID = id;
}

void EntityPythonManifest::setText(const std::string& text)
{
    // The comparison reads `m_text` and so has to come before the text is replaced. It respects
    // order: swapping two packages draws a new ID, while adding a remark does not.
    if (environmentHasChanged(text))
        m_manifestID = createEntityUID();
    replaceManifest(text);
}

void EntityPythonManifest::replaceManifest(const std::string& text)
{
    m_text = text;
    setModified();
}

bv::TextEditorCfg EntityPythonManifest::getTextConfig(const bv::VisualisationCfg& request)
{
    bv::TextEditorCfg editor;
    editor.setEntityName(getName());
    editor.setTitle(getName());
    // The text itself goes along only when the request asks to override the viewer's content.
    if (request.getOverrideViewerContent())
        editor.setPlainText(m_text);
    return editor;
}

void EntityPythonManifest::setLibraryElement(const bv::LibraryElement& element, bv::NewModelStateInfo&)
{
    registerDefaultCallbacks("PipelineService");
    // This may draw a new manifest ID, so an ID from the shelf has to be set after this call to
    // last.
    setText(element.getData());
    setTreeItemEditable(true);
    bv::addLibraryDescription(element, getProperties());
}

bool EntityPythonManifest::checkIfLibraryElementContentMatches(const bv::LibraryElement& element)
{
    // Compares the raw text, so here even a changed remark counts as a difference, unlike in
    // `setText`.
    return element.getData() == m_text;
}

void EntityPythonManifest::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

void EntityPythonManifest::describeFields(StoredFields& fields)
{
    fields.required("ManifestID", m_manifestID).required("ManifestText", m_text);
}
