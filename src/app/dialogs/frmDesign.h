#pragma once
// The fonts-and-colours dialog: the grid's letter and number fonts with their size steps,
// the twelve grid colours and the black-square edge, with a live sample. Apply (and OK
// while something changed) stores them in the session's settings.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>
#include <map>

#include "files/Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kelvane {
class Session;
}

namespace kelvane::app {

// Settings colour values (red + 256·green + 65536·blue, or a system colour code) and QColor.
QColor colorFromSetting(int32_t value);
int32_t settingFromColor(const QColor& color);

class frmDesign : public QDialog {
    Q_OBJECT
public:
    frmDesign(kelvane::Session& session, QWidget* parent = nullptr);

    // The font and colour pickers; replaceable so tests need no real dialogs.
    // chooseFont returns false when cancelled.
    std::function<bool(QFont& font)> chooseFont;
    std::function<bool(QColor& color)> chooseColor;

    // The colour keys in swatch order, and the current (not yet stored) value of one.
    static const std::vector<std::pair<const char*, const char*>>& colorKeys();  // key, caption
    int32_t swatchValue(const QString& key) const;
    void setSwatchValue(const QString& key, int32_t value);

    // Button actions, as their clicks run them.
    void changeFont(bool numbers);
    void clickSwatch(const QString& key);
    void resetFonts();
    void resetColors();
    void apply();

    // The settings value of a size step list entry: "最大" 4 … "最小" 0.
    static int stepOfRow(int row) { return 4 - row; }
    static int rowOfStep(int step) { return 4 - step; }

signals:
    void applied();

private:
    friend class DesignSample;
    void changed();
    void showFont(QLabel* label, const QString& name, bool bold, bool italic);
    void paintSwatch(const QString& key);

    kelvane::Session& session_;
    QTabWidget* tabs_ = nullptr;
    QLabel* label20_ = nullptr;
    QLabel* label21_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* apply_ = nullptr;
    QWidget* sample_ = nullptr;
    std::map<QString, int32_t> colors_;
    std::map<QString, QPushButton*> swatches_;
    // The letter and number fonts as chosen (name, bold, italic).
    QString fontName_, numberFontName_;
    bool fontBold_ = false, fontItalic_ = false, numberBold_ = false, numberItalic_ = false;
    // The number step is kept as its text; it changes only when the list is used.
    QString numberStepText_;
    bool loading_ = false;
};

}  // namespace kelvane::app
