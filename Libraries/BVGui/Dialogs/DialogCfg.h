/*
 * Holds what dialogs have in common: how they are named and titled, how they behave and how large
 * they are. The constructors and setters fill it, addToJsonObject() turns it into JSON, and
 * setFromJsonObject() restores it from there. Derived dialogs add their own content and override
 * both JSON methods.
 */
#pragma once

#include "BVCore/Geometry/Size2D.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <string>

namespace bv {

/// A modal dialog that a service asks the client to show. A negative width or height is not applied.
class BV_GUI_EXPORT DialogCfg : public Serializable {
public:
    // The values go into the JSON as a number, so changing one gives a different meaning to
    // configurations already written. A new flag needs a bit of its own, because flags are
    // combined with |.
    enum DialogFlag : uint64_t {
        NoFlags = 0,
        CancelIfUnchanged = 0x01, ///< Confirming a property dialog without a change cancels it.
        DragAnywhere = 0x02,
        CenterOnF11 = 0x04,
        CenterOnParent = 0x08,
        FitOnScreen = 0x10,
    };
    using DialogFlags = Flags<DialogFlag>;
    friend BV_FLAG_OPERATORS(DialogFlag)

    explicit DialogCfg(DialogFlags flags = {}) : m_flags(flags) {}
    explicit DialogCfg(std::string title, DialogFlags flags = {}) : m_title(std::move(title)), m_flags(flags) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Not shown: the client's answer names the dialog by it.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    DialogFlags getFlags() const { return m_flags; }
    void setFlags(DialogFlags flags) { m_flags = flags; }
    // Changes one flag and keeps the others, whereas setFlags() replaces the whole set.
    void setFlag(DialogFlag flag, bool on = true) { m_flags.set(flag, on); }

    const Size2D& getMinSize() const { return m_minSize; }
    void setMinSize(const Size2D& minSize) { m_minSize = minSize; }
    void setMinSize(int width, int height) { m_minSize = {width, height}; }
    const Size2D& getInitialSize() const { return m_initialSize; }
    void setInitialSize(const Size2D& initialSize) { m_initialSize = initialSize; }
    void setInitialSize(int width, int height) { m_initialSize = {width, height}; }
    const Size2D& getMaxSize() const { return m_maxSize; }
    void setMaxSize(const Size2D& maxSize) { m_maxSize = maxSize; }
    void setMaxSize(int width, int height) { m_maxSize = {width, height}; }

private:
    friend struct json::FieldTable<DialogCfg>;

    std::string m_name;
    std::string m_title;
    DialogFlags m_flags;
    // The sizes start as "not applied", and width and height count separately: {800, -1} sets a
    // width and leaves the height alone.
    Size2D m_minSize{-1, -1};
    Size2D m_initialSize{-1, -1};
    Size2D m_maxSize{-1, -1};
};

} // namespace bv
