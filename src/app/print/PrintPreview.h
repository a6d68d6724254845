#pragma once
// The print preview that takes the main window's place: the page as it will print, with
// page navigation, the page-kind switch, page setup and printing.

#include <QWidget>

#include "print/PrintJob.h"

class QPushButton;

namespace kelvane::app {

class PreviewSurface;

class PrintPreview : public QWidget {
    Q_OBJECT
public:
    PrintPreview(QPrinter& printer, QWidget* parent = nullptr);

    // Starts on the first question page (the work page outside a game).
    void start(const PrintSource& source);
    // After the page setup: the layout again, back to the first page.
    void relayout();

    print::PageKind kind() const { return kind_; }
    int pageIndex() const { return page_; }
    int totalPages() const;
    QString statusText() const;

    void nextPage();
    void previousPage();
    void toggleKind();

signals:
    void closeRequested();
    void printRequested();
    void setupRequested();
    void closeWindowRequested();
    void statusChanged(const QString& text);

private:
    void update();
    friend class PreviewSurface;

    QPrinter& printer_;
    PrintSource source_;
    print::PageKind kind_ = print::PageKind::Work;
    int page_ = 0;
    std::optional<print::PageLayout> layout_;
    std::u32string error_;
    PreviewSurface* surface_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* kindButton_ = nullptr;
};

}  // namespace kelvane::app
