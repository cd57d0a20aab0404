#pragma once
// Small text helpers over UTF-8 byte strings.

#include <string>
#include <string_view>

namespace zerol {

// The first n bytes of s; a multi-byte character at the cut may be split.
std::string cutBytes(std::string_view s, std::size_t n);

// The first n characters of s (a character is a UTF-8 sequence; a stray
// continuation or invalid byte counts as one character).
std::string cutChars(std::string_view s, std::size_t n);

// Number of characters of s, counted as cutChars counts them.
std::size_t charCount(std::string_view s);

// s without the characters of code 0 to 32 at both ends (the platform's Trim).
std::string trimControl(std::string_view s);
std::string trimLeftControl(std::string_view s);
std::string trimRightControl(std::string_view s);

// ASCII letters upper-cased / lower-cased; every other byte unchanged.
std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);

// Case-insensitive comparison of ASCII letters (other bytes compared as is).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
int compareIgnoreCase(std::string_view a, std::string_view b);

// Every occurrence of from replaced by to (from must not be empty).
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// True when s is well-formed UTF-8.
bool isValidUtf8(std::string_view s);

} // namespace zerol
