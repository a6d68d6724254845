/*
 * Shows one page of the current layout inside the main window, drawn by the same RenderPage as
 * printing but scaled onto a grey surface. PrintPreview holds the source, page kind, page index
 * and layout, and PreviewSurface, a friend, reads them directly on each paint. start and relayout
 * recompute the layout from the printer's printable area and reset to page 0. Every change ends in
 * update, which sets the buttons, repaints and emits the status text. A failed layout leaves no
 * layout, and the surface shows its error text instead.
 */
#include "print/PrintPreview.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "print/PageSetupRules.h"
#include "print/QtCanvas.h"

namespace kelvane::app {

class PreviewSurface : public QWidget {
public:
    explicit PreviewSurface(PrintPreview& preview) : QWidget(&preview), preview_(preview) {
        setObjectName("picPreview");
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(p);
    }

    // The page's place: scaled to fit less 16 pixels each way, centred in the free direction
    // and 7 pixels from the edge in the other.
    QRectF pageRect() const {
        // Without a layout there is no page to place, so the rect is empty.
        const auto& layout = preview_.layout_;
        if (!layout) return {};
        const double w = layout->PageWidth, h = layout->PageHeight;
        // Each free size is held at 1 or more, so a tiny widget never gives a zero or negative
        // scale.
        const double availW = std::max(1, width() - 16), availH = std::max(1, height() - 16);
        // Worked example: an A4 page of 210 × 297 mm in an 816 × 616 surface has 800 × 600 free.
        // The scales are 3.81 and 2.02, so height limits and the scale is 2.02. The page is about
        // 424 × 600 pixels, 7 pixels from the top and about 196 pixels from the left.
        const double scale = std::min(availW / w, availH / h);
        const double pw = w * scale, ph = h * scale;
        // When width limits, the page is pinned 7 pixels from the left and centred vertically.
        if (availW / w < availH / h) return {7, (height() - ph) / 2, pw, ph};
        return {(width() - pw) / 2, 7, pw, ph};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto& layout = preview_.layout_;
        // The layout error is shown centred and wrapped in white in place of the page.
        if (!layout) {
            painter.setPen(Qt::white);
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdU32String(preview_.error_));
            return;
        }
        const QRectF page = pageRect();
        painter.fillRect(page, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(page.topLeft());
        // Canvas units are millimetres at this many pixels each. Points become pixels at scale ×
        // 25.4 / 72, since a point is 1/72 inch.
        const double scale = page.width() / layout->PageWidth;  // pixels per mm
        QtCanvas canvas(painter, scale, scale * 25.4 / 72.0);
        // The header's date and time are read on every paint, so they follow the clock while the
        // preview stays open.
        print::RenderPage(canvas, preview_.source_.board, preview_.source_.settings->page,
                          preview_.source_.settings->exportOption, *layout, preview_.page_,
                          headerContextNow(preview_.source_.path), print::PageOptions{true});
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        QAction* close = menu.addAction(QStringLiteral("閉じる(&C)"));
        // The Close item asks the main window itself to close, not just the preview.
        if (menu.exec(event->globalPos()) == close) emit preview_.closeWindowRequested();
    }

private:
    PrintPreview& preview_;
};

// Buttons take focus only by Tab, so clicking one leaves keyboard focus where it was.
PrintPreview::PrintPreview(QPrinter& printer, QWidget* parent) : QWidget(parent), printer_(printer) {
    setObjectName("PrintPreview");
    surface_ = new PreviewSurface(*this);
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    close_ = button("cmdClose", QStringLiteral("閉じる(&C)"));
    prev_ = button("cmdPrev", QStringLiteral("前ページ(&P)"));
    next_ = button("cmdNext", QStringLiteral("次ページ(&N)"));
    print_ = button("cmdPrint", QStringLiteral("印刷(&T)..."));
    setup_ = button("cmdSetup", QStringLiteral("設定(&S)..."));
    kindButton_ = button("cmdKind", QStringLiteral("解答(&A)"));
    connect(close_, &QPushButton::clicked, this, &PrintPreview::closeRequested);
    connect(prev_, &QPushButton::clicked, this, &PrintPreview::previousPage);
    connect(next_, &QPushButton::clicked, this, &PrintPreview::nextPage);
    connect(print_, &QPushButton::clicked, this, &PrintPreview::printRequested);
    connect(setup_, &QPushButton::clicked, this, &PrintPreview::setupRequested);
    connect(kindButton_, &QPushButton::clicked, this, &PrintPreview::toggleKind);
    // Escape sends the same close request as the Close button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &PrintPreview::closeRequested);
    auto* bar = new QHBoxLayout;
    for (auto* b : {close_, prev_, next_, print_, setup_, kindButton_}) bar->addWidget(b);
    bar->addStretch();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(bar);
    v->addWidget(surface_, 1);
}

void PrintPreview::start(const PrintSource& source) {
    source_ = source;
    // Outside a game only the work page exists, so the question/answer switch is hidden.
    kind_ = source_.board.GameMode ? print::PageKind::Question : print::PageKind::Work;
    kindButton_->setVisible(source_.board.GameMode);
    relayout();
}

void PrintPreview::relayout() {
    // The old error is cleared first, so a successful layout shows no stale message.
    error_.clear();
    layout_ = layoutFor(source_, kind_, printer_, &error_);
    // The page resets to 0 because the old index may lie beyond the new page count.
    page_ = 0;
    update();
}

int PrintPreview::totalPages() const { return layout_ ? layout_->TotalPages : 0; }

QString PrintPreview::statusText() const {
    // The paper name goes through the classic paper code, so sizes paperCodeOf does not list pass
    // code 0.
    const std::u32string paper = print::paperName(paperCodeOf(printer_.pageLayout().pageSize()));
    return QString::fromStdU32String(print::previewStatusText(kind_, page_, totalPages(), paper));
}

void PrintPreview::nextPage() {
    // Stops at the last page; update still runs, so the status is emitted again.
    if (page_ + 1 < totalPages()) ++page_;
    update();
}

void PrintPreview::previousPage() {
    if (page_ > 0) --page_;
    update();
}

void PrintPreview::toggleKind() {
    if (!source_.board.GameMode) return;
    // Switches between question and answer pages; the answer layout can have a different page
    // count, hence the relayout.
    kind_ = kind_ == print::PageKind::Question ? print::PageKind::Answer : print::PageKind::Question;
    relayout();
}

// Hides QWidget::update by name: it refreshes the buttons, repaints the surface and emits the
// status.
void PrintPreview::update() {
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < totalPages());
    kindButton_->setText(kind_ == print::PageKind::Answer ? QStringLiteral("問題(&Q)") : QStringLiteral("解答(&A)"));
    surface_->update();
    emit statusChanged(statusText());
}

}  // namespace kelvane::app
