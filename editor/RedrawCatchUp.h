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
// Windows under Wine: JUCE's windows collect repaints and hand them to the
// system on the display's vertical blank, which it waits for through DXGI;
// Wine does not implement that wait, so no repaint is ever handed on. There,
// a call hands on the repaints of every window of this module. On Windows
// itself nothing changes.
//
// May run events that close the window: the caller must not touch the window
// after this returns.
void catchUpWithRedraws();
