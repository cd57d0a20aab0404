// Owned objects, index errors, and the delimited-text rules the vectors
// leave open.
#include "base/error.h"
#include "base/string_list.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zerol;

namespace {

// Counts live instances, so a test sees copies made and objects freed.
class Tag : public LineObject {
public:
    // Each constructor, the copy constructor included, raises the shared count and the destructor
    // lowers it, so Tag::live always equals the number of Tags alive.
    explicit Tag(int v) : value(v) { ++live; }
    Tag(const Tag& o) : LineObject(), value(o.value) { ++live; }
    ~Tag() override { --live; }
    // clone goes through the copy constructor, so every clone is counted in live like any other
    // Tag.
    std::unique_ptr<LineObject> clone() const override { return std::make_unique<Tag>(*this); }
    int value;
    static inline int live = 0;
};

// Returns the Tag value on line i, or -1 when the line has no object or holds a LineObject that is
// not a Tag.
int tagOf(const StringList& l, int i) {
    auto* t = dynamic_cast<Tag*>(l.object(i));
    return t ? t->value : -1;
}

} // namespace

// The inner block ends before the last check, so every list made here is destroyed by then and
// Tag::live must fall back to 0.
TEST(StringList, OwnedObjectsFollowTheirLinesAndCopyDeeply) {
    {
        StringList a;
        a.add("one", std::make_unique<Tag>(1));
        a.add("two");
        a.add("three", std::make_unique<Tag>(3));
        a.delimiter = ';';

        // a owns two Tags and the copy adds two more of its own, which gives the count of 4.
        StringList b = a;
        EXPECT_EQ(Tag::live, 4);
        EXPECT_NE(b.object(0), a.object(0)); // a copy, not a shared pointer
        EXPECT_EQ(b.delimiter, ';');
        // Changing the copy's Tag to 10 leaves a's at 1, which shows the two objects are separate.
        dynamic_cast<Tag*>(b.object(0))->value = 10;
        EXPECT_EQ(tagOf(a, 0), 1);

        // move(0, 2) takes "one" out and puts it back at index 2, and its Tag goes with it, as the
        // checks below show.
        a.move(0, 2);     // two three one
        a.exchange(0, 1); // three two one
        a.setLine(2, "uno");
        EXPECT_EQ(a.lines(), (std::vector<std::string>{"three", "two", "uno"}));
        EXPECT_EQ(tagOf(a, 0), 3);
        EXPECT_EQ(tagOf(a, 1), -1);
        EXPECT_EQ(tagOf(a, 2), 1);

        StringList c;
        c.assignLines(a); // lines only
        EXPECT_EQ(c.lines(), a.lines());
        EXPECT_EQ(c.object(0), nullptr);

        auto taken = a.takeObject(0);
        EXPECT_EQ(a.object(0), nullptr);
        EXPECT_EQ(Tag::live, 4);
        a.setObject(1, std::move(taken));
        a.remove(2); // frees the object of "uno"
        EXPECT_EQ(Tag::live, 3);
        // b held two Tags (10 and 3), and a now holds only one: two are freed and one is copied,
        // so 3 becomes 2.
        b = a; // replaces b's objects by copies of a's
        EXPECT_EQ(Tag::live, 2);
        // Replacing the text frees a's last Tag, which leaves only b's copy (2 becomes 1).
        a.setText("x\ny"); // new lines own nothing
        EXPECT_EQ(Tag::live, 1);
    }
    // b has gone out of scope as well, so no Tag is left.
    EXPECT_EQ(Tag::live, 0);
}

// The list has three lines, so only 0 to 2 are valid indexes here; insert alone also takes 3.
TEST(StringList, BadIndexesThrowAndChangeNothing) {
    StringList l{"a", "b"};
    l.add("c", std::make_unique<Tag>(7));
    for (auto op : std::initializer_list<std::function<void()>>{
             [&] { (void)l[3]; }, [&] { l.remove(-1); }, [&] { l.move(2, 3); },
             [&] { l.exchange(0, 5); }, [&] { l.insert(4, "x"); }, [&] { l.setLine(3, "x"); },
             [&] { (void)l.object(-1); }, [&] { (void)l.name(3); }}) {
        EXPECT_THROW(op(), Error);
    }
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tagOf(l, 2), 7);
    try {
        // 3 is one past the last index, and the message names the index it was given.
        l.move(0, 3);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "List index (3) out of bounds");
    }
    // insert(3) works while insert(4) threw above: a new line may go one past the last index.
    l.insert(3, "d"); // inserting at the end is allowed
    EXPECT_EQ(l.count(), 4);
}

TEST(StringList, TextAndLookups) {
    StringList l;
    // Trace: "a" ends at LF, the lone CR that follows ends an empty line, "b" ends at the final
    // CR, and no empty line follows it.
    l.setText("a\n\rb\r"); // LF then CR are two breaks; one final break is dropped
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"a", "", "b"}));
    l.trailingLineBreak = true;
    // text() ends every line with CR LF, including the last one when trailingLineBreak is set.
    EXPECT_EQ(l.text(), "a\r\n\r\nb\r\n");
    EXPECT_EQ(StringList().text(), "");

    const StringList m{"Title=x", "\xC3\x89t\xC3\xA9", "=empty name"};
    // indexOf matches a whole line; ASCII letters compare without case, so "TITLE=X" finds
    // "Title=x".
    EXPECT_EQ(m.indexOf("TITLE=X"), 0);
    EXPECT_EQ(m.indexOf("\xC3\xA9t\xC3\xA9"), -1); // only ASCII letters fold
    // The third line has an empty name before '=', so value("") returns the rest of that line.
    EXPECT_EQ(m.value(""), "empty name");
}

TEST(StringList, DelimitedTextEdges) {
    struct Case {
        const char* text;
        bool strict;
        std::vector<std::string> items;
    };
    // Without strictDelimiter, blanks around items are dropped, and a lone blank gives no items at
    // all; with it, blanks stay. A delimiter at the end adds an empty last item, a quote inside an
    // unquoted item is kept as it is, and a line break also ends an item.
    const Case cases[] = {
        {"a;", false, {"a", ""}},
        {";", true, {"", ""}},
        {"a ; ", false, {"a", ""}},
        {" ", false, {}},
        {" ", true, {" "}},
        {"\"a\" ;b", true, {"a", " ", "b"}},
        {"\"a\" b", false, {"a", "b"}},
        {"x\"a\";b", false, {"x\"a\"", "b"}},
        {"a\r\nb", false, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StringList l;
        l.delimiter = ';';
        l.strictDelimiter = c.strict;
        // l starts empty, so only the items read from c.text are left.
        l.setDelimitedText(c.text);
        EXPECT_EQ(l.lines(), c.items);
    }

    // What delimitedText writes reads back as the same items.
    const std::vector<std::vector<std::string>> lists = {{""},
                                                         {"", ""},
                                                         {"a b", "c;d", "say \"hi\"", ""},
                                                         {"\t", "x\r\ny", " lead", "trail "},
                                                         {"\"", "\"\"", ";"}};
    // Each list holds blanks, quotes, the delimiter, tabs or line breaks, and both writers must
    // quote or escape them so that reading gives the same items in either mode.
    for (bool strict : {false, true}) {
        for (const auto& items : lists) {
            StringList l;
            l.delimiter = ';';
            l.strictDelimiter = strict;
            for (const auto& i : items)
                l.add(i);
            StringList back;
            back.delimiter = ';';
            back.strictDelimiter = strict;
            back.setDelimitedText(l.delimitedText());
            EXPECT_EQ(back.lines(), items) << l.delimitedText();
            // back is reused, so this check also shows that setCommaText replaces the items read
            // just before.
            back.setCommaText(l.commaText());
            EXPECT_EQ(back.lines(), items) << l.commaText();
        }
    }
}
