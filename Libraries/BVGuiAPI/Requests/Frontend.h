#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGuiAPI/Export.h"

#include <list>
#include <string>

namespace bv {

/// Asks the desktop client to do something for the user. Each call says whether the request was delivered; it is never
/// held back by message queuing.
///
/// The user's answer arrives later as a request with the callback action, and brings `info` back.
class BV_GUI_API_EXPORT Frontend {
public:
    Frontend() = delete;

    /// In the status bar.
    static bool displayTemporaryStateMessage(const std::string& text, int32_t milliseconds = 5000);

    static bool promptChoice(const std::string& callbackAction, const std::string& title, const std::string& message,
                             MessageDialogCfg::BasicIcon icon, MessageDialogCfg::BasicButtons buttons,
                             const std::string& info = {});

    static bool requestFileForReading(const std::string& callbackAction, const std::string& title,
                                      const std::string& fileMask, bool loadContent, bool loadMultiple,
                                      const std::string& info = {});
    static bool requestFileForWriting(const std::string& callbackAction, const std::string& title,
                                      const std::string& fileMask, const std::string& info = {});

    /// Writes a file on the user's machine. The content is what String::compressBase64 made of the bytes.
    static bool writeDataToFile(const std::string& title, const std::string& fileName, const std::string& content,
                                uint64_t uncompressedLength);

    static bool setEntitiesSelected(const std::list<std::string>& names, bool selected, bool clearSelection,
                                    bool expandParents);
    static bool setEntitiesSelected(const UIDList& ids, bool selected, bool clearSelection, bool expandParents);
    static bool setEntitySelected(const std::string& name, bool selected, bool clearSelection, bool expandParents);
    static bool setEntitySelected(UID id, bool selected, bool clearSelection, bool expandParents);
};

} // namespace bv
