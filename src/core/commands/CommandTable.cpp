/*
 * Holds the static tables of the main window: the menu bar, the pop-up menus, the tool bar and the
 * extra shortcuts. Each is built once on first use and returned by reference. Show bits combine a
 * mode bit and a kind bit, and visibleIn requires both. The status-bar functions map a panel key
 * and a StatusState to its text or image and its click action. enabledCommands turns an
 * EnablingState into a map keyed by command name, array element such as "name(3)", or tool-bar
 * key; CommandRegistry treats absent keys as enabled. The table functions are pure, depending only
 * on their arguments and the static tables.
 */
#include "commands/CommandTable.h"

#include <algorithm>

#include "commands/CommandNames.h"
#include "edit/RightMenu.h"
#include "model/PuzzleDocument.h"
#include "text/Fold.h"

namespace kelvane::commands {

// Requires both bits. EditNumCro, for example, shows while a number crossword is edited, but not
// while another kind is edited or while playing.
bool visibleIn(unsigned show, DisplayMode mode, int kind) {
    if (mode == DisplayMode::Preview) return false;
    const unsigned modeBit = mode == DisplayMode::Game ? InGame : InEdit;
    const unsigned kindBit = kind == NumCro ? InNumCro : InCrossword;
    return (show & modeBit) != 0 && (show & kindBit) != 0;
}

// Widens byte by byte, which is exact for the ASCII control names.
std::u32string wide(std::string_view name) { return std::u32string(name.begin(), name.end()); }

namespace {

using Keys = std::vector<std::u32string>;

// The defaults give a plain item with index -1, so it is not a control array, and with show bits
// Always.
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

// Index -1 keeps a radio item a plain command. A non-negative index makes it an element of a
// control array.
MenuItem radio(std::u32string name, int index, std::u32string caption, unsigned show = Always) {
    MenuItem m = item(std::move(name), std::move(caption), {}, show);
    m.type = ItemType::Radio;
    m.index = index;
    return m;
}

// An item whose key the menu cannot show itself: the key name follows the caption after a tab.
MenuItem keyed(std::u32string name, std::u32string caption, std::u32string keyCaption, Keys keys,
               unsigned show = Always) {
    // The shown text may differ from the matched key: "Shift+Ctrl+B" is displayed while
    // "Ctrl+Shift+B" is matched.
    MenuItem m = item(std::move(name), std::move(caption), std::move(keys), show);
    m.keyCaption = std::move(keyCaption);
    return m;
}

// A name given to a separator is kept in the table but never registered as a command.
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

// Each combination pairs one mode bit with one kind bit, because visibleIn needs one of each.
constexpr unsigned EditNumCro = InEdit | InNumCro;
constexpr unsigned EditCrossword = InEdit | InCrossword;
constexpr unsigned GameNumCro = InGame | InNumCro;
constexpr unsigned GameCrossword = InGame | InCrossword;

std::vector<MenuItem> buildFileMenu() {
    std::vector<MenuItem> m = {
        item(wide(cmd::FileNew), U"新規作成(&N)...", {U"Ctrl+N"}),
        item(wide(cmd::FileOPen), U"開く(&O)...", {U"Ctrl+O"}),
        item(wide(cmd::FileCrp), U".crp を開く(&C)", {}, GameOnly),
        item(wide(cmd::FileSave), U"上書き保存(&S)", {U"Ctrl+S"}, EditOnly),
        item(wide(cmd::FileSaveAs), U"名前を付けて保存(&A)...", {}, EditOnly),
        separator(),
        item(wide(cmd::FilePage), U"ページ設定(&U)..."),
        item(wide(cmd::FilePreview), U"印刷プレビュー(&V)"),
        item(wide(cmd::FilePrint), U"印刷(&P)...", {U"Ctrl+P"}),
        separator(),
        submenu(wide(cmd::FileExport), U"エクスポート(&E)",
                {
                    keyed(wide(cmd::FileExportBitmap), U"ビットマップ(&B)...", U"Shift+Ctrl+B", {U"Ctrl+Shift+B"}),
                    keyed(wide(cmd::FileExportCSV), U"CSVファイル(&C)...", U"Shift+Ctrl+C", {U"Ctrl+Shift+C"}),
                    item(wide(cmd::FileExportIpuz), U"ipuz ファイル(&I)...", {}, EditOnly),
                    keyed(wide(cmd::FileExportText), U"テキストファイル（カギ）(&T)...", U"Shift+Ctrl+X",
                          {U"Ctrl+Shift+X"}, GameCrossword),
                }),
        item(wide(cmd::FileCrx), U"発行(&B)...", {U"F12"}, EditOnly),
        separator(),
    };
    // Element 0 of FileRecent is a Title item. The registry takes no caption from it, and
    // enabledCommands always disables it.
    MenuItem title = item(wide(cmd::FileRecent), U"最近使ったファイル");
    title.type = ItemType::Title;
    title.index = 0;
    m.push_back(title);
    // U'0' + n gives the digit characters 1 to 8, so the captions run from "&1" to "&8".
    for (int n = 1; n <= 8; ++n) {
        MenuItem r = item(wide(cmd::FileRecent), U"&" + std::u32string(1, U'0' + n));
        r.index = n;
        m.push_back(r);
    }
    // Never leaves no mode bit, so worksIn refuses this item in every mode. Its command works only
    // if another source adds show bits.
    m.push_back(item(wide(cmd::FileRecentClear), U"ファイル履歴のクリア(&C)...", {}, Never));
    m.push_back(separator());
    m.push_back(item(wide(cmd::FileExit), U"アプリケーションの終了(&X)"));
    return m;
}

std::vector<MenuItem> buildEditMenu() {
    return {
        item(wide(cmd::EditUndo), U"元に戻す(&U)", {U"Ctrl+Z"}, EditOnly),
        item(wide(cmd::EditRedo), U"やり直し(&R)", {U"Ctrl+Y"}, EditOnly),
        separator(EditOnly),
        item(wide(cmd::EditCut), U"切り取り(&T)", {U"Ctrl+X"}, EditOnly),
        item(wide(cmd::EditCopy), U"コピー(&C)", {U"Ctrl+C"}, EditOnly),
        item(wide(cmd::EditPaste), U"貼り付け(&P)", {U"Ctrl+V"}, EditOnly),
        item(wide(cmd::EditDelete), U"削除(&D)", {U"Del"}, EditOnly),
        separator(EditOnly),
        radio(wide(cmd::EditKatakana), -1, U"カタカナ(&K)"),
        radio(wide(cmd::EditHiragana), -1, U"ひらがな/漢字(&J)"),
        radio(wide(cmd::EditEnglish), -1, U"英数字(&E)"),
    };
}

std::vector<MenuItem> buildSearchMenu() {
    return {
        item(wide(cmd::SearchSearch), U"検索(&F)", {U"Ctrl+F"}, EditOnly),
        item(wide(cmd::SearchXSearch), U"交差検索(&X)", {U"Ctrl+G"}, EditOnly),
        item(wide(cmd::SearchKushi), U"くしざし検索(&Z)", {U"Ctrl+H"}, EditOnly),
        separator(EditOnly),
        item(wide(cmd::SearchWeb), U"国語辞典を引く(&Y)", {U"Ctrl+D"}, EditOnly),
        separator(EditOnly),
        item(wide(cmd::SearchSeiki), U"ワイルドカード検索(&W)...", {U"F3"}),
        separator(EditOnly),
        // Never shown; Ctrl+J reaches it through the extra shortcuts.
        item(wide(cmd::SeachWindowFocus), U"ウインドウへフォーカス(&S)", {}, Never),
        item(wide(cmd::SearchCloseAlready), U"既入力のウインドウを閉じる(&I)", {U"Ctrl+W"}, EditOnly),
        keyed(wide(cmd::SearchCloseAll), U"すべてのウインドウを閉じる(&A)", U"Shift+Ctrl+W", {U"Ctrl+Shift+W"},
              EditOnly),
        separator(),
        item(wide(cmd::SearchAdd), U"辞書登録(&L)..."),
    };
}

std::vector<MenuItem> buildViewMenu() {
    return {
        check(wide(cmd::ViewToolBar), U"ツール バー(&T)"),
        check(wide(cmd::ViewStatusBar), U"ステータス バー(&S)"),
        separator(),
        submenu(wide(cmd::ViewPaletteMenu), U"クリックパレット(&P)",
                {
                    radio(wide(cmd::ViewPaletteType), 0, U"カタカナ（縦置き）(&V)"),
                    radio(wide(cmd::ViewPaletteType), 1, U"カタカナ（横置き）(&H)"),
                    radio(wide(cmd::ViewPaletteType), 2, U"アルファベット(&A)"),
                    separator(),
                    check(wide(cmd::ViewPalette), U"表示する(&D)", {U"F4"}),
                    check(wide(cmd::ViewPaletteColor), U"使用数カラー(&C)", {}, Never),
                }),
        check(wide(cmd::ViewMoji), U"文字リスト(&M)", {U"F5"}, EditOnly),
        check(wide(cmd::ViewWord), U"ワードリスト(&W)", {U"F6"}, EditOnly),
        check(wide(cmd::ViewGrid), U"リストのグリッド線の表示(&G)", {}, Never),
        check(wide(cmd::ViewCheck), U"チェック表(&C)", {U"F8"}, GameNumCro),
        check(wide(cmd::ViewAnswer), U"解答欄(&A)", {U"F9"}, GameNumCro),
        item(wide(cmd::ViewUnvisible), U"すべて非表示(&H)", {}, Never),
        separator(EditNumCro),
        check(wide(cmd::View1Only), U"1回使用文字の強調表示(&1)", {U"Shift+F7"}, EditNumCro),
        check(wide(cmd::ViewTheme), U"テーマワードの強調表示(&H)", {U"Shift+F8"}, EditNumCro),
        separator(),
        check(wide(cmd::ViewSound), U"サウンドの再生(&U)", {U"Shift+F9"}),
        separator(),
        submenu(wide(cmd::ViewZoom), U"ズーム(&Z)",
                {
                    keyed(wide(cmd::ViewZoomIn), U"ズームイン(&I)", U"Ctrl+ ]", {U"Ctrl+]"}),
                    keyed(wide(cmd::ViewZoomOut), U"ズームアウト(&O)", U"Ctrl+ [", {U"Ctrl+["}),
                    keyed(wide(cmd::ViewZoomNormal), U"標準(&N)", U"Ctrl+ \\", {U"Ctrl+\\"}),
                    separator(),
                    item(wide(cmd::ViewZoomInput), U"ユーザー指定(&U)..."),
                }),
        separator(),
        item(wide(cmd::ViewDesign), U"フォントと色(&F)..."),
        item(wide(cmd::FileOption), U"オプション(&O)..."),
    };
}

std::vector<MenuItem> buildGameMenu() {
    // Shown Always, but the Game submenu's GameOnly bits limit both items to game mode.
    return {
        keyed(wide(cmd::GameBack), U"戻る(&B)", U"Alt+Left", {U"Alt+Left"}),
        keyed(wide(cmd::GameNext), U"進む(&F)", U"Alt+Right", {U"Alt+Right"}),
        separator(),
        item(wide(cmd::GameRestart), U"最初からやり直す(&R)..."),
        item(wide(cmd::GameGoal), U"正解の表示(&A)"),
    };
}

std::vector<MenuItem> buildCrossMenu() {
    std::vector<MenuItem> symmetry;
    const char32_t* captions[6] = {U"なし(&N)",     U"180°点対称(&R)", U"90°点対称(&D)",
                                   U"左右対称(&L)", U"上下対称(&T)",   U"上下左右対称(&F)"};
    // Elements 0 to 5 of one array. The captions are taken in order from the array above.
    for (int i = 0; i < 6; ++i) symmetry.push_back(radio(wide(cmd::EditSymmetryType), i, captions[i]));
    return {
        item(wide(cmd::CrossResize), U"サイズ変更(&R)...", {U"Ctrl+R"}),
        item(wide(cmd::CrossTurn), U"タテヨコ反転(&F)", {U"Ctrl+T"}),
        item(wide(cmd::CrossFill), U"自動で埋める(&A)...", {U"Ctrl+Shift+F"}, EditOnly),
        submenu(wide(cmd::CrossClear), U"消去(&C)",
                {
                    item(wide(cmd::CrossClearMoji), U"文字を消去(&M)..."),
                    item(wide(cmd::CrossClearAll), U"すべて消去(&A)..."),
                }),
        separator(),
        submenu(wide(cmd::EditSymmetry), U"シンメトリー(&S)", symmetry),
        separator(),
        item(wide(cmd::CrossKarute), U"情報(&I)...", {U"Ctrl+I"}),
    };
}

std::vector<MenuItem> buildClueMenu() {
    return {
        item(wide(cmd::ClueClue), U"カギエディタ(&C)...", {U"Ctrl+K"}, EditCrossword),
        item(wide(cmd::ClueDelete), U"カギの削除(&D)...", {}, EditCrossword),
        item(wide(cmd::CrossSelect), U"使用文字の選出(&U)...", {U"Ctrl+L"}, EditNumCro),
        item(wide(cmd::CrossAdd), U"使用文字リストに追加(&A)", {U"Ctrl+Ins"}, EditNumCro),
    };
}

std::vector<MenuItem> buildHelpMenu() {
    return {
        item(wide(cmd::HelpHelp), U"目次(&C)", {U"F1"}),
        item(wide(cmd::HelpHomepage), U"Kelvane Web サイト(&W)"),
        separator(),
        item(wide(cmd::HelpAbout), U"バージョン情報(&A)..."),
    };
}

std::vector<MenuItem> buildMenuBar() {
    return {
        submenu(wide(cmd::File), U"ファイル(&F)", buildFileMenu()),
        submenu(wide(cmd::Edit), U"編集(&E)", buildEditMenu()),
        submenu(wide(cmd::Search), U"辞書(&D)", buildSearchMenu()),
        submenu(wide(cmd::View), U"表示(&V)", buildViewMenu()),
        submenu(wide(cmd::Game), U"ゲーム(&G)", buildGameMenu(), GameOnly),
        submenu(wide(cmd::Cross), U"クロス(&C)", buildCrossMenu(), EditOnly),
        submenu(wide(cmd::Clue), U"キーワード(&K)", buildClueMenu(), EditOnly),
        submenu(wide(cmd::Help), U"ヘルプ(&H)", buildHelpMenu()),
    };
}

// The katakana submenu of the right-click menu: one submenu per row of the letter table.
MenuItem buildKatakanaMenu() {
    // An entry with tableRow -1 and a null caption marks a separator between groups of rows.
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
            // Each row has five consecutive letters, so row r, place i is element r*5+i. Row 7,
            // place 3, for example, is element 38.
            const char32_t c = LetterTable[static_cast<size_t>(row.tableRow * 5 + i)];
            // The letter items take their array name from KataMenuNames for the row, with index 0
            // to 4. The enclosing submenu gets a different name, built from RightKata and the row
            // letter.
            MenuItem letter = item(wide(KataMenuNames[static_cast<size_t>(row.tableRow)]), std::u32string(1, c));
            letter.index = i;
            // The ヤ and ワ rows have two empty places at their end.
            if (c == KeepCell) letter.show = Never;
            letters.push_back(letter);
        }
        // The submenu's name is RightKata followed by the row letter, such as RightKata + "K".
        children.push_back(submenu(wide(cmd::RightKata) + std::u32string(1, row.letter), row.caption, letters));
    }
    return submenu(wide(cmd::RightKata), U"カタカナ(&K)", children);
}

// The root of each pop-up serves as the enclosing show bits when the registry walks it. The root
// named Preview marks its items as preview-only.
std::vector<MenuItem> buildPopupMenus() {
    return {
        submenu(wide(cmd::Right), U"右クリック(&R)",
                {
                    item(wide(cmd::RightBlack), U"黒マス(&B)", {}, EditOnly),
                    item(wide(cmd::RightSpace), U"空白(&S)", {}, EditOnly),
                    item(wide(cmd::RightErase), U"文字消去(&E)", {}, GameOnly),
                    buildKatakanaMenu(),
                    separator(EditOnly),
                    item(wide(cmd::RightSearch), U"検索(&F)", {}, EditOnly),
                    item(wide(cmd::RightXSearch), U"交差検索(&X)", {}, EditOnly),
                    item(wide(cmd::RightKushi), U"くしざし検索(&Z)", {}, EditOnly),
                    item(wide(cmd::RightWeb), U"国語辞典を引く(&Y)", {}, EditOnly),
                    separator(EditOnly),
                    item(wide(cmd::RightCut), U"切り取り(&T)", {}, EditOnly),
                    item(wide(cmd::RightCopy), U"コピー(&C)", {}, EditOnly),
                    item(wide(cmd::RightPaste), U"貼り付け(&P)", {}, EditOnly),
                    separator(),
                    item(wide(cmd::RightUndo), U"元に戻す(&U)", {}, EditOnly),
                    item(wide(cmd::RightRedo), U"やり直し(&R)", {}, EditOnly),
                    item(wide(cmd::RightBack), U"戻る(&B)", {}, GameOnly),
                    item(wide(cmd::RightNext), U"進む(&F)", {}, GameOnly),
                }),
        submenu(wide(cmd::Drag), U"右ドラッグ(&D)",
                {
                    item(wide(cmd::DragDic), U"検索(&F)", {}, EditOnly),
                    item(wide(cmd::DragWeb), U"国語辞典を引く(&Y)", {}, EditOnly),
                    separator(EditOnly),
                    item(wide(cmd::DragCut), U"切り取り(&T)", {}, EditOnly),
                    item(wide(cmd::DragCopy), U"コピー(&C)", {}, EditOnly),
                    item(wide(cmd::DragDelete), U"削除(&D)", {}, EditOnly),
                    separator(Never),
                    item(wide(cmd::DragCancel), U"キャンセル", {}, Never),
                }),
        submenu(wide(cmd::Preview), U"プレビュー", {item(wide(cmd::PreviewClose), U"閉じる(&C)")}),
    };
}

// Searches depth-first and returns the first match. A negative index matches any element, and an
// item without an index also answers index 0. So findItem(FileRecent, 0) returns the title item,
// and findItem(FileNew, 0) returns FileNew.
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
    // The first drop-down entry has no command and index -1. The eight after it run FileRecent
    // with elements 1 to 8.
    ToolButton open = button(U"Open", U"開く", wide(cmd::FileOPen), Always, ButtonStyle::DropDown);
    open.dropDown.push_back({U"（なし）", {}, -1});
    for (int n = 1; n <= 8; ++n)
        open.dropDown.push_back({U"&" + std::u32string(1, U'0' + n), wide(cmd::FileRecent), n});

    // Its own command is SearchSearch, and its drop-down also offers the two other searches.
    ToolButton dic = button(U"Dic", U"検索", wide(cmd::SearchSearch), EditOnly, ButtonStyle::DropDown);
    dic.dropDown = {{U"検索(&F)", wide(cmd::SearchSearch), -1},
                    {U"交差検索(&X)", wide(cmd::SearchXSearch), -1},
                    {U"くしざし検索(&Z)", wide(cmd::SearchKushi), -1}};

    return {
        button(U"New", U"新規作成", wide(cmd::FileNew), Always),
        open,
        button(U"Save", U"上書き保存", wide(cmd::FileSave), EditOnly),
        toolSeparator(U"File2", Always),
        button(U"Print", U"印刷", wide(cmd::FilePrint), Always),
        button(U"Preview", U"印刷プレビュー", wide(cmd::FilePreview), Always),
        toolSeparator(U"Edit1", EditOnly),
        button(U"Undo", U"元に戻す", wide(cmd::EditUndo), EditOnly),
        button(U"Redo", U"やり直し", wide(cmd::EditRedo), EditOnly),
        toolSeparator(U"Edit3", EditOnly),
        dic,
        button(U"Yahoo", U"国語辞典を引く", wide(cmd::SearchWeb), EditOnly),
        // The clipboard buttons exist but are never shown.
        button(U"Cut", U"切り取り", wide(cmd::EditCut), Never),
        button(U"Copy", U"コピー", wide(cmd::EditCopy), Never),
        button(U"Paste", U"貼り付け", wide(cmd::EditPaste), Never),
        toolSeparator(U"Game1", GameOnly),
        button(U"Back", U"戻る", wide(cmd::GameBack), GameOnly),
        button(U"Next", U"進む", wide(cmd::GameNext), GameOnly),
        toolSeparator(U"Game2", GameOnly),
        button(U"Restart", U"最初からやり直す", wide(cmd::GameRestart), GameOnly),
        button(U"Goal", U"正解の表示", wide(cmd::GameGoal), GameOnly),
        toolSeparator(U"View1", Always),
        button(U"Palette", U"クリックパレット", wide(cmd::ViewPalette), Always, ButtonStyle::Check),
        button(U"Moji", U"文字リスト", wide(cmd::ViewMoji), EditOnly, ButtonStyle::Check),
        button(U"Word", U"ワードリスト", wide(cmd::ViewWord), EditOnly, ButtonStyle::Check),
        button(U"Check", U"チェック表", wide(cmd::ViewCheck), GameNumCro, ButtonStyle::Check),
        button(U"Answer", U"解答欄", wide(cmd::ViewAnswer), GameNumCro, ButtonStyle::Check),
        // Kept for its kind-dependent image; never shown.
        button(U"Select", U"カギの編集", {}, Never),
        toolSeparator(U"View2", Always),
        button(U"Zoom", {}, {}, Always, ButtonStyle::Placeholder),
    };
}

// SelectKatakana appears in no menu, so the registry creates its entry from this table, with
// EditNumCro show bits.
std::vector<ExtraShortcut> buildExtraShortcuts() {
    return {
        {{U"Ctrl+Shift+L"}, wide(cmd::SelectKatakana), -1, EditNumCro},
        {{U"Ctrl+J"}, wide(cmd::SeachWindowFocus), -1, EditOnly},
        // The bracket keys zoom with or without Shift.
        {{U"Ctrl+Shift+[", U"Ctrl+{", U"Ctrl+Shift+{"}, wide(cmd::ViewZoomOut), -1, AnyMode | AnyKind},
        {{U"Ctrl+Shift+\\", U"Ctrl+|", U"Ctrl+Shift+|"}, wide(cmd::ViewZoomNormal), -1, AnyMode | AnyKind},
        {{U"Ctrl+Shift+]", U"Ctrl+}", U"Ctrl+Shift+}"}, wide(cmd::ViewZoomIn), -1, AnyMode | AnyKind},
        {{U"F11"}, wide(cmd::ViewUnvisible), -1, Always},
    };
}

}  // namespace

const std::vector<MenuItem>& menuBar() {
    // A function-local static is built on the first call, with thread-safe initialization, and the
    // reference stays valid for the rest of the program.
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

// Linear search by key. Returns null for a key that is not in the tool bar.
const ToolButton* findToolButton(std::u32string_view key) {
    for (const ToolButton& b : toolBar())
        if (b.key == key) return &b;
    return nullptr;
}

// Every kind other than NumCro gets the clue image and tooltip.
std::u32string selectButtonImage(int kind) { return kind == NumCro ? U"Numbering" : U"Clue"; }
std::u32string selectButtonTooltip(int kind) { return kind == NumCro ? U"使用文字の選出" : U"カギの編集"; }

const std::vector<ExtraShortcut>& extraShortcuts() {
    static const std::vector<ExtraShortcut> keys = buildExtraShortcuts();
    return keys;
}

// ---- status bar ---------------------------------------------------------------------------

namespace {

// Converts through std::to_string, whose digits and minus sign are ASCII, so widening each byte is
// exact.
std::u32string number(int n) {
    std::string s = std::to_string(n);
    return std::u32string(s.begin(), s.end());
}

// The highlight panels only mean something while a number crossword is edited.
bool highlightPanelsActive(const StatusState& s) { return s.mode != DisplayMode::Game && s.kind == NumCro; }

}  // namespace

// An unknown key returns an empty PanelView. For Info, the ending text outranks the preview text,
// and the preview text outranks the help text.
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
        // Without a size text, the panel falls back to width and height, giving "15 x 15" for a
        // 15-by-15 grid.
        v.text = s.sizeText.empty() ? number(s.width) + U" x " + number(s.height) : s.sizeText;
        v.tooltip = s.statisticsText;
    } else if (key == U"1Only") {
        if (highlightPanelsActive(s)) {
            v.image = s.markUp1Used ? U"1Only" : U"1Only_Grey";
            v.tooltip = U"１回使用文字の強調表示を切替える";
        } else {
            // While inactive, the panel shows no image and only the tooltip "*".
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
    // The Size panel opens the information in edit mode and in preview. It does nothing only in
    // game mode.
    if (key == U"Size") return s.mode == DisplayMode::Game ? PanelClick::None : PanelClick::Information;
    if (key == U"1Only") return highlightPanelsActive(s) ? PanelClick::Toggle1Only : PanelClick::None;
    if (key == U"Theme") return highlightPanelsActive(s) ? PanelClick::ToggleTheme : PanelClick::None;
    if (key == U"Sound") return PanelClick::ToggleSound;
    return PanelClick::None;
}

// ---- enabling -----------------------------------------------------------------------------

namespace {

// Inclusive at both ends.
bool between(int n, int low, int high) { return n >= low && n <= high; }

// The text must have more than one character and contain neither '？' nor EmptyCell. An empty run
// or a one-letter run is refused.
bool lookUpText(const std::u32string& text) {
    return text.size() > 1 && text.find(U'？') == std::u32string::npos && text.find(EmptyCell) == std::u32string::npos;
}

// Needs a run of 2 to 8 cells with one crossing length per cell, no crossing longer than maxLen,
// and at least one crossing of 2 or more. With maxLen 10, crossings {1,4,1} pass, {1,1,1} fail
// because no crossing is long enough, and {1,12,1} fail because one is too long.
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

// Gives ("mnuFileRecent", 3) → "mnuFileRecent(3)". Index -1 gives the bare name, matching
// CommandRegistry's keys.
std::u32string arrayName(std::string_view name, int index) {
    std::u32string key = wide(name);
    if (index >= 0) {
        const std::string i = std::to_string(index);
        key += U"(" + std::u32string(i.begin(), i.end()) + U")";
    }
    return key;
}

// Each key is a command name, an array element or a tool-bar key such as "Save", and a later set
// overwrites an earlier one. Keys left out count as enabled in CommandRegistry::isEnabled.
std::map<std::u32string, bool> enabledCommands(const EnablingState& s) {
    std::map<std::u32string, bool> e;
    const auto set = [&e](std::initializer_list<std::u32string> names, bool on) {
        for (const std::u32string& name : names) e[name] = on;
    };

    set({wide(cmd::ViewZoomIn)}, s.zoom < 150);
    set({wide(cmd::ViewZoomOut)}, s.zoom > 50);
    set({wide(cmd::GameBack), wide(cmd::RightBack), U"Back"}, s.canGoBack);
    set({wide(cmd::GameNext), wide(cmd::RightNext), U"Next"}, s.canGoNext);
    set({wide(cmd::GameRestart), U"Restart"}, s.game.restartEnabled);
    set({wide(cmd::GameGoal), U"Goal"}, s.game.goalEnabled);
    set({wide(cmd::SeachWindowFocus), wide(cmd::SearchCloseAll)}, s.searchWindowOpen);
    set({wide(cmd::SearchCloseAlready)}, s.filledSearchWindow);
    e[arrayName(cmd::FileRecent, 0)] = false;  // the title of the recent files
    // The symmetry items exist for 0..5; "90°点対称" needs a square grid.
    for (int i = 0; i < 6; ++i) e[arrayName(cmd::EditSymmetryType, i)] = i != SymDual || s.width == s.height;

    // The katakana of the right-click menu: the ヤ and ワ rows have two empty places; a number
    // crossword refuses the letters it may not use; in game mode the game decides.
    RightMenuState game;
    // In game mode, the game's right-menu state decides the katakana items and RightErase.
    if (s.mode == DisplayMode::Game) applyGameRightMenu(game, s.game);
    for (std::size_t row = 0; row < KataMenuNames.size(); ++row) {
        for (int i = 0; i < 5; ++i) {
            const std::size_t at = row * 5 + static_cast<std::size_t>(i);
            const char32_t letter = LetterTable[at];
            // KeepCell marks an empty place in the table, so that item is always disabled.
            bool on = letter != KeepCell;
            if (s.mode == DisplayMode::Game)
                on = on && game.katakana.enabled && game.letters[at].enabled;
            else
                on = on && !(s.kind == NumCro && s.cantUseChar.find(letter) != std::u32string::npos);
            e[arrayName(KataMenuNames[row], i)] = on;
        }
    }
    // The early return leaves every edit rule below unset. Those names are then absent, count as
    // enabled, and are kept out of game mode only by their show bits.
    if (s.mode == DisplayMode::Game) {
        set({wide(cmd::RightErase)}, game.erase.enabled);
        return e;
    }

    const bool free = s.free();
    // "No selection" means neither a run selection nor a letter highlight.
    const bool single = free && !s.selectionActive && !s.hasSelection && !s.cursorBlack;
    set({wide(cmd::EditPaste), wide(cmd::RightPaste), U"Paste"}, single);
    set({wide(cmd::SearchXSearch), wide(cmd::RightXSearch)},
        single && between(s.runAcross, 2, s.maxLen) && between(s.runDown, 2, s.maxLen));
    set({wide(cmd::SearchKushi), wide(cmd::RightKushi)}, single && kushiPossible(s));
    set({wide(cmd::SearchWeb), wide(cmd::RightWeb), wide(cmd::DragWeb), U"Yahoo"},
        free && lookUpText(s.hasSelection ? s.selectionText : s.runInDirection));
    set({wide(cmd::EditCut), wide(cmd::EditCopy), wide(cmd::RightCut), wide(cmd::RightCopy), wide(cmd::DragCut),
         wide(cmd::DragCopy), U"Cut", U"Copy"},
        free && !s.letterHighlight && (s.hasSelection || !s.cursorBlack));
    set({wide(cmd::EditDelete), wide(cmd::DragDelete), wide(cmd::RightSpace)}, free && !s.letterHighlight);
    // A selection's length outranks the run's length. A 5-cell run with maxLen 10 passes the
    // search rule, while a 1-cell run does not.
    const int length = s.hasSelection ? s.selectionLength : static_cast<int>(s.runInDirection.size());
    set({wide(cmd::SearchSearch), wide(cmd::RightSearch), wide(cmd::DragDic), U"Dic"},
        free && !s.letterHighlight && between(length, 2, s.maxLen));
    set({wide(cmd::EditUndo), wide(cmd::RightUndo), U"Undo"}, s.canUndo);
    set({wide(cmd::EditRedo), wide(cmd::RightRedo), U"Redo"}, s.canRedo);
    set({wide(cmd::ClueDelete)}, s.clueCount > 0 || s.deletedClueCount > 0);
    set({U"Save"}, s.modified);
    set({wide(cmd::CrossAdd)}, s.crossAddEnabled);
    // The same map feeds both the menus and CommandRegistry::isEnabled.
    return e;
}

}  // namespace kelvane::commands
