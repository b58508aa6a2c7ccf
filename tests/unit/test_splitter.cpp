// The statement splitter: fields, backticks, part-number words.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "funcs12.h"

namespace {

// Copies the text into Line through snprintf, which truncates it to the buffer's size, and empties
// the three fields so that a row cannot pass on values left by the previous row.
void set_line(const std::string& text) {
    std::snprintf(Line, sizeof Line, "%s", text.c_str());
    Label.clear();
    Op.clear();
    Operand.clear();
}

TEST(Splitter, Fields) {
    struct {
        const char* line;
        int assembled;
        const char* label;
        const char* op;
        const char* operand;
    } rows[] = {
        {"loop:  ldaa #1 ; x\n", 1, "loop", "ldaa", "#1 ; x"},
        {"  LDAA  #$10\n", 1, "", "ldaa", "#$10"},
        {"start\n", 1, "start", "", ""},
        {"start", 1, "start", "", ""},  // a line without its newline
        {"\tMixed\tCase  Operand Keeps Case\n", 1, "", "mixed", "Case  Operand Keeps Case"},
        {"a::b c\n", 1, "a", "b", "c"},
        {"; comment\n", 1, "", "", "; comment"},
        {"* comment\n", 0, "", "", ""},
        {"\n", 0, "", "", ""},
        {"&  nop\n", 0, "", "", ""},
        {"#define X\n", 0, "", "", ""},
        // An indented identifier directly followed by a colon is a label ...
        {"    loop: dbne a,loop\n", 1, "loop", "dbne", "a,loop"},
        {"  Entry:\n", 1, "Entry", "", ""},
        {"\tx:nop\n", 1, "x", "nop", ""},
        {"  .x_1$:: ldaa #1\n", 1, ".x_1$", "ldaa", "#1"},
        {"  loop`: bra loop`\n", 1, "loop000", "bra", "loop000"},
        {"  done: ; comment\n", 1, "done", "", "; comment"},
        // ... unless it names a mnemonic or a directive, or is no identifier, or a blank
        // stands before the colon: these keep the meaning they always had.
        {"    nop:\n", 1, "", "nop", ""},
        {"\tLDAA: #1\n", 1, "", "ldaa", "#1"},
        {"  org: $1000\n", 1, "", "org", "$1000"},
        {"  9lives: nop\n", 1, "", "9lives", "nop"},
        {"  a+b: nop\n", 1, "", "a+b", "nop"},
        {"  loop : nop\n", 1, "", "loop", "nop"},
        {"  loop;: nop\n", 1, "", "loop", ";: nop"},
        {":x: nop\n", 1, "", "x", "nop"},
    };
    for (const auto& r : rows) {
        reset_state();
        // The pseudo table is rebuilt for each row because the label rule checks whether a name is
        // a mnemonic or a directive, as in "org: $1000", which stays an op.
        Total_Pseudo = static_cast<int16_t>(pseudo_init());
        // Each backtick becomes this text, so "loop`" splits as "loop000".
        Loc_Lab = "000";
        set_line(r.line);
        EXPECT_EQ(parse_line(), r.assembled) << r.line;
        // A row that is not assembled has no fields to compare.
        if (!r.assembled) continue;
        EXPECT_EQ(Label, r.label) << r.line;
        EXPECT_EQ(Op, r.op) << r.line;
        EXPECT_EQ(Operand, r.operand) << r.line;
    }
}

TEST(Splitter, BackticksTakeTheLocalLabelText) {
    reset_state();
    Loc_Lab = "003";
    // Backticks are replaced everywhere on the line, the comment included, so "``" gives "003003".
    set_line("loop` dbne a,loop` ; ``\n");
    ASSERT_EQ(parse_line(), 1);
    EXPECT_EQ(Label, "loop003");
    EXPECT_EQ(Op, "dbne");
    EXPECT_EQ(Operand, "a,loop003 ; 003003");
}

TEST(Splitter, LongFieldsAreKeptWhole) {
    reset_state();
    Loc_Lab = "1000";
    std::string label(100, 'L');
    set_line(label + std::string(40, '`') + " nop\n");
    ASSERT_EQ(parse_line(), 1);
    // Each of the 40 backticks becomes the four characters of "1000", so the label grows from 100
    // to 260 characters.
    EXPECT_EQ(Label.size(), 100u + 40 * 4);
}

TEST(Splitter, PartNumberWords) {
    reset_state();
    Part_Number = "68hc12a4";
    struct {
        const char* text;
        const char* word;
        char stop;
    } rows[] = {
        {"HAS_#p rest", "HAS_68hc12a4", ' '},
        {"A#xB;", "AB", ';'},
        {"#p\n", "68hc12a4", '\n'},
        {"x#", "x", '\0'},  // a lone "#" at the end is dropped
        {"", "", '\0'},
    };
    for (const auto& r : rows) {
        std::string text = r.text, word;
        // The returned pointer rests on the first stop character and does not consume it, or it
        // rests on the terminator. "#p" becomes the part number, while "#x" is dropped.
        char* end = word_to_string(word, text.data(), " \t;\n");
        EXPECT_EQ(word, r.word) << r.text;
        EXPECT_EQ(*end, r.stop) << r.text;
    }
}

TEST(Splitter, WordStartSkipsTheKeyword) {
    char line[] = "#ifdef::  FOO\n";
    // The keyword, the colons and the blanks are all skipped. For a lone "#" the result is the
    // terminator, which is an empty string.
    EXPECT_STREQ(get_start_of_next_word(line), "FOO\n");
    char bare[] = "#";
    EXPECT_STREQ(get_start_of_next_word(bare), "");
}

}  // namespace
