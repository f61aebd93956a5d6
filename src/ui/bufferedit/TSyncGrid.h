#pragma once
// A grid that keeps every grid of its group under one parent window at one address, and holds
// back its repaint while a page key is held down, repainting the group once on release.
#include <cstdint>

#include "ui/bufferedit/TCellGrid.h"

namespace zuv::ui {

class TSyncGrid : public TCellGrid {
    Q_OBJECT
public:
    explicit TSyncGrid(QWidget* owner = nullptr);

    int32_t Group() const { return group_; }
    // Also takes the address of the first grid under the same parent.
    void SetGroup(int32_t group);

    uint32_t Address() const { return address_; }
    // Moves this grid and its group, then reports the address.
    virtual void SetAddress(uint32_t address);
    // Moves this grid only.
    virtual void MoveTo(uint32_t address) { address_ = address; }
    void SyncAddress(uint32_t address);

    // Repaints now, whatever the keys do.
    void ForceRepaint() { repaint(); }
    void SyncRepaint();

    bool Paging() const { return paging_; }
    void SetPaging(bool paging);
    int32_t ForceRepaintCount() const { return forceRepaintCount_; }

signals:
    void OnAddrChange(zuv::ui::TSyncGrid* sender, int addr);
    void OnPagingChange(zuv::ui::TSyncGrid* sender, bool state);

protected:
    // The repaint of a page change: skipped while a page key is held or was just pressed.
    void Repaint();

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Calls action on every other grid of this grid's group.
    template <class Action> void ForEachPeer(Action action);

    int32_t group_ = 0;
    uint32_t address_ = 0;
    bool paging_ = false;
    int32_t forceRepaintCount_ = 0;
};

} // namespace zuv::ui
