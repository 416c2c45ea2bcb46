/*
 * Applies the lock on construction and releases the same lock types on destruction, which is why
 * m_locks keeps them; a null component skips both.
 */
#include "BVServiceFoundation/Ui/UILockWrapper.h"

#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

UILockWrapper::UILockWrapper(components::UiComponent* ui, LockTypes locks) : m_ui(ui), m_locks(locks)
{
    if (!m_ui)
        return;
    BV_LOG_DETAILED("Applying UI lock.");
    m_ui->lockUI(m_locks);
}

UILockWrapper::~UILockWrapper()
{
    if (!m_ui)
        return;
    BV_LOG_DETAILED("Release UI lock.");
    m_ui->unlockUI(m_locks);
}

} // namespace bv
