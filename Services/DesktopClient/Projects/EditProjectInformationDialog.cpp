#include "DesktopClient/Projects/EditProjectInformationDialog.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Types/FileExtension.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "BVWidgets/Images/ImagePainterManager.h"
#include "BVWidgets/Inputs/TagListWidget.h"
#include "BVWidgets/Inputs/TextEdit.h"
#include "BVWidgets/Pictures/ImagePainterWidget.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/WidgetView.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/ScreenshotDialog.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QSize imageButtonSize(24, 24);
constexpr char informationTitle[] = "Edit Project Information";

void showFailure(const std::string& title, const std::string& message, const std::string& detail)
{
    bv::WindowAPI::showErrorPrompt(title, message, detail);
}

} // namespace

EditProjectInformationDialog::EditProjectInformationDialog(const std::string& senderUrl,
                                                           const std::string& callbackAction, const LoginData& login,
                                                           const std::string& projectName, QWidget* parent)
    : bv::Dialog(parent), m_senderUrl(senderUrl), m_callbackAction(callbackAction), m_login(login),
      m_image(new bv::ImagePainterWidget), m_group(new bv::ComboBox), m_tags(new bv::TagListWidget),
      m_previewToggle(new bv::ToolButton), m_syntax(new bv::ComboBox), m_description(new bv::TextEditor),
      m_preview(new bv::TextEdit)
{
    m_information.setProjectName(projectName);
    auto* layout = new QVBoxLayout(this);
    // A long name is wrapped rather than widening the dialog past the screen; the tool tip has it whole.
    auto* title = new bv::Label(QString::fromStdString("Project: " + projectName));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setToolTip(QString::fromStdString(projectName));
    layout->addWidget(title);

    auto* imageRow = new QHBoxLayout;
    imageRow->addStretch(1);
    auto* imageButtons = new QVBoxLayout;
    imageButtons->addStretch(1);
    const auto imageButton = [&](const char* icon, const char* toolTip, void (EditProjectInformationDialog::*slot)()) {
        auto* button = new bv::ToolButton(bv::IconManager::getIcon(icon), {});
        button->setFixedSize(imageButtonSize);
        button->setToolTip(toolTip);
        connect(button, &QToolButton::clicked, this, slot);
        imageButtons->addWidget(button);
        return button;
    };
    imageButton("Button/Add.png", "Upload an image from the file system.",
                &EditProjectInformationDialog::slotUploadImage);
    m_screenshotButton = imageButton("Button/Camera.png", "Take a screenshot of the currently focused view.",
                                     &EditProjectInformationDialog::slotTakeScreenshot);
    imageButton("Button/Remove.png", "Remove the current image.", &EditProjectInformationDialog::slotRemoveImage);
    imageButtons->addStretch(1);
    imageRow->addLayout(imageButtons);
    m_image->setFixedSize(255, 255);
    imageRow->addWidget(m_image);
    auto* spacer = new QWidget;
    spacer->setFixedSize(imageButtonSize);
    imageRow->addWidget(spacer);
    imageRow->addStretch(1);
    layout->addLayout(imageRow);

    bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().getLastFocusedCentralView();
    const bool canGrab = view && view->getViewWidget() && view->getViewWidget()->isVisible();
    m_screenshotButton->setEnabled(canGrab);
    m_screenshotButton->setVisible(canGrab);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(new bv::Label("Group:"), 0, 0);
    m_group->setEditable(true);
    // Letters and digits of every script, as in the names of the users who choose the groups.
    m_group->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[\\p{L}\\p{M}\\p{N}_ ]*"), m_group));
    grid->addWidget(m_group, 0, 1);
    grid->addWidget(new bv::Label("Tags:"), 1, 0, Qt::AlignTop);
    m_tags->setEditable(true);
    m_tags->setPlaceholderText("Tag");
    m_tags->setMinimumHeight(100);
    grid->addWidget(m_tags, 1, 1);
    layout->addLayout(grid);

    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new bv::Label("Description:"));
    m_syntax->setToolTip("Description Syntax");
    descriptionRow->addWidget(m_syntax);
    descriptionRow->addStretch(1);
    m_previewToggle->setIcon(bv::IconManager::getIcon("Button/ShowPreview.png"));
    m_previewToggle->setToolTip("Show Preview");
    descriptionRow->addWidget(m_previewToggle);
    layout->addLayout(descriptionRow);
    auto* texts = new QHBoxLayout;
    m_description->setPlaceholderText("Project Description");
    texts->addWidget(m_description);
    m_preview->setReadOnly(true);
    m_preview->setVisible(false);
    texts->addWidget(m_preview);
    layout->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    auto* confirm = new bv::PushButton("Confirm");
    auto* cancel = new bv::PushButton("Cancel");
    for (bv::PushButton* button : {confirm, cancel}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(confirm, &QPushButton::clicked, this, &EditProjectInformationDialog::slotConfirm);
    connect(cancel, &QPushButton::clicked, this, &EditProjectInformationDialog::closeCancel);
    connect(m_previewToggle, &QToolButton::clicked, this, &EditProjectInformationDialog::slotTogglePreview);
    connect(m_description, &QPlainTextEdit::textChanged, this, &EditProjectInformationDialog::slotDescriptionChanged);
    connect(m_syntax, &QComboBox::currentIndexChanged, this, &EditProjectInformationDialog::slotDescriptionChanged);

    initializeData();
    resize(500, 1000);
    setMinimumSize(400, 500);
    setWindowTitle(informationTitle);
}

void EditProjectInformationDialog::initializeData()
{
    const std::string name = m_information.getProjectName();
    ProjectManagement projects(m_login);
    std::list<std::string> names{name};
    if (!projects.readProjectsInfo(names) || names.empty()) {
        BV_LOG_ERROR("Failed to read project information for project \"" << name << "\"");
        return;
    }
    const bv::ProjectInformation stored = projects.getProjectInformation(name);
    if (stored.getCollectionName().empty()) {
        BV_LOG_ERROR("Failed to read project information for project \"" << name << "\"");
        return;
    }
    m_information = bv::ExtendedProjectInformation(stored);
    std::string description;
    bv::DocumentSyntax syntax = bv::DocumentSyntax::Plain;
    if (ModelState::readProjectDescription(stored.getCollectionName(), description, syntax)) {
        m_information.setDescription(description);
        m_information.setDescriptionSyntax(syntax);
    }
    std::vector<char> image;
    if (ModelState::readProjectPreviewImage(stored.getCollectionName(), image))
        m_information.setImageData(std::move(image), bv::ImageFileFormat::PNG);

    {
        const QSignalBlocker blocker(m_syntax);
        m_syntax->addItems({"Plain", "Markdown", "HTML"});
        m_syntax->setCurrentIndex(
            m_syntax->findText(QString::fromStdString(toString(m_information.getDescriptionSyntax()))));
    }
    m_description->setPlainText(QString::fromStdString(m_information.getDescription()));
    showImage();

    m_tags->clear();
    QStringList tags;
    for (const std::string& tag : m_information.getTags())
        tags << QString::fromStdString(tag);
    m_tags->setTags(tags);

    m_group->clear();
    std::list<bv::ProjectInformation> found;
    bool limitReached = false;
    projects.findProjects("", 1000, found, limitReached);
    QStringList groups;
    for (const bv::ProjectInformation& project : found) {
        const QString group = QString::fromStdString(project.getProjectGroup());
        if (!group.isEmpty() && !groups.contains(group))
            groups << group;
        for (const std::string& tag : project.getTags())
            m_tags->addOption(QString::fromStdString(tag));
    }
    m_group->addItems(groups);
    m_group->setEditText(QString::fromStdString(m_information.getProjectGroup()));
}

void EditProjectInformationDialog::showImage()
{
    if (m_information.getImageData().empty()) {
        m_image->setPainter(nullptr);
        return;
    }
    m_image->setPainter(
        bv::ImagePainterManager::createFromRawData(m_information.getImageData(), m_information.getImageFormat()));
}

void EditProjectInformationDialog::showEvent(QShowEvent* event)
{
    bv::Dialog::showEvent(event);
    if (m_firstShowing) {
        m_firstShowing = false;
        QTimer::singleShot(0, this, [this] { m_description->setFocus(); });
    }
}

bool EditProjectInformationDialog::loadImageFile(const QString& path, QString& problem)
{
    const int dot = path.lastIndexOf('.');
    if (dot < 0) {
        problem = "The selected file does not have a valid file extension.";
        return false;
    }
    const std::string extension = path.mid(dot + 1).toStdString();
    const bv::FileExtension::DefaultFileExtension kind = bv::FileExtension::stringToFileExtension(extension);
    if (kind == bv::FileExtension::Unknown) {
        problem =
            QString::fromStdString("The selected file has an unsupported file extension (*.\"" + extension + "\").");
        return false;
    }
    bool isImage = false;
    const bv::ImageFileFormat format = bv::FileExtension::toImageFileFormat(kind, isImage);
    if (!isImage) {
        problem = QString::fromStdString("The selected file is not a supported image file (*.\"" + extension + "\").");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = "The selected file could not be opened for reading.";
        return false;
    }
    const QByteArray bytes = file.readAll();
    m_information.setImageData(std::vector<char>(bytes.begin(), bytes.end()), format);
    showImage();
    return true;
}

void EditProjectInformationDialog::slotUploadImage()
{
    const std::string filter =
        bv::FileExtension::toFilterString({bv::FileExtension::PNG, bv::FileExtension::JPEG, bv::FileExtension::SVG});
    const QString path = QFileDialog::getOpenFileName(this, "Select Image File", bv::FileDialogFolder::get(),
                                                      QString::fromStdString(filter));
    bv::FileDialogFolder::chosen(path);
    if (path.isEmpty())
        return;
    QString problem;
    if (!loadImageFile(path, problem))
        showFailure("Upload Image", "Could not upload image.", problem.toStdString());
}

void EditProjectInformationDialog::slotTakeScreenshot()
{
    bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().getLastFocusedCentralView();
    QWidget* widget = view ? view->getViewWidget() : nullptr;
    if (!widget || !widget->isVisible())
        return;
    bv::ScreenshotDialog screenshot(this);
    screenshot.setDialogFlag(bv::DialogCfg::CenterOnParent);
    screenshot.setDialogFlag(bv::DialogCfg::FitOnScreen);
    screenshot.setResultSize(QSize(255, 255));
    screenshot.setPixmap(widget->grab());
    if (screenshot.showDialog() != bv::Dialog::Confirm)
        return;

    setEnabled(false);
    const QPixmap picture =
        screenshot.getResultPixmap().scaled(255, 255, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        BV_LOG_ERROR("Failed to create image data buffer for screenshot");
    } else {
        picture.save(&buffer, "PNG");
        m_information.setImageData(std::vector<char>(bytes.begin(), bytes.end()), bv::ImageFileFormat::PNG);
        showImage();
    }
    setEnabled(true);
}

void EditProjectInformationDialog::slotRemoveImage()
{
    m_image->setPainter(nullptr);
    m_information.setImageData({}, bv::ImageFileFormat::PNG);
}

void EditProjectInformationDialog::slotTogglePreview()
{
    if (m_preview->isVisible()) {
        m_preview->setVisible(false);
        m_previewToggle->setIcon(bv::IconManager::getIcon("Button/ShowPreview.png"));
        m_previewToggle->setToolTip("Show Preview");
    } else {
        updateDescriptionPreview();
        m_preview->setVisible(true);
        m_previewToggle->setIcon(bv::IconManager::getIcon("Button/HidePreview.png"));
        m_previewToggle->setToolTip("Hide Preview");
    }
}

void EditProjectInformationDialog::slotDescriptionChanged()
{
    if (m_preview->isVisible())
        updateDescriptionPreview();
}

void EditProjectInformationDialog::updateDescriptionPreview()
{
    const QString text = m_description->toPlainText();
    switch (bv::stringToDocumentSyntax(m_syntax->currentText().toStdString())) {
    case bv::DocumentSyntax::Plain: m_preview->setPlainText(text); break;
    case bv::DocumentSyntax::Markdown: m_preview->setMarkdown(text); break;
    case bv::DocumentSyntax::HTML: m_preview->setHtml(text); break;
    default: BV_LOG_ERROR("Unsupported document syntax \"" << m_syntax->currentText().toStdString() << "\""); break;
    }
}

void EditProjectInformationDialog::updateInformationFromInputs()
{
    m_information.setProjectGroup(bv::String::removePrefixSuffix(m_group->currentText().toStdString(), " \t\n\r", ""));
    std::list<std::string> tags;
    for (const QString& tag : m_tags->getTags())
        tags.push_back(tag.toStdString());
    m_information.setTags(tags);
    m_information.setDescription(m_description->toPlainText().toStdString());
    m_information.setDescriptionSyntax(bv::stringToDocumentSyntax(m_syntax->currentText().toStdString()));
}

void EditProjectInformationDialog::slotConfirm()
{
    updateInformationFromInputs();

    // Both must take the record, or the dialog stays open with the user's inputs.
    ProjectManagement projects(m_login);
    if (!projects.updateAdditionalInformation(m_information)) {
        const std::string& reason = projects.getRefusal();
        showFailure(informationTitle, "Could not update project information.",
                    reason.empty() ? "The project's information was refused by the authorization service." : reason);
        return;
    }
    bv::JsonDocument request;
    request.add("action", m_callbackAction).add("Config", m_information);
    std::string reply;
    if (!bv::CommunicationAPI::sendExecute(m_senderUrl, request.toJson(), reply)) {
        showFailure(informationTitle, "Could not update project information.",
                    "The request did not reach the service at " + m_senderUrl + ".");
        return;
    }
    const bv::ReturnMessage message = bv::ReturnMessage::fromJson(reply);
    if (!message.isOk()) {
        showFailure(informationTitle, "Could not update project information.", message.getWhat());
        return;
    }
    closeOk();
}
