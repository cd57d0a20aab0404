/*
 * Checks the UTF-8 string helpers: cuts by bytes or by characters, character counts, trimming of
 * blanks and control characters, ASCII-only case folding, replacement of every match and validity
 * checks.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

using namespace zerol;

TEST(Utf8, CutsAndCounts) {
    const std::string korean = "\xEA\xB8\xB0\xED\x83\x80"; // two Hangul syllables
    EXPECT_EQ(cutBytes("abcdefghijklmnopqrstuvwxyz", 20), "abcdefghijklmnopqrst");
    EXPECT_EQ(cutBytes(korean, 4), korean.substr(0, 4)); // may split a character
    // The limit counts characters, not bytes, so 3 keeps both syllables and the letter a.
    EXPECT_EQ(cutChars(korean + "abc", 3), korean + "a");
    EXPECT_EQ(charCount(korean + "abc"), 5u);
    EXPECT_EQ(cutChars("short", 35), "short");
}

TEST(Utf8, TrimAndCase) {
    EXPECT_EQ(trimControl(" \t\r\nab c\x01 "), "ab c");
    EXPECT_EQ(trimControl("   "), "");
    EXPECT_EQ(upperAscii("abc\xC3\xA9z"), "ABC\xC3\xA9Z"); // only ASCII letters
    EXPECT_TRUE(equalsIgnoreCase("Title", "TITLE"));
    EXPECT_FALSE(equalsIgnoreCase("Title", "Titles"));
    EXPECT_EQ(replaceAll("a#@b#@", "#@", "$7_"), "a$7_b$7_");
}

TEST(Utf8, Validity) {
    EXPECT_TRUE(isValidUtf8("plain \xEA\xB8\xB0"));
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));
    EXPECT_FALSE(isValidUtf8("\xEA\xB8"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
}
