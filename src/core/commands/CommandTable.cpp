#include "commands/CommandTable.h"

#include <algorithm>

#include "model/PuzzleDocument.h"
#include "text/Fold.h"

namespace kelvane::commands {

bool visibleIn(unsigned show, DisplayMode mode, int kind) {
    if (mode == DisplayMode::Preview) return false;
    const unsigned modeBit = mode == DisplayMode::Game ? InGame : InEdit;
    const unsigned kindBit = kind == NumCro ? InNumCro : InCrossword;
    return (show & modeBit) != 0 && (show & kindBit) != 0;
}

namespace {

using Keys = std::vector<std::u32string>;

MenuItem item(std::u32string name, std::u32string caption, Keys keys = {}, unsigned show = Always) {
    MenuItem m;
    m.name = std::move(name);
    m.caption = std::move(caption);
    m.shortcuts = std::move(keys);
    m.show = show;
    return m;
}

MenuItem check(std::u32string name, std::u32string caption, Keys keys = {}, unsigned show = Always) {
    MenuItem m = item(std::move(name), std::move(caption), std::move(keys), show);
    m.type = ItemType::Check;
    return m;
}

MenuItem radio(std::u32string name, int index, std::u32string caption, unsigned show = Always) {
    MenuItem m = item(std::move(name), std::move(caption), {}, show);
    m.type = ItemType::Radio;
    m.index = index;
    return m;
}

// An item whose key the menu cannot show itself: the key name follows the caption after a tab.
MenuItem keyed(std::u32string name, std::u32string caption, std::u32string keyCaption, Keys keys,
               unsigned show = Always) {
    MenuItem m = item(std::move(name), std::move(caption), std::move(keys), show);
    m.keyCaption = std::move(keyCaption);
    return m;
}

MenuItem separator(unsigned show = Always, std::u32string name = {}) {
    MenuItem m;
    m.type = ItemType::Separator;
    m.name = std::move(name);
    m.show = show;
    return m;
}

MenuItem submenu(std::u32string name, std::u32string caption, std::vector<MenuItem> children, unsigned show = Always) {
    MenuItem m = item(std::move(name), std::move(caption), {}, show);
    m.type = ItemType::Submenu;
    m.children = std::move(children);
    return m;
}

constexpr unsigned EditNumCro = InEdit | InNumCro;
constexpr unsigned EditCrossword = InEdit | InCrossword;
constexpr unsigned GameNumCro = InGame | InNumCro;
constexpr unsigned GameCrossword = InGame | InCrossword;

std::vector<MenuItem> buildFileMenu() {
    std::vector<MenuItem> m = {
        item(U"mnuFileNew", U"新規作成(&N)...", {U"Ctrl+N"}),
        item(U"mnuFileOPen", U"開く(&O)...", {U"Ctrl+O"}),
        item(U"mnuFileCrp", U".crp を開く(&C)", {}, GameOnly),
        item(U"mnuFileSave", U"上書き保存(&S)", {U"Ctrl+S"}, EditOnly),
        item(U"mnuFileSaveAs", U"名前を付けて保存(&A)...", {}, EditOnly),
        separator(),
        item(U"mnuFilePage", U"ページ設定(&U)..."),
        item(U"mnuFilePreview", U"印刷プレビュー(&V)"),
        item(U"mnuFilePrint", U"印刷(&P)...", {U"Ctrl+P"}),
        separator(),
        submenu(U"mnuFileExport", U"エクスポート(&E)",
                {
                    keyed(U"mnuFileExportBitmap", U"ビットマップ(&B)...", U"Shift+Ctrl+B", {U"Ctrl+Shift+B"}),
                    keyed(U"mnuFileExportCSV", U"CSVファイル(&C)...", U"Shift+Ctrl+C", {U"Ctrl+Shift+C"}),
                    keyed(U"mnuFileExportText", U"テキストファイル（カギ）(&T)...", U"Shift+Ctrl+X", {U"Ctrl+Shift+X"},
                          GameCrossword),
                }),
        item(U"mnuFileCrx", U"発行(&B)...", {U"F12"}, EditOnly),
        separator(),
    };
    MenuItem title = item(U"mnuFileRecent", U"最近使ったファイル");
    title.type = ItemType::Title;
    title.index = 0;
    m.push_back(title);
    for (int n = 1; n <= 8; ++n) {
        MenuItem r = item(U"mnuFileRecent", U"&" + std::u32string(1, U'0' + n));
        r.index = n;
        m.push_back(r);
    }
    m.push_back(item(U"mnuFileRecentClear", U"ファイル履歴のクリア(&C)...", {}, Never));
    m.push_back(separator());
    m.push_back(item(U"mnuFileExit", U"アプリケーションの終了(&X)"));
    return m;
}

std::vector<MenuItem> buildEditMenu() {
    return {
        item(U"mnuEditUndo", U"元に戻す(&U)", {U"Ctrl+Z"}, EditOnly),
        item(U"mnuEditRedo", U"やり直し(&R)", {U"Ctrl+Y"}, EditOnly),
        separator(EditOnly),
        item(U"mnuEditCut", U"切り取り(&T)", {U"Ctrl+X"}, EditOnly),
        item(U"mnuEditCopy", U"コピー(&C)", {U"Ctrl+C"}, EditOnly),
        item(U"mnuEditPaste", U"貼り付け(&P)", {U"Ctrl+V"}, EditOnly),
        item(U"mnuEditDelete", U"削除(&D)", {U"Del"}, EditOnly),
        separator(EditOnly),
        radio(U"mnuEditKatakana", -1, U"カタカナ(&K)"),
        radio(U"mnuEditHiragana", -1, U"ひらがな/漢字(&J)"),
        radio(U"mnuEditEnglish", -1, U"英数字(&E)"),
    };
}

std::vector<MenuItem> buildSearchMenu() {
    return {
        item(U"mnuSearchSearch", U"検索(&F)", {U"Ctrl+F"}, EditOnly),
        item(U"mnuSearchXSearch", U"交差検索(&X)", {U"Ctrl+G"}, EditOnly),
        item(U"mnuSearchKushi", U"くしざし検索(&Z)", {U"Ctrl+H"}, EditOnly),
        separator(EditOnly),
        item(U"mnuSearchWeb", U"国語辞典を引く(&Y)", {U"Ctrl+D"}, EditOnly),
        separator(EditOnly),
        item(U"mnuSearchSeiki", U"ワイルドカード検索(&W)...", {U"F3"}),
        separator(EditOnly),
        // Never shown; Ctrl+J reaches it through the extra shortcuts.
        item(U"mnuSeachWindowFocus", U"ウインドウへフォーカス(&S)", {}, Never),
        item(U"mnuSearchCloseAlready", U"既入力のウインドウを閉じる(&I)", {U"Ctrl+W"}, EditOnly),
        keyed(U"mnuSearchCloseAll", U"すべてのウインドウを閉じる(&A)", U"Shift+Ctrl+W", {U"Ctrl+Shift+W"}, EditOnly),
        separator(),
        item(U"mnuSearchAdd", U"辞書登録(&L)..."),
    };
}

std::vector<MenuItem> buildViewMenu() {
    return {
        check(U"mnuViewToolBar", U"ツール バー(&T)"),
        check(U"mnuViewStatusBar", U"ステータス バー(&S)"),
        separator(),
        submenu(U"mnuViewPaletteMenu", U"クリックパレット(&P)",
                {
                    radio(U"mnuViewPaletteType", 0, U"カタカナ（縦置き）(&V)"),
                    radio(U"mnuViewPaletteType", 1, U"カタカナ（横置き）(&H)"),
                    radio(U"mnuViewPaletteType", 2, U"アルファベット(&A)"),
                    separator(),
                    check(U"mnuViewPalette", U"表示する(&D)", {U"F4"}),
                    check(U"mnuViewPaletteColor", U"使用数カラー(&C)", {}, Never),
                }),
        check(U"mnuViewMoji", U"文字リスト(&M)", {U"F5"}, EditOnly),
        check(U"mnuViewWord", U"ワードリスト(&W)", {U"F6"}, EditOnly),
        check(U"mnuViewGrid", U"リストのグリッド線の表示(&G)", {}, Never),
        check(U"mnuViewCheck", U"チェック表(&C)", {U"F8"}, GameNumCro),
        check(U"mnuViewAnswer", U"解答欄(&A)", {U"F9"}, GameNumCro),
        item(U"mnuViewUnvisible", U"すべて非表示(&H)", {}, Never),
        separator(EditNumCro),
        check(U"mnuView1Only", U"1回使用文字の強調表示(&1)", {U"Shift+F7"}, EditNumCro),
        check(U"mnuViewTheme", U"テーマワードの強調表示(&H)", {U"Shift+F8"}, EditNumCro),
        separator(),
        check(U"mnuViewSound", U"サウンドの再生(&U)", {U"Shift+F9"}),
        separator(),
        submenu(U"mnuViewZoom", U"ズーム(&Z)",
                {
                    keyed(U"mnuViewZoomIn", U"ズームイン(&I)", U"Ctrl+ ]", {U"Ctrl+]"}),
                    keyed(U"mnuViewZoomOut", U"ズームアウト(&O)", U"Ctrl+ [", {U"Ctrl+["}),
                    keyed(U"mnuViewZoomNormal", U"標準(&N)", U"Ctrl+ \\", {U"Ctrl+\\"}),
                    separator(),
                    item(U"mnuViewZoomInput", U"ユーザー指定(&U)..."),
                }),
        separator(),
        item(U"mnuViewDesign", U"フォントと色(&F)..."),
        item(U"mnuFileOption", U"オプション(&O)..."),
    };
}

std::vector<MenuItem> buildGameMenu() {
    return {
        keyed(U"mnuGameBack", U"戻る(&B)", U"Alt+Left", {U"Alt+Left"}),
        keyed(U"mnuGameNext", U"進む(&F)", U"Alt+Right", {U"Alt+Right"}),
        separator(),
        item(U"mnuGameRestart", U"最初からやり直す(&R)..."),
        item(U"mnuGameGoal", U"正解の表示(&A)"),
    };
}

std::vector<MenuItem> buildCrossMenu() {
    std::vector<MenuItem> symmetry;
    const char32_t* captions[6] = {U"なし(&N)",     U"180°点対称(&R)", U"90°点対称(&D)",
                                   U"左右対称(&L)", U"上下対称(&T)",   U"上下左右対称(&F)"};
    for (int i = 0; i < 6; ++i) symmetry.push_back(radio(U"mnuEditSymmetryType", i, captions[i]));
    return {
        item(U"mnuCrossResize", U"サイズ変更(&R)...", {U"Ctrl+R"}),
        item(U"mnuCrossTurn", U"タテヨコ反転(&F)", {U"Ctrl+T"}),
        submenu(U"mnuCrossClear", U"消去(&C)",
                {
                    item(U"mnuCrossClearMoji", U"文字を消去(&M)..."),
                    item(U"mnuCrossClearAll", U"すべて消去(&A)..."),
                }),
        separator(),
        submenu(U"mnuEditSymmetry", U"シンメトリー(&S)", symmetry),
        separator(),
        item(U"mnuCrossKarute", U"情報(&I)...", {U"Ctrl+I"}),
    };
}

std::vector<MenuItem> buildClueMenu() {
    return {
        item(U"mnuClueClue", U"カギエディタ(&C)...", {U"Ctrl+K"}, EditCrossword),
        item(U"mnuClueDelete", U"カギの削除(&D)...", {}, EditCrossword),
        item(U"mnuCrossSelect", U"使用文字の選出(&U)...", {U"Ctrl+L"}, EditNumCro),
        item(U"mnuCrossAdd", U"使用文字リストに追加(&A)", {U"Ctrl+Ins"}, EditNumCro),
    };
}

std::vector<MenuItem> buildHelpMenu() {
    return {
        item(U"mnuHelpHelp", U"目次(&C)", {U"F1"}),
        item(U"mnuHelpHomepage", U"Kelvane Web サイト(&W)"),
        separator(),
        item(U"mnuHelpAbout", U"バージョン情報(&A)..."),
    };
}

std::vector<MenuItem> buildMenuBar() {
    return {
        submenu(U"mnuFile", U"ファイル(&F)", buildFileMenu()),
        submenu(U"mnuEdit", U"編集(&E)", buildEditMenu()),
        submenu(U"mnuSearch", U"辞書(&D)", buildSearchMenu()),
        submenu(U"mnuView", U"表示(&V)", buildViewMenu()),
        submenu(U"mnuGame", U"ゲーム(&G)", buildGameMenu(), GameOnly),
        submenu(U"mnuCross", U"クロス(&C)", buildCrossMenu(), EditOnly),
        submenu(U"mnuClue", U"キーワード(&K)", buildClueMenu(), EditOnly),
        submenu(U"mnuHelp", U"ヘルプ(&H)", buildHelpMenu()),
    };
}

// The katakana submenu of the right-click menu: one submenu per row of the letter table.
MenuItem buildKatakanaMenu() {
    struct Row {
        int tableRow;
        char32_t letter;  // names mnuKata + letter
        const char32_t* caption;
    };
    const Row rows[] = {{0, U'A', U"ア行(&A)"},  {1, U'K', U"カ行(&K)"},  {2, U'S', U"サ行(&S)"},
                        {3, U'T', U"タ行(&T)"},  {4, U'N', U"ナ行(&N)"},  {-1, 0, nullptr},
                        {5, U'H', U"ハ行(&H)"},  {6, U'M', U"マ行(&M)"},  {7, U'Y', U"ヤ行(&Y)"},
                        {8, U'R', U"ラ行(&R)"},  {9, U'W', U"ワ行(&W)"},  {-1, 0, nullptr},
                        {10, U'G', U"ガ行(&G)"}, {11, U'Z', U"ザ行(&Z)"}, {12, U'D', U"ダ行(&D)"},
                        {13, U'B', U"バ行(&B)"}, {14, U'P', U"パ行(&P)"}};
    std::vector<MenuItem> children;
    for (const Row& row : rows) {
        if (!row.caption) {
            children.push_back(separator());
            continue;
        }
        std::vector<MenuItem> letters;
        for (int i = 0; i < 5; ++i) {
            const char32_t c = LetterTable[static_cast<size_t>(row.tableRow * 5 + i)];
            MenuItem letter = item(U"mnuKata" + std::u32string(1, row.letter), std::u32string(1, c));
            letter.index = i;
            // The ヤ and ワ rows have two empty places at their end.
            if (c == KeepCell) letter.show = Never;
            letters.push_back(letter);
        }
        children.push_back(submenu(U"mnuRightKata" + std::u32string(1, row.letter), row.caption, letters));
    }
    return submenu(U"mnuRightKata", U"カタカナ(&K)", children);
}

std::vector<MenuItem> buildPopupMenus() {
    return {
        submenu(U"mnuRight", U"右クリック(&R)",
                {
                    item(U"mnuRightBlack", U"黒マス(&B)", {}, EditOnly),
                    item(U"mnuRightSpace", U"空白(&S)", {}, EditOnly),
                    item(U"mnuRightErase", U"文字消去(&E)", {}, GameOnly),
                    buildKatakanaMenu(),
                    separator(EditOnly),
                    item(U"mnuRightSearch", U"検索(&F)", {}, EditOnly),
                    item(U"mnuRightXSearch", U"交差検索(&X)", {}, EditOnly),
                    item(U"mnuRightKushi", U"くしざし検索(&Z)", {}, EditOnly),
                    item(U"mnuRightWeb", U"国語辞典を引く(&Y)", {}, EditOnly),
                    separator(EditOnly),
                    item(U"mnuRightCut", U"切り取り(&T)", {}, EditOnly),
                    item(U"mnuRightCopy", U"コピー(&C)", {}, EditOnly),
                    item(U"mnuRightPaste", U"貼り付け(&P)", {}, EditOnly),
                    separator(),
                    item(U"mnuRightUndo", U"元に戻す(&U)", {}, EditOnly),
                    item(U"mnuRightRedo", U"やり直し(&R)", {}, EditOnly),
                    item(U"mnuRightBack", U"戻る(&B)", {}, GameOnly),
                    item(U"mnuRightNext", U"進む(&F)", {}, GameOnly),
                }),
        submenu(U"mnuDrag", U"右ドラッグ(&D)",
                {
                    item(U"mnuDragDic", U"検索(&F)", {}, EditOnly),
                    item(U"mnuDragWeb", U"国語辞典を引く(&Y)", {}, EditOnly),
                    separator(EditOnly),
                    item(U"mnuDragCut", U"切り取り(&T)", {}, EditOnly),
                    item(U"mnuDragCopy", U"コピー(&C)", {}, EditOnly),
                    item(U"mnuDragDelete", U"削除(&D)", {}, EditOnly),
                    separator(Never),
                    item(U"mnuDragCancel", U"キャンセル", {}, Never),
                }),
        submenu(U"mnuPreview", U"プレビュー", {item(U"mnuPreviewClose", U"閉じる(&C)")}),
    };
}

const MenuItem* findIn(const std::vector<MenuItem>& items, std::u32string_view name, int index) {
    for (const MenuItem& m : items) {
        if (!m.name.empty() && m.name == name && (index < 0 || m.index == index || (m.index < 0 && index == 0)))
            return &m;
        if (const MenuItem* found = findIn(m.children, name, index)) return found;
    }
    return nullptr;
}

ToolButton button(std::u32string key, std::u32string tooltip, std::u32string command, unsigned show,
                  ButtonStyle style = ButtonStyle::Button) {
    ToolButton b;
    b.key = std::move(key);
    b.tooltip = std::move(tooltip);
    b.command = std::move(command);
    b.show = show;
    b.style = style;
    return b;
}

ToolButton toolSeparator(std::u32string key, unsigned show) {
    return button(std::move(key), {}, {}, show, ButtonStyle::Separator);
}

std::vector<ToolButton> buildToolBar() {
    ToolButton open = button(U"Open", U"開く", U"mnuFileOPen", Always, ButtonStyle::DropDown);
    open.dropDown.push_back({U"（なし）", {}, -1});
    for (int n = 1; n <= 8; ++n) open.dropDown.push_back({U"&" + std::u32string(1, U'0' + n), U"mnuFileRecent", n});

    ToolButton dic = button(U"Dic", U"検索", U"mnuSearchSearch", EditOnly, ButtonStyle::DropDown);
    dic.dropDown = {{U"検索(&F)", U"mnuSearchSearch", -1},
                    {U"交差検索(&X)", U"mnuSearchXSearch", -1},
                    {U"くしざし検索(&Z)", U"mnuSearchKushi", -1}};

    return {
        button(U"New", U"新規作成", U"mnuFileNew", Always),
        open,
        button(U"Save", U"上書き保存", U"mnuFileSave", EditOnly),
        toolSeparator(U"File2", Always),
        button(U"Print", U"印刷", U"mnuFilePrint", Always),
        button(U"Preview", U"印刷プレビュー", U"mnuFilePreview", Always),
        toolSeparator(U"Edit1", EditOnly),
        button(U"Undo", U"元に戻す", U"mnuEditUndo", EditOnly),
        button(U"Redo", U"やり直し", U"mnuEditRedo", EditOnly),
        toolSeparator(U"Edit3", EditOnly),
        dic,
        button(U"Yahoo", U"国語辞典を引く", U"mnuSearchWeb", EditOnly),
        // The clipboard buttons exist but are never shown.
        button(U"Cut", U"切り取り", U"mnuEditCut", Never),
        button(U"Copy", U"コピー", U"mnuEditCopy", Never),
        button(U"Paste", U"貼り付け", U"mnuEditPaste", Never),
        toolSeparator(U"Game1", GameOnly),
        button(U"Back", U"戻る", U"mnuGameBack", GameOnly),
        button(U"Next", U"進む", U"mnuGameNext", GameOnly),
        toolSeparator(U"Game2", GameOnly),
        button(U"Restart", U"最初からやり直す", U"mnuGameRestart", GameOnly),
        button(U"Goal", U"正解の表示", U"mnuGameGoal", GameOnly),
        toolSeparator(U"View1", Always),
        button(U"Palette", U"クリックパレット", U"mnuViewPalette", Always, ButtonStyle::Check),
        button(U"Moji", U"文字リスト", U"mnuViewMoji", EditOnly, ButtonStyle::Check),
        button(U"Word", U"ワードリスト", U"mnuViewWord", EditOnly, ButtonStyle::Check),
        button(U"Check", U"チェック表", U"mnuViewCheck", GameNumCro, ButtonStyle::Check),
        button(U"Answer", U"解答欄", U"mnuViewAnswer", GameNumCro, ButtonStyle::Check),
        // Kept for its kind-dependent image; never shown.
        button(U"Select", U"カギの編集", {}, Never),
        toolSeparator(U"View2", Always),
        button(U"Zoom", {}, {}, Always, ButtonStyle::Placeholder),
    };
}

std::vector<ExtraShortcut> buildExtraShortcuts() {
    return {
        {{U"Ctrl+Shift+L"}, SelectKatakanaCommand, -1, EditNumCro},
        {{U"Ctrl+J"}, U"mnuSeachWindowFocus", -1, EditOnly},
        // The bracket keys zoom with or without Shift.
        {{U"Ctrl+Shift+[", U"Ctrl+{", U"Ctrl+Shift+{"}, U"mnuViewZoomOut", -1, AnyMode | AnyKind},
        {{U"Ctrl+Shift+\\", U"Ctrl+|", U"Ctrl+Shift+|"}, U"mnuViewZoomNormal", -1, AnyMode | AnyKind},
        {{U"Ctrl+Shift+]", U"Ctrl+}", U"Ctrl+Shift+}"}, U"mnuViewZoomIn", -1, AnyMode | AnyKind},
        {{U"F11"}, U"mnuViewUnvisible", -1, Always},
    };
}

}  // namespace

const std::vector<MenuItem>& menuBar() {
    static const std::vector<MenuItem> items = buildMenuBar();
    return items;
}

const std::vector<MenuItem>& popupMenus() {
    static const std::vector<MenuItem> items = buildPopupMenus();
    return items;
}

const MenuItem* findItem(std::u32string_view name, int index) {
    if (const MenuItem* m = findIn(menuBar(), name, index)) return m;
    return findIn(popupMenus(), name, index);
}

const std::vector<ToolButton>& toolBar() {
    static const std::vector<ToolButton> buttons = buildToolBar();
    return buttons;
}

const ToolButton* findToolButton(std::u32string_view key) {
    for (const ToolButton& b : toolBar())
        if (b.key == key) return &b;
    return nullptr;
}

std::u32string selectButtonImage(int kind) { return kind == NumCro ? U"Numbering" : U"Clue"; }
std::u32string selectButtonTooltip(int kind) { return kind == NumCro ? U"使用文字の選出" : U"カギの編集"; }

const std::vector<ExtraShortcut>& extraShortcuts() {
    static const std::vector<ExtraShortcut> keys = buildExtraShortcuts();
    return keys;
}

// ---- status bar ---------------------------------------------------------------------------

namespace {

std::u32string number(int n) {
    std::string s = std::to_string(n);
    return std::u32string(s.begin(), s.end());
}

// The highlight panels only mean something while a number crossword is edited.
bool highlightPanelsActive(const StatusState& s) { return s.mode != DisplayMode::Game && s.kind == NumCro; }

}  // namespace

PanelView statusPanel(std::u32string_view key, const StatusState& s) {
    PanelView v;
    if (key == U"Info") {
        if (s.ending)
            v.text = InfoEndingText;
        else if (s.mode == DisplayMode::Preview)
            v.text = s.previewText;
        else
            v.text = InfoHelpText;
    } else if (key == U"Size") {
        v.text = s.sizeText.empty() ? number(s.width) + U" x " + number(s.height) : s.sizeText;
        v.tooltip = s.statisticsText;
    } else if (key == U"1Only") {
        if (highlightPanelsActive(s)) {
            v.image = s.markUp1Used ? U"1Only" : U"1Only_Grey";
            v.tooltip = U"１回使用文字の強調表示を切替える";
        } else {
            v.tooltip = U"*";
        }
    } else if (key == U"Theme") {
        if (highlightPanelsActive(s)) {
            v.image = s.markUpTheme ? U"Theme" : U"Theme_Grey";
            v.tooltip = U"テーマワードの強調表示を切替える";
        } else {
            v.tooltip = U"*";
        }
    } else if (key == U"Sound") {
        v.image = s.soundPlay ? U"Sound" : U"Sound_Grey";
        v.tooltip = U"サウンドの再生を切替える";
    }
    return v;
}

PanelClick statusPanelClick(std::u32string_view key, const StatusState& s) {
    if (key == U"Size") return s.mode == DisplayMode::Game ? PanelClick::None : PanelClick::Information;
    if (key == U"1Only") return highlightPanelsActive(s) ? PanelClick::Toggle1Only : PanelClick::None;
    if (key == U"Theme") return highlightPanelsActive(s) ? PanelClick::ToggleTheme : PanelClick::None;
    if (key == U"Sound") return PanelClick::ToggleSound;
    return PanelClick::None;
}

// ---- enabling -----------------------------------------------------------------------------

namespace {

bool between(int n, int low, int high) { return n >= low && n <= high; }

bool lookUpText(const std::u32string& text) {
    return text.size() > 1 && text.find(U'？') == std::u32string::npos && text.find(EmptyCell) == std::u32string::npos;
}

bool kushiPossible(const EnablingState& s) {
    const int n = static_cast<int>(s.runInDirection.size());
    if (!between(n, 2, 8) || static_cast<int>(s.crossingRuns.size()) != n) return false;
    bool anyCrossing = false;
    for (int len : s.crossingRuns) {
        if (len > s.maxLen) return false;
        if (between(len, 2, s.maxLen)) anyCrossing = true;
    }
    return anyCrossing;
}

}  // namespace

std::map<std::u32string, bool> enabledCommands(const EnablingState& s) {
    std::map<std::u32string, bool> e;
    const auto set = [&e](std::initializer_list<const char32_t*> names, bool on) {
        for (const char32_t* n : names) e[n] = on;
    };

    set({U"mnuViewZoomIn"}, s.zoom < 150);
    set({U"mnuViewZoomOut"}, s.zoom > 50);
    set({U"mnuGameBack", U"mnuRightBack", U"Back"}, s.canGoBack);
    set({U"mnuGameNext", U"mnuRightNext", U"Next"}, s.canGoNext);
    set({U"mnuSeachWindowFocus", U"mnuSearchCloseAll"}, s.searchWindowOpen);
    set({U"mnuSearchCloseAlready"}, s.filledSearchWindow);
    if (s.mode == DisplayMode::Game) return e;

    const bool free = s.free();
    const bool single = free && !s.hasSelection && !s.cursorBlack;
    set({U"mnuEditPaste", U"mnuRightPaste", U"Paste"}, single);
    set({U"mnuSearchXSearch", U"mnuRightXSearch"},
        single && between(s.runAcross, 2, s.maxLen) && between(s.runDown, 2, s.maxLen));
    set({U"mnuSearchKushi", U"mnuRightKushi"}, single && kushiPossible(s));
    set({U"mnuSearchWeb", U"mnuRightWeb", U"mnuDragWeb", U"Yahoo"},
        free && lookUpText(s.hasSelection ? s.selectionText : s.runInDirection));
    set({U"mnuEditCut", U"mnuEditCopy", U"mnuRightCut", U"mnuRightCopy", U"mnuDragCut", U"mnuDragCopy", U"Cut",
         U"Copy"},
        free && !s.letterHighlight && (s.hasSelection || !s.cursorBlack));
    set({U"mnuEditDelete", U"mnuDragDelete"}, free && !s.letterHighlight);
    const int length = s.hasSelection ? s.selectionLength : static_cast<int>(s.runInDirection.size());
    set({U"mnuSearchSearch", U"mnuRightSearch", U"mnuDragDic", U"Dic"},
        free && !s.letterHighlight && between(length, 2, s.maxLen));
    set({U"mnuEditUndo", U"mnuRightUndo", U"Undo"}, s.canUndo);
    set({U"mnuEditRedo", U"mnuRightRedo", U"Redo"}, s.canRedo);
    set({U"mnuClueDelete"}, s.clueCount > 0);
    set({U"Save"}, s.modified);
    set({U"mnuCrossAdd"}, s.crossAddEnabled);
    e[U"mnuEditSymmetryType(2)"] = s.width == s.height;
    return e;
}

}  // namespace kelvane::commands
