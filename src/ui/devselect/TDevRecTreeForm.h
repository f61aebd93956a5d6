#pragma once
// "DevRecTreeForm": the whole device tree, one line per node, for debugging the device list.
#include <QDialog>

class QTreeWidget;

namespace zuv {
class TDeviceRec;
}

namespace zuv::ui {

class TDevRecTreeForm : public QDialog {
    Q_OBJECT
public:
    explicit TDevRecTreeForm(QWidget* owner = nullptr);

    // Replaces the lines with the nodes of the tree below and including root.
    void ShowTree(const TDeviceRec& root);
    QTreeWidget* DevRecTree() const { return devRecTree_; }

private:
    QTreeWidget* devRecTree_;
};

} // namespace zuv::ui
