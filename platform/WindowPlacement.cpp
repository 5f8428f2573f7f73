/*
 * Works out where a new window goes: centred on its owner, then pushed inside the screen's
 * available area. PlaceOverOwner adds the owner's frame margins before it calls PlaceFrameOver and
 * takes them off again for resize, which sets the size without the frame.
 */
#include "velmora/platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora {

QRect PlaceFrameOver(QSize frameSize, const QRect& ownerFrame, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize.boundedTo(available.size()));
    frame.moveCenter(ownerFrame.center());
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a frame 400
    // wide starts at 1520 at most. The size was bounded first because std::clamp needs its lower
    // limit not above its upper one.
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}

void PlaceOverOwner(QWidget* window, QWidget* owner, QSize preferredSize)
{
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), preferredSize);
    const QRect ownerFrame = owner ? owner->frameGeometry() : available;
    QMargins margins;
    if (owner) {
        const QRect inner = owner->geometry();
        margins = QMargins(inner.left() - ownerFrame.left(), inner.top() - ownerFrame.top(),
                           ownerFrame.right() - inner.right(), ownerFrame.bottom() - inner.bottom());
    }
    const QRect frame = PlaceFrameOver(preferredSize.grownBy(margins), ownerFrame, available);
    window->resize(frame.size().shrunkBy(margins).expandedTo(QSize(1, 1)));
    window->move(frame.topLeft());   // a window's position is that of its frame
}

}  // namespace velmora
