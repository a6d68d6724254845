#pragma once
// The automatic fill dialog: what to fill (the whole board or the selection), the time
// limit and the seed that makes a fill repeatable.

#include <QDialog>
#include <cstdint>

class QRadioButton;
class QSpinBox;

namespace kelvane::app {

struct FillRequest {
    bool selectionOnly = false;
    int timeLimitSeconds = 30;
    uint64_t seed = 1;
};

class frmFill : public QDialog {
    Q_OBJECT
public:
    // selectionAvailable: a selection is active (its option is offered and chosen).
    frmFill(bool selectionAvailable, const FillRequest& last, QWidget* parent = nullptr);
    FillRequest request() const;

private:
    QRadioButton* whole_;
    QRadioButton* selection_;
    QSpinBox* time_;
    QSpinBox* seed_;
};

}  // namespace kelvane::app
