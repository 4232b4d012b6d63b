#pragma once

class QWidget;

namespace vavavad {

// On Wayland the compositor keeps a window's buffer until it has drawn it, tens of
// milliseconds after each frame. A repaint in that time finds the buffer taken, and the
// toolkit gives the window a second one, 2 MiB at the main window's size, which it keeps for
// as long as the program runs. Right after the first frame comes the window's activation:
// the compositor's new configuration exposes it again, and the caret and the focus mark
// appear. So, from `window`'s first frame until the compositor has shown the repaint of its
// first activation, a repaint waits until the compositor has shown the frame before and
// handed its buffer back: the frame callback, then one more turn of the event loop, in which
// the release is read; 100 ms at the most each time. The end is that event, not a time: on a
// loaded machine the activation may come seconds after the first frame. A window that is
// never activated keeps waiting so for each repaint. Elsewhere than on Wayland nothing
// changes.
void ShareFirstFrameBuffer(QWidget* window);

} // namespace vavavad
