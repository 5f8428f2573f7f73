#pragma once
// Where a window of our own goes: over its owner and whole on the screen.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace velmora {

// A window whose frame has this size, centred over the owner's frame and then shifted to lie
// within the available screen area; a frame larger than that area is made to fit it.
QRect PlaceFrameOver(QSize frameSize, const QRect& ownerFrame, const QRect& available);

// Gives a window that is not shown yet its size (at most preferredSize, less when the screen
// area of its owner is smaller) and its place over the owner. The window manager's frame is
// taken to be as wide as the owner's, the best guess before the window has one.
void PlaceOverOwner(QWidget* window, QWidget* owner, QSize preferredSize);

}  // namespace velmora
