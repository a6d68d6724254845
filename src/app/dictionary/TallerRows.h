#pragma once
// List rows one pixel taller than the list's own, as the dictionary windows show them.

#include <QStyledItemDelegate>

namespace kelvane::app {

class TallerRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 1);
        return size;
    }
};

}  // namespace kelvane::app
