// JUCE declares its X11 window system only to units that ask for it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/RedrawCatchUp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#elif JUCE_WINDOWS
 #include <windows.h>
#endif

namespace
{
#if JUCE_LINUX || JUCE_BSD || JUCE_WINDOWS
void paintPendingRepaintsOfEveryWindow()
{
    // On Windows a flush may run messages that close windows, so the count is
    // read anew.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
}
#endif

#if JUCE_LINUX || JUCE_BSD
void runQueuedX11Events()
{
    const auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto* display = windowSystem->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    int queued = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = x11->xEventsQueued (display, QueuedAlready);
    }

    // The same callback that JUCE runs when the connection's socket has data.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
}
#endif

#if JUCE_WINDOWS
bool isRunningUnderWine()
{
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

void flushRepaintsOfEveryWindowUnderWine()
{
    static const bool isUnderWine = isRunningUnderWine();
    if (isUnderWine)
        paintPendingRepaintsOfEveryWindow();
}
#endif
} // namespace

void catchUpWithRedraws()
{
#if JUCE_LINUX || JUCE_BSD
    runQueuedX11Events();
    paintPendingRepaintsOfEveryWindow();
#elif JUCE_WINDOWS
    flushRepaintsOfEveryWindowUnderWine();
#endif
}
