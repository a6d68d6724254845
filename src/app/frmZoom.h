#pragma once
// "ズーム": a zoom box with the list 50 % … 150 % and a close button. Every change is
// applied at once; an out-of-range value puts the current zoom back.

#include <QDialog>
#include <functional>

class QComboBox;

namespace kelvane::app {

class frmZoom : public QDialog {
    Q_OBJECT
public:
    // setZoom applies a value and returns false when it is out of range.
    frmZoom(int currentZoom, std::function<bool(int)> setZoom, std::function<int()> currentZoomNow,
            QWidget* parent = nullptr);
    QComboBox* combo() const { return combo_; }

private:
    void apply(const QString& text);

    QComboBox* combo_;
    std::function<bool(int)> setZoom_;
    std::function<int()> currentZoom_;
    bool applying_ = false;
};

// Fills a zoom box: "50%" … "150%" in steps of 10, at most 4 characters typed.
void fillZoomBox(QComboBox* combo);

}  // namespace kelvane::app
