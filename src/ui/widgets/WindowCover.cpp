#include "ui/widgets/WindowCover.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace zuv::ui {

namespace {

// A reply of the X server, freed as xcb asks.
template <class Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> XReply<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

XReply<xcb_query_tree_reply_t> Tree(xcb_connection_t* x, xcb_window_t window) {
    return Owned(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
}

// The window's ancestor just below the root: the frame the window manager put around it, or the
// window itself when nothing framed it; no frame when the window is gone.
struct TFramed {
    xcb_window_t Frame = 0;
    xcb_window_t Root = 0;
};

TFramed FrameOf(xcb_connection_t* x, xcb_window_t window) {
    while (window) {
        const auto tree = Tree(x, window);
        if (!tree)
            return {};
        if (tree->parent == tree->root)
            return {window, tree->root};
        window = tree->parent;
    }
    return {};
}

// One frame just below the root: where it lies, and whether a person sees it there.
struct TFrame {
    xcb_window_t Id = 0;
    QRect Area;
    bool Shown = false;
};

// The frames, asked for together so that the X server answers in one round.
std::vector<TFrame> Frames(xcb_connection_t* x, const xcb_window_t* ids, int count) {
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(x, ids[i]));
        geometries.push_back(xcb_get_geometry(x, ids[i]));
    }
    std::vector<TFrame> frames;
    for (int i = 0; i < count; ++i) {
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

xcb_window_t XWindowOf(const QWidget* widget) {
    return widget && widget->window()->internalWinId()
               ? static_cast<xcb_window_t>(widget->window()->internalWinId())
               : 0;
}

} // namespace

std::optional<bool> CoveredOnScreen(const QWidget& window, const QWidget* except) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* x = x11 ? x11->connection() : nullptr;
    if (!x)
        return std::nullopt;
    const TFramed framed = FrameOf(x, XWindowOf(&window));
    const auto stack = framed.Frame ? Tree(x, framed.Root) : Owned<xcb_query_tree_reply_t>(nullptr);
    if (!stack)
        return true;
    // The root's children come bottom first.
    const xcb_window_t* children = xcb_query_tree_children(stack.get());
    const int count = xcb_query_tree_children_length(stack.get());
    int at = 0;
    while (at < count && children[at] != framed.Frame)
        ++at;
    const std::vector<TFrame> frames = Frames(x, children + at, count - at);
    if (frames.empty() || frames.front().Id != framed.Frame || !frames.front().Shown)
        return true;
    const xcb_window_t excepted = FrameOf(x, XWindowOf(except)).Frame;
    for (auto above = frames.begin() + 1; above != frames.end(); ++above) {
        if (above->Shown && above->Id != excepted && above->Area.intersects(frames.front().Area))
            return true;
    }
    return false;
}

} // namespace zuv::ui
