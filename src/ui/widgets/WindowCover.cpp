#include "ui/widgets/WindowCover.h"

#include <QRect>
#include <QWidget>
#include <algorithm>

#include "ui/widgets/XServer.h"

namespace zuv::ui {

namespace {

// The window's ancestor just below the root: the frame the window manager put around it, or the
// window itself when nothing framed it; 0 when the window is gone.
xcb_window_t FrameOf(xcb_connection_t* x, xcb_window_t window) {
    while (window) {
        const auto tree = Owned(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return 0;
}

// One frame just below the root: where it lies, and whether a person sees it there.
struct TFrame {
    xcb_window_t Id = 0;
    QRect Area;
    bool Shown = false;
};

// The frames, asked for together so that the X server answers in one round; a frame that is gone
// is left out.
std::vector<TFrame> Frames(xcb_connection_t* x, const std::vector<xcb_window_t>& ids) {
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (const xcb_window_t id : ids) {
        attributes.push_back(xcb_get_window_attributes(x, id));
        geometries.push_back(xcb_get_geometry(x, id));
    }
    std::vector<TFrame> frames;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto attribute = Owned(xcb_get_window_attributes_reply(x, attributes[i], nullptr));
        const auto geometry = Owned(xcb_get_geometry_reply(x, geometries[i], nullptr));
        if (!attribute || !geometry)
            continue;
        const int border = 2 * geometry->border_width;
        frames.push_back(
            {ids[i],
             QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border),
             attribute->map_state == XCB_MAP_STATE_VIEWABLE &&
                 attribute->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT &&
                 !attribute->override_redirect});
    }
    return frames;
}

} // namespace

std::optional<bool> CoveredInStacking(const QWidget& window,
                                      const std::vector<uint32_t>& stacking) {
    xcb_connection_t* x = XConnection();
    const auto client = static_cast<xcb_window_t>(window.window()->internalWinId());
    const auto at = std::find(stacking.begin(), stacking.end(), client);
    if (!x || !client || at == stacking.end())
        return std::nullopt;
    std::vector<xcb_window_t> frames;
    for (auto above = at; above != stacking.end(); ++above)
        frames.push_back(FrameOf(x, *above));
    const std::vector<TFrame> shown = Frames(x, frames);
    if (shown.empty() || shown.front().Id != frames.front() || !shown.front().Shown)
        return true;
    return std::any_of(shown.begin() + 1, shown.end(), [&](const TFrame& above) {
        return above.Shown && above.Id != shown.front().Id &&
               above.Area.intersects(shown.front().Area);
    });
}

} // namespace zuv::ui
