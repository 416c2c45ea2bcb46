/*
 * Declares a property input that wraps a path edit and forwards to it, keeping no path of its own.
 */
#pragma once

#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// The path of a file or a directory, typed or chosen in a dialog.
class BV_WIDGETS_EXPORT PropertyInputPath : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputPath(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return m_edit.getQWidget(); }
    const QWidget* getQWidget() const override { return m_edit.getQWidget(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    // Reads the edit's current path by reference; copy it if it has to outlast a path change or
    // this input.
    const QString& currentFile() const { return m_edit.getPath(); }

    /// Reports nothing.
    void setCurrentFile(const QString& path) { m_edit.setPath(path); }

protected:
    QWidget* getEditor() override;

private:
    // Held by value and not itself the widget: layouts get its getQWidget().
    PathBrowseEdit m_edit;
};

} // namespace bv
