#pragma once

// Gets drawn what JUCE 7.0.5's native layer leaves undrawn on two platforms;
// the window calls it from its timer. Elsewhere it does nothing.
//
// X11: closing a menu, dialog or message box syncs with the server, which
// pulls the expose events for the area beneath into Xlib's queue. JUCE only
// reads that queue once the connection's socket has new data, so the closed
// overlay stays drawn on the window until, say, the pointer moves. A call
// hands whatever Xlib already holds to JUCE's own X11 event callback.
//
// Also on X11, JUCE drops a window's backing image once the window has gone
// three seconds without painting, and its first paint into a new image sends
// the window's position to the server again, as it does for a new window.
// That position leaves out the frame of a window manager that does not
// publish its frames' sizes (twm), which places the frame there instead: the
// window moves down by its title bar, and JUCE closes any open menu when the
// frame moves. A call paints every window's pending repaints, which keeps
// their images in use while calls come more often than that.
//
// Windows under Wine: JUCE's windows collect repaints and hand them to the
// system on the display's vertical blank, which it waits for through DXGI;
// Wine does not implement that wait, so no repaint is ever handed on. There,
// a call hands on the repaints of every window of this module. On Windows
// itself nothing changes.
//
// May run events that close the window: the caller must not touch the window
// after this returns.
void catchUpWithRedraws();
