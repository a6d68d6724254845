/*
 * Test fixture that builds a Session on a FakeHost, plus helpers that drive the session the way
 * the user would: key presses, input-bar commits and cursor moves. setRow writes cells straight
 * into the document without recording undo, so board setup never shows up in undo tests. row,
 * column and at read the board back as strings of cell characters.
 */
#pragma once
// A session on a recording fake host, with helpers to lay out and read rows.

#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "session/Session.h"

namespace kelvane::test {

class SessionTest : public ::testing::Test {
protected:
    // Declared before session because session is constructed with a reference to it, and members
    // are initialised in declaration order.
    FakeHost host;
    Session session{host};

    PuzzleDocument& doc() { return session.document(); }

    void newBoard(int width, int height, int symmetry = SymNone, int kind = Crossword) {
        session.newDocument(kind, width, height, symmetry);
    }
    // Writes a row's cells directly (no undo record), "＿" for empty and "■" for black.
    void setRow(int y, const std::u32string& text, int x0 = 0) {
        // Each character of text fills one cell, from x0 rightwards.
        for (std::size_t i = 0; i < text.size(); ++i)
            doc().SetCell(x0 + static_cast<int>(i), y, std::u32string(1, text[i]), false);
    }
    std::u32string row(int y) const {
        std::u32string out;
        for (int x = 0; x < session.document().Width; ++x) out += session.document().cell(x, y);
        return out;
    }
    std::u32string column(int x) const {
        std::u32string out;
        for (int y = 0; y < session.document().Height; ++y) out += session.document().cell(x, y);
        return out;
    }
    char32_t at(int x, int y) const { return session.document().cell(x, y); }
    void press(Key key, Modifiers m = {}) { session.keyPressed(KeyInput(key, m)); }
    void typeWord(const std::u32string& text) {
        // Fills the input bar and commits it, which sends the word through the same path as typed
        // entry and so records it in the undo history.
        session.setInputBarText(text);
        session.commitInputBar();
    }
    void moveTo(int x, int y) { session.setCursor(x, y); }
    std::pair<int, int> cursor() const { return {session.CursorX(), session.CursorY()}; }
    // The first Modifiers flag is the one shift() sets and the second the one ctrl() sets;
    // ctrlShift sets both.
    static Modifiers shift() { return {true, false, false}; }
    static Modifiers ctrl() { return {false, true, false}; }
    static Modifiers ctrlShift() { return {true, true, false}; }
};

}  // namespace kelvane::test
