/*
 * Tests wildcard search from typed pattern to result. NormaliseWildcardPattern folds typed text to
 * full-width letters, PrepareWildcardSearch turns it into a WildcardPlan or a WildcardRefusal, and
 * RunWildcardSearch scans a WordDatabase filled by buildWords, returning words, a found count and
 * overflow and stop flags. The parameterised tests run under both SearchEngine values, so the
 * indexed and reference scans must give the same words in the same order.
 */
#include <gtest/gtest.h>

#include "DictionaryTestSupport.h"
#include "dictionary/WildcardSearch.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Fails the test if the pattern is refused, printing it as UTF-8, and keeps only the word list of
// the outcome.
std::vector<std::u32string> find(const WordDatabase& db, std::u32string_view typed,
                                 SearchEngine engine = SearchEngine::Indexed) {
    const WildcardPlan plan = PrepareWildcardSearch(NormaliseWildcardPattern(typed));
    EXPECT_EQ(plan.refusal, WildcardRefusal::None) << toUtf8(std::u32string(typed));
    return RunWildcardSearch(db, plan, engine).words;
}

class WildcardFixture : public ::testing::TestWithParam<SearchEngine> {
protected:
    WordDatabase db;
    void SetUp() override {
        // The nine-letter アイウエオカキクン is one past MaxLen 8, so these eleven words hold ten
        // searchable ones.
        buildWords(db, {U"トマト", U"ミミミ", U"ママ", U"アイス", U"アン", U"アイロン", U"アカイン", U"イン",
                        U"アイウエオカキクン", U"ヲカシ", U"カヲ"});
    }
};

}  // namespace

// Equal digits must be equal letters, and different digits different letters: １２１ matches トマト but
// not ミミミ, whose first and second letters would both be ミ.
TEST_P(WildcardFixture, DigitsStandForEqualAndDifferentLetters) {
    EXPECT_EQ(find(db, U"１２１", GetParam()), (std::vector<std::u32string>{U"トマト"}));
    EXPECT_EQ(find(db, U"１１", GetParam()), (std::vector<std::u32string>{U"ママ"}));
    // No three-letter word starts with ア and repeats its last two letters.
    EXPECT_EQ(find(db, U"ア１１", GetParam()), (std::vector<std::u32string>{}));
}

TEST_P(WildcardFixture, StarCoversEveryLengthUpToMaxLen) {
    // The nine-letter line is beyond MaxLen 8 and never found.
    EXPECT_EQ(find(db, U"ア＊ン", GetParam()), (std::vector<std::u32string>{U"アイロン", U"アカイン", U"アン"}));
    EXPECT_EQ(find(db, U"＊", GetParam()).size(), 10u);
}

TEST_P(WildcardFixture, HalfWidthTypingAndWo) {
    // ? and * typed narrow; ｦ and ヲ stay ヲ where a cell letter would fold to オ.
    EXPECT_EQ(find(db, U"a*", GetParam()), (std::vector<std::u32string>{}));
    EXPECT_EQ(find(db, U"ｱ?ｽ", GetParam()), (std::vector<std::u32string>{U"アイス"}));
    EXPECT_EQ(find(db, U"ｦ*", GetParam()), (std::vector<std::u32string>{U"ヲカシ"}));
    EXPECT_EQ(find(db, U"？ヲ", GetParam()), (std::vector<std::u32string>{U"カヲ"}));
    // Half-width voiced kana are one letter, as in a dictionary: ｶﾞﾑ is ガム, not カ？ム.
    EXPECT_EQ(NormaliseWildcardPattern(U"\uFF76\uFF9E\uFF91"), U"ガム");
    // ? and * widen to ？ and ＊, while ﾎﾟ joins into the single letter ポ.
    EXPECT_EQ(NormaliseWildcardPattern(U"ｱ?ﾎﾟ*"), U"ア？ポ＊");
}

// A typed half-width voiced kana is joined before folding, as the dictionaries' are.
TEST(Wildcard, HalfWidthVoicedKanaAreJoined) {
    EXPECT_EQ(NormaliseWildcardPattern(U"ｶﾞﾑ"), U"ガム");
    EXPECT_EQ(NormaliseWildcardPattern(U"ﾊﾟ?ｧ*"), U"パ？ア＊");
    WordDatabase db;
    buildWords(db, {U"ガム", U"ｶﾞﾑ", U"パーティー", U"abc"});
    // ガム and ｶﾞﾑ both fold to ガム when stored, so one pattern finds the word twice.
    EXPECT_EQ(find(db, U"ｶﾞﾑ"), (std::vector<std::u32string>{U"ガム", U"ガム"}));
    // The small ィ folds to イ on both sides, which is why the found word differs from the one
    // typed.
    EXPECT_EQ(find(db, U"ﾊﾟｰﾃｨｰ"), (std::vector<std::u32string>{U"パーテイー"}));
    EXPECT_EQ(find(db, U"abc"), (std::vector<std::u32string>{U"ＡＢＣ"}));
}

// A bracket expression counts as one letter, so ［アイ］？？ is three letters long; ［！ア］ excludes ア,
// dropping アン and leaving イン.
TEST_P(WildcardFixture, BracketExpressionIsOneLetterOfTheLength) {
    EXPECT_EQ(find(db, U"［アイ］？？", GetParam()), (std::vector<std::u32string>{U"アイス"}));
    EXPECT_EQ(find(db, U"［！ア］ン", GetParam()), (std::vector<std::u32string>{U"イン"}));
    // A digit after a bracket expression refers to the letter place, not the character place.
    EXPECT_EQ(find(db, U"［トミ］？１", GetParam()), (std::vector<std::u32string>{U"トマト", U"ミミミ"}));
}

// Each TEST_P above runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, WildcardFixture, ::testing::Values(SearchEngine::Indexed, SearchEngine::Reference));

TEST(Wildcard, Refusals) {
    struct Case {
        const char32_t* typed;
        WildcardRefusal refusal;
    };
    std::u32string seventeen(18, U'１');  // 17 repeats of one digit
    std::u32string sixteen(17, U'１');
    const Case cases[] = {
        {U"ア［イ", WildcardRefusal::Malformed},          {U"１＊", WildcardRefusal::StarWithDigits},
        {seventeen.c_str(), WildcardRefusal::TooComplex}, {sixteen.c_str(), WildcardRefusal::None},
        {U"１２３４５６７８９０", WildcardRefusal::None},
    };
    // Only the plan's refusal is checked, after the same normalising that find applies.
    for (const auto& c : cases)
        EXPECT_EQ(PrepareWildcardSearch(NormaliseWildcardPattern(c.typed)).refusal, c.refusal)
            << toUtf8(std::u32string(c.typed));
    EXPECT_EQ(wildcardRefusalMessage(WildcardRefusal::StarWithDigits), U"＊ と数字の併用はできません。");
    EXPECT_EQ(wildcardRefusalMessage(WildcardRefusal::TooComplex), U"文字列が複雑です。");
    EXPECT_EQ(wildcardRefusalMessage(WildcardRefusal::Malformed), U"パターンマッチングが不正です。");
    // The pattern is already full-width, so it is passed without normalising; the digits become ？
    // places and their constraints go to the unequal list.
    const WildcardPlan plan = PrepareWildcardSearch(U"１２３");
    EXPECT_EQ(plan.pattern, U"？？？");
    EXPECT_EQ(plan.unequal.size(), 3u);
}

TEST(Wildcard, OverflowAfter32000Words) {
    std::vector<std::u32string> words;
    const std::u32string letters =
        U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ";
    // The 44 letters give 44³ = 85,184 three-letter words, trimmed to exactly 32,000 so the first
    // round sits at the cap.
    for (char32_t a : letters)
        for (char32_t b : letters)
            for (char32_t c : letters) words.push_back(std::u32string{a, b, c});
    ASSERT_GT(words.size(), 32000u);
    WordDatabase db;
    words.resize(32000);
    buildWords(db, words);
    for (SearchEngine engine : {SearchEngine::Indexed, SearchEngine::Reference})
        for (WildcardResult result : {WildcardResult::Words, WildcardResult::CountOnly}) {
            // At exactly 32,000 matches there is no overflow in either result mode; CountOnly
            // still counts and sizes the copy text but keeps no words.
            WildcardOutcome out = RunWildcardSearch(db, PrepareWildcardSearch(U"？？？"), engine, {}, result);
            EXPECT_FALSE(out.overflow);
            EXPECT_EQ(out.found, 32000);
            EXPECT_EQ(wildcardInfoText(out), U"32,000 件のワードが見つかりました。");
            EXPECT_EQ(out.copyAllLength, 32000u * 5);
            EXPECT_EQ(out.words.size(), result == WildcardResult::Words ? 32000u : 0u);
        }
    // One word past the cap: each of these patterns matches every three-letter word, so each
    // overflows, and found stops at 32,000.
    words.push_back(U"ンンン");
    buildWords(db, words);
    for (SearchEngine engine : {SearchEngine::Indexed, SearchEngine::Reference}) {
        for (const char32_t* pattern : {U"？？？", U"＊", U"？？＊"}) {
            const WildcardOutcome counted =
                RunWildcardSearch(db, PrepareWildcardSearch(pattern), engine, {}, WildcardResult::CountOnly);
            EXPECT_TRUE(counted.overflow) << toUtf8(pattern);
            EXPECT_EQ(counted.found, 32000) << toUtf8(pattern);
            EXPECT_EQ(counted.copyAllLength, 32000u * 5) << toUtf8(pattern);
        }
        // In word mode an overflow drops the whole list and plays SearchOver once.
        WildcardOutcome out = RunWildcardSearch(db, PrepareWildcardSearch(U"？？？"), engine);
        EXPECT_TRUE(out.overflow);
        EXPECT_TRUE(out.words.empty());
        EXPECT_EQ(wildcardInfoText(out), U"オーバーフローしました。");
        std::vector<std::u32string> sounds;
        playWildcardSound(out, [&](std::u32string_view s) {
            sounds.emplace_back(s);
            return true;
        });
        EXPECT_EQ(sounds, (std::vector<std::u32string>{U"SearchOver"}));
    }
}

TEST(Wildcard, StopAndProgress) {
    // 3000 equal words make a scan long enough for many progress points and yields.
    std::vector<std::u32string> words(3000, U"アイ");
    WordDatabase db;
    buildWords(db, words);
    for (SearchEngine engine : {SearchEngine::Indexed, SearchEngine::Reference}) {
        std::vector<int64_t> values;
        int yields = 0;
        WildcardCallbacks callbacks;
        callbacks.progress = [&](int64_t value, int64_t max) {
            // The maximum is one less than the 3000 words to scan.
            EXPECT_EQ(max, 2999);
            values.push_back(value);
        };
        callbacks.yield = [&] { return ++yields == 3; };  // the user presses 停止 during the third yield
        WildcardOutcome out = RunWildcardSearch(db, PrepareWildcardSearch(U"ア？"), engine, callbacks);
        // A stop keeps no words and plays no sound; found holds what was reached before the third
        // yield.
        EXPECT_TRUE(out.stopped);
        EXPECT_TRUE(out.words.empty());
        EXPECT_EQ(wildcardInfoText(out), U"検索を停止しました。");
        EXPECT_LT(out.found, 1000);
        std::vector<std::u32string> sounds;
        playWildcardSound(out, [&](std::u32string_view s) {
            sounds.emplace_back(s);
            return true;
        });
        EXPECT_TRUE(sounds.empty());

        values.clear();
        callbacks.yield = [] { return false; };
        out = RunWildcardSearch(db, PrepareWildcardSearch(U"ア？"), engine, callbacks);
        EXPECT_EQ(out.found, 3000);
        // Start, every 256th find, and the reset at the end.
        ASSERT_EQ(values.size(), 1u + 3000 / 256 + 1);
        // Progress reports the zero-based place of each 256th find, so the first is 255, and 3000
        // / 256 gives 11 reports between the start and the reset.
        EXPECT_EQ(values[1], 255);
        EXPECT_EQ(values.back(), 0);
    }
}

TEST(Wildcard, InfoTextCaptionAndHistory) {
    WordDatabase db;
    buildWords(db, {U"アイ", U"ア", U"アイウエオカキクケ"});
    // Only アイ counts: ア is below two letters and the nine-letter line is past MaxLen.
    EXPECT_EQ(wildcardCaption(db), U"ワイルドカード検索 - 登録語数 1 語");
    WildcardOutcome none;
    EXPECT_EQ(wildcardInfoText(none), U"該当するワードは見つかりませんでした。");
    // Lengths outside 2…MaxLen scan nothing.
    EXPECT_EQ(RunWildcardSearch(db, PrepareWildcardSearch(U"ア")).found, 0);

    // History is split at ;. Pushing an entry already present moves it to the front instead of
    // adding it twice.
    std::vector<std::u32string> history = splitHistory(U"ア＊;１２１;イ？");
    pushHistory(history, U"イ？");
    EXPECT_EQ(joinHistory(history), U"イ？;ア＊;１２１");
    pushHistory(history, U"ウ");
    EXPECT_EQ(history.front(), U"ウ");
    // An empty history string gives no entries, not one empty entry.
    EXPECT_TRUE(splitHistory(U"").empty());
}
