/*
 * Links sibling grids that share a nonzero group number. SetAddress moves this grid, moves each
 * peer with MoveTo and emits OnAddrChange once. Repaint skips drawing while TAsyncKeyState reports
 * a page key held or newly pressed. A non-repeat key release redraws the whole group if any of its
 * grids held back, then sets each grid's forceRepaintCount_ to 1 so its next Repaint draws
 * whatever the keys do.
 */
#include "ui/bufferedit/TSyncGrid.h"

#include <QKeyEvent>

#include "ui/bufferedit/TAsyncKeyState.h"

namespace zuv::ui {

namespace {

bool IsPageKey(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

TSyncGrid::TSyncGrid(QWidget* owner) : TCellGrid(owner) {
    TAsyncKeyState::Install();
}

void TSyncGrid::SetGroup(int32_t group) {
    group_ = group;
    if (!parentWidget())
        return;
    // The first TSyncGrid child may be this grid itself, and its group is not checked; SetAddress
    // then moves the new group to that address.
    for (QObject* child : parentWidget()->children()) {
        if (auto* grid = qobject_cast<TSyncGrid*>(child)) {
            SetAddress(grid->Address());
            return;
        }
    }
}

void TSyncGrid::SetAddress(uint32_t address) {
    MoveTo(address);
    // Peers get MoveTo, not SetAddress, so they neither resync the group in turn nor emit signals
    // of their own.
    SyncAddress(address);
    emit OnAddrChange(this, static_cast<int>(address));
}

template <class Action> void TSyncGrid::ForEachPeer(Action action) {
    // Group 0 means no group, so such a grid has no peers.
    if (!parentWidget() || group_ == 0)
        return;
    for (QObject* child : parentWidget()->children()) {
        auto* grid = qobject_cast<TSyncGrid*>(child);
        if (grid && grid != this && grid->group_ == group_)
            action(*grid);
    }
}

void TSyncGrid::SyncAddress(uint32_t address) {
    ForEachPeer([address](TSyncGrid& grid) { grid.MoveTo(address); });
}

void TSyncGrid::SyncRepaint() {
    ForEachPeer([](TSyncGrid& grid) { grid.ForceRepaint(); });
}

void TSyncGrid::SetPaging(bool paging) {
    paging_ = paging;
    emit OnPagingChange(this, paging);
}

void TSyncGrid::Repaint() {
    const uint16_t keys =
        TAsyncKeyState::Query(Qt::Key_PageDown) | TAsyncKeyState::Query(Qt::Key_PageUp);
    if (forceRepaintCount_ != 0) {
        ForceRepaint();
    } else if (keys & (TAsyncKeyState::Held | TAsyncKeyState::PressedSinceQuery)) {
        SetPaging(true);
    } else {
        SetPaging(false);
        ForceRepaint();
    }
    if (forceRepaintCount_ != 0)
        --forceRepaintCount_;
}

void TSyncGrid::keyPressEvent(QKeyEvent* event) {
    // Accepted without reaching TCellGrid's handler, so the key press does not travel on to the
    // parent.
    event->accept();
}

void TSyncGrid::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases arrive while the key is still held, so they must not end paging.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // The group shows one page: a repaint that any of its grids held back is due in all of them.
    bool heldBack = paging_;
    ForEachPeer([&heldBack](TSyncGrid& grid) { heldBack = heldBack || grid.paging_; });
    if (IsPageKey(event->key()) && heldBack) {
        SyncRepaint();
        ForceRepaint();
    }
    TCellGrid::keyReleaseEvent(event);
    // So is the next page change: drawn in every grid of the group, not only in this one.
    const auto released = [](TSyncGrid& grid) {
        grid.SetPaging(false);
        grid.forceRepaintCount_ = 1;
    };
    released(*this);
    ForEachPeer(released);
}

} // namespace zuv::ui
