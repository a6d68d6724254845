// Builds the default dictionary lexilo.dic from mecab-ipadic: the katakana readings of
// its common nouns (名詞,一般), small kana folded to large and ヲ to オ, words of 2 to 20
// letters of the cell alphabet only, without duplicates, sorted; CP932 with CR LF.
//
// usage: make_lexilo IPADIC_DIR OUTPUT

#include <dirent.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/Cp932.h"
#include "text/Fold.h"
#include "text/Utf8.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// EUC-JP to UTF-8 through the system's converter; undecodable bytes are skipped.
std::string eucToUtf8(const std::string& bytes) {
    // If the converter cannot be opened, the result is empty and no words come from that file.
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Twice the input plus slack: each EUC-JP sequence of one to three bytes becomes at most three
    // UTF-8 bytes, so the buffer normally has room; if it does not, E2BIG ends the conversion
    // early.
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) break;
            // Skipping one byte and retrying keeps the loop moving past invalid or truncated
            // sequences.
            ++in;  // skip a byte that is not EUC-JP
            --inLeft;
        }
    }
    iconv_close(cd);
    // Trims the unused tail of the buffer.
    out.resize(out.size() - outLeft);
    return out;
}

// Empty fields are kept: "a,,b" gives three fields, and a line with no comma gives one.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

bool isWordLetter(char32_t c) {
    const int i = kelvane::letterIndexOf(c);
    return i >= 0 && i <= 100 && c != kelvane::KeepCell;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make_lexilo IPADIC_DIR OUTPUT\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::string> csvs;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // Only names longer than ".csv" and ending in it are read; a folder that cannot be
            // opened leaves the list empty and ends with the error below.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) csvs.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    std::sort(csvs.begin(), csvs.end());
    if (csvs.empty()) {
        std::cerr << "make_lexilo: no dictionary files in " << dir << "\n";
        return 1;
    }
    std::set<std::u32string> words;
    for (const auto& csv : csvs) {
        std::istringstream lines(eucToUtf8(readFile(csv)));
        std::string line;
        while (std::getline(lines, line)) {
            // Strips the CR of CR LF lines, so no field carries a trailing CR.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto f = splitFields(line);
            // Fields are zero-based: the fifth and sixth must be 名詞 and 一般, and the twelfth is the
            // reading that is used.
            if (f.size() < 12 || f[4] != "名詞" || f[5] != "一般") continue;
            const std::u32string word = kelvane::FoldText(kelvane::fromUtf8(f[11]));
            // Length is checked after folding and in code points, so a 20-letter reading passes
            // and a 21-letter one does not.
            if (word.size() < 2 || word.size() > 20) continue;
            if (!std::all_of(word.begin(), word.end(), isWordLetter)) continue;
            // The set drops duplicates and keeps the words in code-point order, which is the order
            // they are written in.
            words.insert(word);
        }
    }
    std::u32string text;
    for (const auto& w : words) {
        text += w;
        text += U"\r\n";
    }
    const kelvane::Cp932Encoded encoded = kelvane::encodeCp932(text);
    // Writing to OUTPUT.tmp first and renaming it afterwards means a failed write never replaces
    // an existing OUTPUT.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << encoded.bytes;
        if (!out) {
            std::cerr << "make_lexilo: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "make_lexilo: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "lexilo.dic: " << words.size() << " words\n";
    return 0;
}
