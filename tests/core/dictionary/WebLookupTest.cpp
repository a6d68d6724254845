/*
 * Checks how a word becomes a web dictionary address and how LookUpWord opens it through a
 * FakeHost that records messages, answers, opened addresses and started programs.
 * EncodeWordForAddress percent-encodes each character as upper-case hex of its UTF-8 bytes, and
 * BuildLookupAddress joins the engine prefix, that encoding and a suffix chosen from
 * SearchOptionSettings.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "dictionary/WebLookup.h"

using namespace kelvane;
using namespace kelvane::test;

TEST(WebLookup, EncodesWholeCharactersInUpperCaseUtf8) {
    EXPECT_EQ(EncodeWordForAddress(U""), "");
    // prepareLookupWord narrows ａｂ to AB first, so even plain letters come out as %41%42.
    EXPECT_EQ(EncodeWordForAddress(prepareLookupWord(U"ａｂ")), "%41%42");
    EXPECT_EQ(EncodeWordForAddress(U"ア"), "%E3%82%A2");
    EXPECT_EQ(EncodeWordForAddress(U"𠮷"), "%F0%A0%AE%B7");  // outside the basic plane
    // & and = are escaped too, so a word cannot add fields to the query.
    EXPECT_EQ(EncodeWordForAddress(U"a&b=c"), "%41%26%42%3D%43");
    EXPECT_EQ(prepareLookupWord(U"　ＡＢＣ "), U"ABC");
}

// With AutoEngineLast the suffix follows the script: all kana gives dtype=0, all Latin dtype=1,
// and a mixed word such as AアB gets no suffix.
TEST(WebLookup, AutomaticDictionaryChoice) {
    SearchOptionSettings options;
    options.SearchEngineFirst = U"https://dict.example/search?ei=UTF-8&p=";
    options.SearchEngineLast = AutoEngineLast;
    const std::string base = "https://dict.example/search?ei=UTF-8&p=";
    EXPECT_EQ(BuildLookupAddress(U"アイ", options), base + "%E3%82%A2%E3%82%A4&stype=1&dtype=0");
    EXPECT_EQ(BuildLookupAddress(U"AB", options), base + "%41%42&stype=1&dtype=1");
    EXPECT_EQ(BuildLookupAddress(U"AアB", options), base + "%41%E3%82%A2%42");
    // A dictionary choice adds dname only for its own script: JJDictionary changes the kana
    // address, not the Latin one.
    options.JJDictionary = 2;
    EXPECT_EQ(BuildLookupAddress(U"ア", options), base + "%E3%82%A2&stype=1&dtype=0&dname=0ss");
    EXPECT_EQ(BuildLookupAddress(U"A", options), base + "%41&stype=1&dtype=1");
    options.EJDictionary = 1;
    EXPECT_EQ(BuildLookupAddress(U"A", options), base + "%41&stype=1&dtype=1&dname=1na");
    options.SearchEngineLast = U"&stype=exact";
    EXPECT_EQ(BuildLookupAddress(U"A", options), base + "%41&stype=exact");
}

// The notice is shown on each call until it is accepted; Cancel returns false, leaves
// ConnectInternet false and opens nothing.
TEST(WebLookup, NoticeOnceThenTheBrowser) {
    FakeHost host;
    SearchOptionSettings options;
    host.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(LookUpWord(U"アイス", options, host));
    EXPECT_FALSE(options.ConnectInternet);
    EXPECT_EQ(host.messages.back().title, LookUpTitle);
    EXPECT_TRUE(host.openedUrls.empty());

    EXPECT_TRUE(LookUpWord(U"アイス", options, host));
    EXPECT_TRUE(options.ConnectInternet);
    ASSERT_EQ(host.openedUrls.size(), 1u);
    EXPECT_EQ(host.openedUrls[0],
              "https://dic.search.yahoo.co.jp/search?ei=UTF-8&p=%E3%82%A2%E3%82%A4%E3%82%B9"
              "&stype=exact&fr=dic");
    EXPECT_EQ(LookUpWord(U"アイス", options, host), true);
    EXPECT_EQ(host.messages.size(), 2u);  // not asked again

    // A chosen browser gets the address as its one argument; a missing one falls back.
    options.SelectBrowser = true;
    options.Browser = U"/bin/true";
    LookUpWord(U"ア", options, host);
    ASSERT_EQ(host.startedPrograms.size(), 1u);
    EXPECT_EQ(host.startedPrograms[0].first, "/bin/true");
    EXPECT_EQ(host.startedPrograms[0].second.size(), 1u);
    // A browser path that does not exist starts nothing, and the host opens the address instead,
    // making it the third opened address.
    options.Browser = U"/nonexistent/browser";
    LookUpWord(U"ア", options, host);
    EXPECT_EQ(host.startedPrograms.size(), 1u);
    EXPECT_EQ(host.openedUrls.size(), 3u);
}

// A word needs at least two letters and no ？ or ＿ in it.
TEST(WebLookup, WordMustBeComplete) {
    EXPECT_TRUE(canLookUp(U"アイ"));
    EXPECT_FALSE(canLookUp(U"ア"));
    EXPECT_FALSE(canLookUp(U"ア？イ"));
    EXPECT_FALSE(canLookUp(U"ア＿"));
}
