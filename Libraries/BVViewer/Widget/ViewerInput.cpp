/*
 * Translates Qt input into events of the OSG queue and has them handled at once. Button presses,
 * releases and moves go through trackPointer, which brings the queue's state up to date, then into
 * the queue, then to dispatchEvents. Command keys act on the rubberband, the model or the cut
 * plane before they are queued. The viewer lists handles without owning them, but owns its single
 * rubberband, and hovering over a handle suspends rotation and the wheel.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Handles/ClipPlaneManipulator.h"
#include "BVViewer/Interaction/Rubberband.h"
#include "BVViewer/Interaction/ViewManipulator.h"
#include "BVViewer/Interaction/ViewerObjectSelectionHandler.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Widget/Viewer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <osgViewer/Viewer>

#include <algorithm>

// What the viewer does with the mouse and the keyboard, and the handles and rubberbands that they drive.

namespace bv::viewer {

namespace {

// OSG numbers the buttons 1, 2 and 3 from left to right. Others, such as the side buttons, give 0.
unsigned toOsgButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 1 : button == Qt::MiddleButton ? 2 : button == Qt::RightButton ? 3 : 0;
}

} // namespace

bool Viewer::event(QEvent* event)
{
    // Resizing and queued calls still arrive, or the widget would wake up in a state that it no longer has.
    if (m_freezeView && (event->isInputEvent() || event->type() == QEvent::Paint))
        return false;
    return QOpenGLWidget::event(event);
}

osgGA::EventQueue& Viewer::trackPointer(const QMouseEvent& event)
{
    // Qt reports logical pixels. At a scale of 1.5, x = 100 becomes 150.
    m_mouseCursorX = static_cast<float>(event.position().x() * m_scaleWidth);
    m_mouseCursorY = static_cast<float>(event.position().y() * m_scaleHeight);
    m_buttonsDown = event.buttons();

    // Ctrl may have gone down while another widget had the focus, and a button may have come up while frozen.
    using Adapter = osgGA::GUIEventAdapter;
    osgGA::EventQueue& queue = *m_graphicsWindow->getEventQueue();
    Adapter& state = *queue.getCurrentEventState();
    // The mask is replaced as a whole, so of the modifiers only Ctrl gets through.
    state.setModKeyMask(event.modifiers() & Qt::ControlModifier ? Adapter::MODKEY_LEFT_CTRL : 0);
    // Qt's buttons() already includes a button being pressed and no longer includes one being
    // released, so this agrees with the event queued next.
    state.setButtonMask((m_buttonsDown & Qt::LeftButton ? Adapter::LEFT_MOUSE_BUTTON : 0) |
                        (m_buttonsDown & Qt::MiddleButton ? Adapter::MIDDLE_MOUSE_BUTTON : 0) |
                        (m_buttonsDown & Qt::RightButton ? Adapter::RIGHT_MOUSE_BUTTON : 0));
    return queue;
}

void Viewer::dispatchEvents()
{
    // Events are handled at once rather than in the next frame. A key thus never overtakes the click before it, and the
    // client is not called from within a paint event. The traversal only takes events up to the frame's time.
    m_mainViewer->advance();
    catchAll("Viewer::dispatchEvents", [this] { m_mainViewer->eventTraversal(); });
    // A manipulator matrix that differs from the camera's means that the view has moved since the
    // camera was last set. With handles or a rubberband present, every event repaints, as they may
    // change without the view moving.
    if (m_manipulator->getInverseMatrix() != getCamera().getViewMatrix() || !m_handlerList.empty() ||
        m_currentRubberband)
        update();
}

void Viewer::mousePressEvent(QMouseEvent* event)
{
    osgGA::EventQueue& queue = trackPointer(*event);
    queue.mouseButtonPress(m_mouseCursorX, m_mouseCursorY, toOsgButton(event->button()));
    dispatchEvents();
}

void Viewer::mouseReleaseEvent(QMouseEvent* event)
{
    osgGA::EventQueue& queue = trackPointer(*event);
    queue.mouseButtonRelease(m_mouseCursorX, m_mouseCursorY, toOsgButton(event->button()));
    dispatchEvents();
}

void Viewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    osgGA::EventQueue& queue = trackPointer(*event);
    queue.mouseDoubleButtonPress(m_mouseCursorX, m_mouseCursorY, toOsgButton(event->button()));
    dispatchEvents();
    update();
}

void Viewer::mouseMoveEvent(QMouseEvent* event)
{
    osgGA::EventQueue& queue = trackPointer(*event);
    if (m_buttonsDown)
        m_model.clearHoverView();
    queue.mouseMotion(m_mouseCursorX, m_mouseCursorY);
    dispatchEvents();
}

void Viewer::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel while it is pressed as a button is ignored. An angle of zero, as from
    // sideways scrolling, would otherwise count as SCROLL_UP.
    if (m_buttonsDown & Qt::MiddleButton || event->angleDelta().y() == 0)
        return;
    m_graphicsWindow->getEventQueue()->mouseScroll(event->angleDelta().y() > 0 ? osgGA::GUIEventAdapter::SCROLL_DOWN
                                                                               : osgGA::GUIEventAdapter::SCROLL_UP);
    dispatchEvents();
}

void Viewer::enterEvent(QEnterEvent*)
{
    m_selectionHandler->setActive(true);
}

void Viewer::leaveEvent(QEvent*)
{
    m_selectionHandler->setActive(false);
    m_model.clearHoverView();
}

void Viewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift) {
        // The manipulator exists only while Shift is held. The second test keeps a repeated key
        // press from replacing it.
        if (m_cutPlaneActive && !m_cutPlaneManipulator)
            m_cutPlaneManipulator = std::make_unique<ClipPlaneManipulator>(*this, m_cutPlanePoint, m_cutPlaneNormal);
    } else if (!event->text().isEmpty()) {
        // Keys without text do not get here. Escape, Backspace and Return do, since they carry a
        // control character.
        handleCommandKey(event->key());
        m_graphicsWindow->getEventQueue()->keyPress(event->key());
        dispatchEvents();
    }
    update();
}

void Viewer::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift) {
        m_cutPlaneManipulator.reset();
    } else {
        m_graphicsWindow->getEventQueue()->keyRelease(event->key());
        dispatchEvents();
    }
}

void Viewer::focusOutEvent(QFocusEvent*)
{
    // The release of Shift will go to another widget.
    m_cutPlaneManipulator.reset();
}

void Viewer::handleCommandKey(int key)
{
    switch (key) {
    // This also takes a finished rubberband off show. The model gets the key whether or not there
    // was one.
    case Qt::Key_Escape: cancelRubberband(); return m_model.escapeKeyPressed();
    case Qt::Key_Backspace: return takeBackRubberbandPoint();
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_model.endCurrentManipulator();
    // The three axis keys turn the plane about its current point, and do nothing while the cut
    // plane is off.
    case Qt::Key_X: return setCutPlane(osg::X_AXIS, m_cutPlanePoint);
    case Qt::Key_Y: return setCutPlane(osg::Y_AXIS, m_cutPlanePoint);
    case Qt::Key_Z: return setCutPlane(osg::Z_AXIS, m_cutPlanePoint);
    }
}

void Viewer::addHandler(HandlerBase* handle)
{
    // The handle must keep returning this same node, because both its removal and the hover search
    // look for it.
    m_handleSwitch->addChild(handle->getNode(), true);
    m_handlerList.push_back(handle);
    // The new handle may appear under a pointer that is not moving.
    m_selectionHandler->markHoverStale();
    update();
}

// Call this while the handle still exists, as its node is needed here.
void Viewer::removeHandler(HandlerBase* handle)
{
    m_handlerList.remove(handle);
    m_handleSwitch->removeChild(handle->getNode());
    // Otherwise the pointer would dangle, and rotation and the wheel, which hovering had switched
    // off, would stay off.
    if (m_hoveredHandler == handle) {
        m_hoveredHandler = nullptr;
        m_manipulator->setRotateAndWheelEnabled(true);
    }
    update();
}

void Viewer::updateHandlerHover(const std::vector<osg::NodePath>& hits)
{
    // A path runs from the root down to what was hit, so a handle's node can be anywhere along it.
    // Hits without a handle are skipped: for a face, then handle B, then handle A, the result is
    // B, even though the face is nearer.
    const auto findHovered = [&]() -> HandlerBase* {
        for (const osg::NodePath& path : hits) {
            for (HandlerBase* handle : m_handlerList) {
                if (std::ranges::find(path, handle->getNode()) != path.end())
                    return handle;
            }
        }
        return nullptr;
    };

    HandlerBase* const hovered = findHovered();
    // The exchange stores the new handle and returns the former one. If they are the same,
    // highlights and navigation are already right, and no repaint is needed.
    if (std::exchange(m_hoveredHandler, hovered) == hovered)
        return;
    for (HandlerBase* handle : m_handlerList)
        handle->setHighlighted(handle == hovered);
    m_manipulator->setRotateAndWheelEnabled(!hovered);
    update();
}

void Viewer::createRubberband(uint16_t serviceID, const std::string& note, const std::string& configurationJson)
{
    // Moving the former rubberband out leaves the member empty during the call to the client. It
    // is destroyed at the end of this block, before its successor is created on the same switch.
    if (const std::unique_ptr<Rubberband> former = std::move(m_currentRubberband)) {
        FrontendAPI::client().displayText("Current rubberband (Creator: " + std::to_string(former->getServiceID()) +
                                          "; Note: " + former->getNote() + ") execution was stopped\n");
    }
    m_currentRubberband = std::make_unique<Rubberband>(m_rubberbandSwitch.get(), serviceID, note, configurationJson);
    showInstructionMessage("Double-click left mouse button to select next point or press ESC to cancel");
    // Escape and Backspace reach the viewer only while it has the keyboard focus.
    setFocus(Qt::OtherFocusReason);
}

void Viewer::cancelRubberband()
{
    if (!m_currentRubberband)
        return;
    m_currentRubberband.reset();
    removeInfoBox();
    removeInstructionMessage();
}

void Viewer::finishRubberband()
{
    if (!m_currentRubberband)
        return;
    removeInstructionMessage();

    // The client may cancel the rubberband before it returns, so it gets a copy of the note.
    const Rubberband& shape = *m_currentRubberband;
    // Nothing may use shape after this call.
    FrontendAPI::client().rubberbandFinished(shape.getServiceID(), std::string(shape.getNote()), shape.pointsJson(),
                                             m_model.getWorkingPlaneValues());
}

Rubberband* Viewer::getRunningRubberband() const
{
    return m_currentRubberband && !m_currentRubberband->isFinished() ? m_currentRubberband.get() : nullptr;
}

void Viewer::takeBackRubberbandPoint()
{
    // A finished rubberband counts as not running, so Backspace leaves its reported points alone.
    Rubberband* const rubberband = getRunningRubberband();
    if (!rubberband)
        return;
    // The result is the pointer tracking to go on with after the removal. An empty one ends the
    // rubberband and clears its messages.
    if (const std::optional<PointerTracking> tracking = rubberband->removeLastPoint())
        m_selectionHandler->setTracking(*tracking);
    else
        cancelRubberband();
}

} // namespace bv::viewer
