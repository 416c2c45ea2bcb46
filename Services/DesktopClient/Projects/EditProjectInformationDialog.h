#pragma once

#include "BVGui/Projects/ExtendedProjectInformation.h"
#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LoginData.h"

namespace bv {
class ComboBox;
class ImagePainterWidget;
class PushButton;
class TagListWidget;
class TextEdit;
class TextEditor;
class ToolButton;
} // namespace bv

/// The additional information of the open project: its group, tags, preview image and description. A service
/// asks for it; Confirm stores the record at the credential service and hands it to that service, and the dialog
/// closes only when both took it.
class EditProjectInformationDialog : public bv::Dialog {
    Q_OBJECT

public:
    EditProjectInformationDialog(const std::string& senderUrl, const std::string& callbackAction,
                                 const LoginData& login, const std::string& projectName, QWidget* parent = nullptr);

    const bv::ExtendedProjectInformation& getInformation() const { return m_information; }
    bv::ComboBox& getGroupBox() const { return *m_group; }
    bv::TagListWidget& getTagList() const { return *m_tags; }
    bv::ComboBox& getSyntaxBox() const { return *m_syntax; }
    bv::TextEditor& getDescriptionEditor() const { return *m_description; }
    bv::TextEdit& getDescriptionPreview() const { return *m_preview; }
    /// False, with the reason, when the file is no image of a supported kind.
    bool loadImageFile(const QString& path, QString& problem);

public Q_SLOTS:
    void slotConfirm();
    void slotUploadImage();
    void slotTakeScreenshot();
    void slotRemoveImage();
    void slotTogglePreview();
    void slotDescriptionChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initializeData();
    void updateDescriptionPreview();
    void updateInformationFromInputs();
    void showImage();

    std::string m_senderUrl;
    std::string m_callbackAction;
    bool m_firstShowing = true;
    LoginData m_login;
    bv::ExtendedProjectInformation m_information;
    bv::ImagePainterWidget* m_image;
    bv::ComboBox* m_group;
    bv::TagListWidget* m_tags;
    bv::ToolButton* m_previewToggle;
    bv::ComboBox* m_syntax;
    bv::TextEditor* m_description;
    bv::TextEdit* m_preview;
    bv::ToolButton* m_screenshotButton;
};
