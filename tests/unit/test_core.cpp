// Character routines, symbols, mnemonic lookup, forward references, expressions,
// S-records and the listing line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "funcs12.h"
#include "harness.h"

namespace {

// Reads back everything written to f so far, by flushing and then reading from the start.
// Afterwards the position is at the start of the file, so a later write would overwrite what is
// there; SRecords therefore opens a new Objfil before each further set of records.
std::string slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// Core adds nothing to Run_fixture; each test gets a fresh run state, an object file and a listing
// that can be read back.
class Core : public Run_fixture {};

// Each row gives a character and what delim, alpha, alphan and mapdn must return for it. The rows
// show that a comma is no delimiter, that '$' and digits are alphanumeric but not letters, that
// '_' and '.' count as letters, and that a byte above 127 belongs to no class and is left
// unchanged by mapdn.
TEST(Chars, Classes) {
    const struct {
        char c;
        int delim, alpha, alphan;
        char lower;
    } rows[] = {
        {'\0', 0, 0, 0, '\0'},
        {' ', 1, 0, 0, ' '},
        {'\t', 1, 0, 0, '\t'},
        {'\n', 1, 0, 0, '\n'},
        {';', 1, 0, 0, ';'},
        {':', 1, 0, 0, ':'},
        {',', 0, 0, 0, ','},
        {'$', 0, 0, 1, '$'},
        {'7', 0, 0, 1, '7'},
        {'_', 0, 1, 1, '_'},
        {'.', 0, 1, 1, '.'},
        {'Q', 0, 1, 1, 'q'},
        {'q', 0, 1, 1, 'q'},
        {'[', 0, 0, 0, '['},
        {static_cast<char>(0xE9), 0, 0, 0, static_cast<char>(0xE9)},
    };
    for (const auto& r : rows) {
        // The trace names the character by its code, because several rows hold characters that
        // cannot be printed.
        SCOPED_TRACE(static_cast<int>(r.c));
        EXPECT_EQ(delim(r.c), r.delim);
        EXPECT_EQ(alpha(r.c), r.alpha);
        EXPECT_EQ(alphan(r.c), r.alphan);
        EXPECT_EQ(mapdn(r.c), r.lower);
    }
    EXPECT_EQ(any('\0', "abc"), 0);  // the end of a text is in no set
}

// skip_white passes spaces, tabs and colons, but stops at a semicolon, a newline or the end of the
// text, returning a pointer to that character.
TEST(Chars, SkipWhiteStopsAtNewlineAndSemicolon) {
    char a[] = " \t::x";
    EXPECT_EQ(*skip_white(a), 'x');
    char b[] = "  ;x";
    EXPECT_EQ(*skip_white(b), ';');
    char c[] = " \nx";
    EXPECT_EQ(*skip_white(c), '\n');
    char d[] = "   ";
    EXPECT_EQ(*skip_white(d), '\0');
}

// head matches the word only as a whole and with case kept. "nolist" and "NOL" fail for "nol",
// while a following space, comma, '*' or the end counts as the word's end. An empty word matches
// an empty text or one that starts with a comma, but not "x".
TEST(Chars, Head) {
    struct {
        const char* text;
        const char* word;
        int want;
    } rows[] = {
        {"nol", "nol", 1},    {"nol ; comment", "nol", 1},
        {"nolist", "nol", 0}, {"NOL", "nol", 0},
        {"l,c", "l", 1},      {"c*", "c", 1},
        {"", "", 1},          {",x", "", 1},
        {"x", "", 0},         {"no", "nol", 0},
    };
    for (const auto& r : rows) EXPECT_EQ(head(r.text, r.word), r.want) << r.text << "/" << r.word;
}

// The halves come from the low 16 bits whatever the sign. For example, -1 gives 255 and 255, and
// 0x8000 read as int16_t (-32768) gives 0x80 and 0x00.
TEST(Chars, ByteHalves) {
    const struct {
        int value, hi, lo;
    } rows[] = {{-1, 255, 255}, {0x1234, 0x12, 0x34}, {static_cast<int16_t>(0x8000), 0x80, 0x00}};
    for (const auto& r : rows) {
        EXPECT_EQ(hibyte(r.value), r.hi) << r.value;
        EXPECT_EQ(lobyte(r.value), r.lo) << r.value;
    }
}

TEST_F(Core, SymbolsAreCaseSensitiveAndDefinedOnce) {
    // install returns 1 for a new name and 0 for a refused one. "Loop" and "loop" are two separate
    // symbols here.
    EXPECT_EQ(install("Loop", 1), 1);
    EXPECT_EQ(install("loop", 2), 1);
    ASSERT_NE(lookup("Loop"), nullptr);
    // A successful lookup leaves the symbol's value in Last_sym, and a failed one leaves 0 there.
    EXPECT_EQ(Last_sym, 1);
    EXPECT_EQ(lookup("loop")->def, 2);
    // A second definition is refused and the first value is kept.
    EXPECT_EQ(install("loop", 3), 0);
    EXPECT_EQ(lookup("loop")->def, 2);
    EXPECT_EQ(install("9lives", 0), 0);
    EXPECT_EQ(install("a+b", 7), 0);  // no term could read it
    EXPECT_EQ(lookup("nothing"), nullptr);
    EXPECT_EQ(Last_sym, 0);
    // There are three errors: the duplicate "loop", "9lives" and "a+b". A failed lookup in pass 1
    // adds no error.
    EXPECT_EQ(Err_count, 3);
    std::string lst = listing();
    EXPECT_NE(lst.find("## Error -- Label loop is defined more than once in program.\n"),
              std::string::npos);
    EXPECT_NE(lst.find("## Error -- Symbol name 9lives contains an illegal character.\n"),
              std::string::npos);
}

// In pass 2, defining a symbol again with the same value is accepted without a report. A different
// value is a phasing error that keeps the old value, and looking up an unknown name now counts as
// an error.
TEST_F(Core, PassTwoChecksPhaseAndReportsUndefined) {
    install("here", 0x100);
    Pass = 2;
    EXPECT_EQ(install("here", 0x100), 1);
    EXPECT_EQ(Err_count, 0);
    EXPECT_EQ(install("here", 0x101), 0);
    EXPECT_EQ(lookup("here")->def, 0x100);
    EXPECT_EQ(lookup("gone"), nullptr);
    EXPECT_EQ(Err_count, 2);
    std::string lst = listing();
    EXPECT_NE(lst.find("## Error -- Phasing error.\n"), std::string::npos);
    EXPECT_NE(lst.find("## Error -- Symbol gone is undefined.\n"), std::string::npos);
}

// Pass 2 takes each symbol term's record from pass 1's log only when the names agree: a
// pass 2 that reads other terms (a conditional decided by a later symbol) still finds them.
TEST_F(Core, PassTwoTermGuessesAreTakenOnlyWhenNamesAgree) {
    // Pass 1 logs a record for each symbol term read: "a", then "later" (still undefined, so no
    // guess), then "b".
    install("a", 1);
    install("b", 2);
    install("c", 3);
    ASSERT_NE(lookup_term("a"), nullptr);
    EXPECT_EQ(lookup_term("later"), nullptr);  // undefined in pass 1: no guess
    ASSERT_NE(lookup_term("b"), nullptr);
    install("later", 4);
    Pass = 2;
    struct Row {
        const char* name;
        int value;
    } rows[] = {{"c", 3}, {"later", 4}, {"b", 2}, {"a", 1}, {"b", 2}};
    for (const Row& r : rows) {
        nlist* np = lookup_term(r.name);
        ASSERT_NE(np, nullptr) << r.name;
        EXPECT_EQ(np->name(), r.name);
        EXPECT_EQ(Last_sym, r.value) << r.name;
    }
    EXPECT_EQ(lookup_term("gone"), nullptr);
    EXPECT_EQ(Last_sym, 0);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Symbol gone is undefined."));
}

// With --ignore-case every way into the table folds case; the record keeps the name as
// first written, and a message names the symbol as the caller wrote it.
TEST_F(Core, IgnoreCaseFoldsEveryWayIntoTheTable) {
    // With Ignore_case set, "LOOP" collides with "Loop", and the message spells the name as this
    // call wrote it.
    Ignore_case = true;
    EXPECT_EQ(install("Loop", 1), 1);
    EXPECT_EQ(install("LOOP", 2), 0);
    EXPECT_TRUE(reported_error("Label LOOP is defined more than once in program."));
    struct Row {
        const char* name;
        bool found;
    } rows[] = {{"loop", true},   {"LOOP", true}, {"lOoP", true}, {"Loop", true},
                {"Loop1", false}, {"loo", false}, {"L0op", false}};
    for (const Row& r : rows) {
        nlist* np = lookup(r.name);
        EXPECT_EQ(np != nullptr, r.found) << r.name;
        if (np != nullptr) {
            EXPECT_EQ(np->name(), "Loop") << r.name;
        }
    }
    // Bytes above 127 and non-letters are compared as they are.
    EXPECT_EQ(install("_\xc4x", 3), 1);
    EXPECT_EQ(lookup("_\xe4X"), nullptr);
    EXPECT_NE(lookup("_\xc4X"), nullptr);
}

TEST_F(Core, IgnoreCaseTermGuessesAndDefinitionsAcrossPasses) {
    Ignore_case = true;
    install("Alpha", 1);
    install("beta", 2);
    ASSERT_NE(lookup_term("ALPHA"), nullptr);
    EXPECT_EQ(lookup_term("Later"), nullptr);  // undefined in pass 1
    ASSERT_NE(lookup_term("BETA"), nullptr);
    install("LATER", 4);
    Pass = 2;
    // In pass 2 the definition met again in another case, with the same value, is accepted. The
    // single error counted below therefore comes from "Gone" alone.
    EXPECT_EQ(install("alpha", 1), 1);  // the definition met again, in another case
    EXPECT_EQ(install("Beta", 2), 1);
    struct Row {
        const char* name;
        int value;
    } rows[] = {{"alpha", 1}, {"later", 4}, {"Beta", 2}, {"ALPHA", 1}, {"bEtA", 2}};
    for (const Row& r : rows) {
        ASSERT_NE(lookup_term(r.name), nullptr) << r.name;
        EXPECT_EQ(Last_sym, r.value) << r.name;
    }
    EXPECT_EQ(lookup_term("Gone"), nullptr);
    EXPECT_EQ(Err_count, 1);
    EXPECT_TRUE(reported_error("Symbol Gone is undefined."));
}

TEST_F(Core, IgnoreCaseKeepsFindingNamesAsTheIndexGrows) {
    Ignore_case = true;
    // Five thousand names, so lookups are checked while the table holds many entries. Every
    // seventh name is then looked up in upper case and must give back its own value.
    for (int i = 0; i < 5000; i++) ASSERT_EQ(install(strf("Name%d", i), i), 1);
    for (int i = 0; i < 5000; i += 7) {
        ASSERT_NE(lookup(strf("NAME%d", i)), nullptr) << i;
        EXPECT_EQ(Last_sym, i);
    }
}

// The hash of a name made of bytes above 127 must still fall in [0, HASHSIZE), and the name must
// install and be found like any other.
TEST_F(Core, HighBytesInNamesStillHashIntoTheTable) {
    std::string name = "_\xff\xfe\xfd";
    int h = hash(name.c_str());
    EXPECT_GE(h, 0);
    EXPECT_LT(h, HASHSIZE);
    EXPECT_EQ(install(name, 5), 1);
    ASSERT_NE(lookup(name), nullptr);
    EXPECT_EQ(Last_sym, 5);
}

// The duplicate-definition message must quote all 300 characters of the name.
TEST_F(Core, LongNamesAreKeptWhole) {
    std::string name(300, 'q');
    install(name, 9);
    install(name, 9);
    EXPECT_NE(listing().find("Label " + name + " is defined"), std::string::npos);
}

TEST(MneLook, EveryRowIsFound) {
    // This is a plain TEST without Run_fixture, so the directive count is set here by hand.
    // mne_look must return the address of the very row that was searched for, not just an equal
    // one.
    Total_Pseudo = static_cast<int16_t>(pseudo.size());
    for (const oper& row : table) EXPECT_EQ(mne_look(row.mnemonic), &row) << row.mnemonic;
    for (const oper& row : pseudo) EXPECT_EQ(mne_look(row.mnemonic), &row) << row.mnemonic;
    // The misses include "LDAA", so mnemonic lookup keeps case even though symbols can fold it.
    for (const char* miss : {"aaa", "zzz", "ldac", "ld", "", "LDAA", "orgg", "pulwords"})
        EXPECT_EQ(mne_look(miss), nullptr) << miss;
    // Names are compared as words: a name one byte longer, shorter or different from a row
    // is found only when it is a row itself.
    std::set<std::string> names;
    for (const oper& row : table) names.insert(row.mnemonic);
    for (const oper& row : pseudo) names.insert(row.mnemonic);
    for (const std::string& name : names) {
        // The near names are built by repeating the last byte, dropping it, or adding 0xFF. For
        // example, "lda" gives "ldaa", "ld" and "lda\xff". A near name that is itself a row, such
        // as "ldaa", is skipped by the names.count test below.
        std::vector<std::string> near = {name + name.back(), name.substr(0, name.size() - 1),
                                         name + "\xff"};
        for (std::size_t i = 0; i < name.size(); i++) {
            near.push_back(name);
            // XOR with 0x20 swaps the case of a letter. For a digit it gives another byte, so '1'
            // (0x31) becomes 0x11.
            near.back()[i] ^= 0x20;  // case, or another letter
        }
        for (const std::string& other : near) {
            if (names.count(other) == 0) {
                EXPECT_EQ(mne_look(other), nullptr) << other;
            }
        }
    }
    const oper* lda = mne_look("lda");
    ASSERT_NE(lda, nullptr);
    EXPECT_EQ(lda->clss, byte_ops);
    EXPECT_EQ(lda->opcode, 0x86);
    EXPECT_EQ(mne_look("org")->clss, directive);
    // With Total_Pseudo at 0 the directive rows are not searched, so "org" is no longer found.
    Total_Pseudo = 0;  // directives are not searched before set-up
    EXPECT_EQ(mne_look("org"), nullptr);
}

TEST_F(Core, ForwardReferencesReplayInOrderAcrossBlocks) {
    Cfn = 1;
    for (int line = 1; line <= 6; line++) {
        Line_num = line * 10;
        fwdmark();
    }
    Pass = 2;
    fwdreinit();
    EXPECT_EQ(Line_num, 0);
    for (int line = 1; line <= 6; line++) {
        EXPECT_EQ(Ffn, 1);
        EXPECT_EQ(F_ref, line * 10);
        fwdnext();
    }
    EXPECT_EQ(Ffn, 0);  // the end entry matches no statement
    EXPECT_EQ(F_ref, 0);
    fwdnext();
    EXPECT_EQ(Ffn, 0);
}

// Entries name the symbol term that was undefined; the other terms of the line leave them.
TEST_F(Core, ForwardReferenceIsTakenByTheTermThatWasUndefined) {
    install("flag", 0x40);
    Cfn = 1;
    Line_num = 5;
    // "flag" is symbol term 0 and is defined, "#1" has no symbol term, and "later" is term 1 and
    // undefined, so exactly one entry is logged, for term 1.
    for (const char* text : {"flag", "#1", "later"}) {  // symbol terms 0 and 1
        Operand = text;
        Optr = Operand.data();
        eval();
    }
    ASSERT_EQ(Fwd_log.size(), 1u);
    EXPECT_EQ(Fwd_log[0].f_term, 1);
    install("later", 0x1004);
    Pass = 2;
    fwdreinit();
    // fwdreinit has cleared Line_num, so the file and line are set again to match the logged
    // entry.
    Cfn = 1;
    Line_num = 5;
    const struct {
        const char* text;
        bool forced;
    } rows[] = {{"flag", false}, {"#1", false}, {"later", true}};
    for (const auto& r : rows) {
        Operand = r.text;
        Optr = Operand.data();
        eval();
        EXPECT_EQ(Force_word != 0, r.forced) << r.text;
    }
    EXPECT_EQ(Ffn, 0);  // the log has moved on to its end entry
}

TEST_F(Core, EntriesNoTermTookArePassedOverAfterTheirLine) {
    Cfn = 1;
    const struct {
        int line;
        int term;
    } marks[] = {{3, 0}, {3, 2}, {4, 1}, {7, 0}};
    for (const auto& m : marks) {
        Line_num = m.line;
        Term_num = m.term;
        fwdmark();
    }
    Pass = 2;
    fwdreinit();
    Cfn = 1;
    Line_num = 2;
    fwdskip();  // an earlier line leaves the log alone
    EXPECT_EQ(F_ref, 3);
    Line_num = 3;
    fwdskip();
    EXPECT_EQ(F_ref, 4);
    EXPECT_EQ(F_term, 1);
    Line_num = 4;
    fwdskip();
    EXPECT_EQ(F_ref, 7);
    Line_num = 7;
    fwdskip();
    EXPECT_EQ(Ffn, 0);
    EXPECT_EQ(F_ref, 0);
    Cfn = 0;
    Line_num = 0;
    fwdskip();  // the end entry stays loaded
    EXPECT_EQ(Ffn, 0);
}

// Each row gives the operand text and the Result, Force_byte and Force_word it must produce. rest
// is the text left at Optr, and errors is how many errors that row adds.
struct EvalRow {
    const char* text;
    int value;
    int force_byte;
    int force_word;
    const char* rest;  // where the cursor stops
    int errors;
};

class Eval : public Core {};

TEST_F(Eval, Table) {
    Old_pc = 0x1234;
    const EvalRow rows[] = {
        {"2+3*4", 20, 0, 0, "", 0},
        {"2*(3+4)", 14, 0, 0, "", 0},
        {"10-4-3", 3, 0, 0, "", 0},
        {"7/2", 3, 0, 0, "", 0},
        {"-7/2", -3, 0, 0, "", 0},
        {"-7%2", -1, 0, 0, "", 0},
        {"$1F", 31, 0, 0, "", 0},
        {"$1f", 31, 0, 0, "", 0},
        {"%101", 5, 0, 0, "", 0},
        {"@17", 15, 0, 0, "", 0},
        {"017", 17, 0, 0, "", 0},
        {"65535", 65535, 0, 0, "", 0},
        {"65536", 65536, 0, 0, "", 0},
        {"0x1F", 31, 0, 0, "", 0},
        {"0X1f", 31, 0, 0, "", 0},
        {"0x", 0, 0, 0, "x", 0},  // no hex digit: a zero and a letter, as before
        {"0xG", 0, 0, 0, "xG", 0},
        {"'A'", 65, 0, 0, "", 0},  // the closing quote belongs to the constant
        {"'A", 65, 0, 0, "", 0},
        {"'a'+1", 0x62, 0, 0, "", 0},
        {"'A',x", 65, 0, 0, ",x", 0},
        {"'A' ", 65, 0, 0, " ", 0},
        {"''", 39, 0, 0, "", 0},   // the quote character
        {"'''", 39, 0, 0, "", 0},  // the quote character with its closing quote
        {"''''", 39, 0, 0, "'", 0},
        {"-'A'", -65, 0, 0, "", 0},
        {"#'A'+'B'", 0x83, 0, 0, "", 0},
        {"'\xc8", -56, 0, 0, "", 0},
        {"'\xc8'", -56, 0, 0, "", 0},
        {"'", 0, 0, 0, "", 0},
        {"*", 0x1234, 0, 0, "", 0},
        {"*/256", 0x12, 0, 0, "", 0},
        {"**2", 0x2468, 0, 0, "", 0},
        {"-(5)", 5, 0, 0, "", 0},
        {"0-(5)", -5, 0, 0, "", 0},
        {"2(3)", 3, 0, 0, "", 0},
        {"1+2(3)", 6, 0, 0, "", 0},
        {"(2(3))", 2, 0, 0, "", 0},
        {"(1)(2)", 1, 0, 0, "", 1},
        {"", 0, 0, 0, "", 0},
        {",x", 0, 0, 0, ",x", 0},
        {"1+", 1, 0, 0, "", 0},
        {"<$1234", 0x1234, 1, 0, "", 0},
        {">5", 5, 0, 1, "", 0},
        {"#<5", 0, 0, 0, "<5", 0},
        {"#5", 5, 0, 0, "", 0},
        {"##5", 5, 0, 0, "", 0},
        {"-#5", -5, 0, 0, "", 0},
        {"#-5", -5, 0, 0, "", 0},
        {"((((((((((7))))))))))", 7, 0, 0, "", 0},
        {"1 + 2", 1, 0, 0, " + 2", 0},
        {"5)", 5, 0, 0, "", 1},
        {"(5", 5, 0, 0, "", 1},
        {"$F0&$3C|1^3", 0x32, 0, 0, "", 0},
        {"-32768/-1", 32768, 0, 0, "", 0},
        {"-32768%-1", 0, 0, 0, "", 0},
        {"-2147483648/-1", INT32_MIN, 0, 0, "", 0},  // wraps
        {"-2147483648%-1", 0, 0, 0, "", 0},
        {"5/0", 0, 0, 0, "", 0},  // no report in pass 1
        {"$", 0, 0, 0, "", 0},
        {"$12345", 0x12345, 0, 0, "", 0},
    };
    // Err_count keeps growing from row to row, so each row is checked by the difference it adds.
    for (const EvalRow& r : rows) {
        int errors = Err_count;
        evaluate(r.text);
        EXPECT_EQ(Result, r.value) << r.text;
        EXPECT_EQ(Force_byte != 0, r.force_byte != 0) << r.text;
        EXPECT_EQ(Force_word != 0, r.force_word != 0) << r.text;
        EXPECT_STREQ(Optr, r.rest) << r.text;
        EXPECT_EQ(Err_count - errors, r.errors) << r.text;
    }
}

// An eleventh level of parentheses is reported. The last two calls, 40 levels deep and 40
// unmatched closers, check only that the reading stays within bounds, which the sanitizer build
// would catch.
TEST_F(Eval, NestingBeyondTenLevelsStaysInBounds) {
    evaluate("(((((((((((7)))))))))))");
    EXPECT_GE(Err_count, 1);
    EXPECT_NE(listing().find("Parentheses nesting exceeded limit of 10."), std::string::npos);
    evaluate(std::string(40, '(') + "1" + std::string(40, ')'));
    evaluate(std::string(40, ')'));
}

// A term that is not there is an error in pass 2, named by what stands before it; pass 1
// reads it as 0 without a word, so that both passes keep their sizes.
TEST_F(Eval, MissingValuesAreReportedInPassTwo) {
    const struct {
        const char* text;
        const char* message;  // nullptr: none
    } rows[] = {
        {"#", "Missing value after #."},
        {"# 5", "Missing value after #."},
        {"#- 1", "Missing value after -."},
        {"1+ 2", "Missing value after +."},
        {"label+", "Missing value after +."},
        {"2*", "Missing value after *."},
        {"-(5)", "Missing value after -."},
        {"(1+)", "Missing value after +."},
        {"'", "Missing value after '."},
        {"$", "Missing digits after $."},
        {"%2", "Missing digits after %."},
        {"@8", "Missing digits after @."},
        {"$GG", "Missing digits after $."},
        {"", "Missing value."},
        {" 5", "Missing value."},
        {"#-(5)", nullptr},
        {"0-(5)", nullptr},
        {"#-5", nullptr},
        {"'A", nullptr},
        {"''", nullptr},
        {"*", nullptr},
    };
    // "label" is installed in pass 1, so in pass 2 "label+" is reported only for the missing term
    // after '+', not as an undefined symbol.
    Pass = 1;
    install("label", 1);
    Pass = 1;
    for (const auto& r : rows) {
        int errors = Err_count;
        evaluate(r.text);
        // In pass 1 the same texts add no error at all, so both passes size the statements alike.
        EXPECT_EQ(Err_count, errors) << r.text << " (pass 1)";
    }
    Pass = 2;
    for (const auto& r : rows) {
        int errors = Err_count;
        evaluate(r.text);
        EXPECT_EQ(Err_count - errors, r.message ? 1 : 0) << r.text;
        if (r.message) {
            EXPECT_NE(listing().find(std::string("## Error -- ") + r.message + "\n"),
                      std::string::npos)
                << r.text;
        }
    }
}

// Both the quotient and the remainder by zero give 0, and each one is reported in pass 2.
TEST_F(Eval, DivisionByZeroIsReportedInPassTwo) {
    Pass = 2;
    evaluate("5/0");
    EXPECT_EQ(Result, 0);
    evaluate("5%0");
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(Err_count, 2);
    EXPECT_NE(listing().find("## Error -- Division by zero.\n"), std::string::npos);
}

// A constant wider than 32 bits is named as written, once per line; the arithmetic wraps
// without a word, and pass 1 says nothing.
TEST_F(Eval, ConstantsWiderThanThirtyTwoBitsWarnInPassTwo) {
    // Each row names the constants that must be reported, in order. The value shows the low 32
    // bits in use; for example, "$123456789" keeps 0x23456789. "-4294967297" names the constant
    // without its minus and gives -1, the negated low bits. Leading zeros, as in
    // "$00000000FFFFFFFF", do not count towards the width.
    const std::string tail = " does not fit in 32 bits; its low 32 bits are used.";
    const struct {
        const char* text;
        int value;
        std::vector<std::string> constants;  // the constants named, in order
    } rows[] = {
        {"4294967296", 0, {"4294967296"}},
        {"$123456789", 0x23456789, {"$123456789"}},
        {"0x100000001", 1, {"0x100000001"}},
        {"%100000000000000000000000000000001", 1, {"%100000000000000000000000000000001"}},
        {"@40000000000", 0, {"@40000000000"}},
        {"4294967295", -1, {}},
        {"$FFFFFFFF", -1, {}},
        {"$00000000FFFFFFFF", -1, {}},
        {"@37777777777", -1, {}},
        {"70000", 70000, {}},
        {"$12345", 0x12345, {}},
        {"$FFFFFFFF+1", 0, {}},
        {"65536*65536", 0, {}},
        {"-4294967297", -1, {"4294967297"}},
        {"4294967296+$100000000", 0, {"4294967296", "$100000000"}},
        {"'A'", 65, {}},
    };
    for (const auto& r : rows) {
        for (int pass : {1, 2}) {
            // Each evaluation starts a new statement, because the report is given once per line
            // and would otherwise be held back after the first row.
            check_begin();  // a new statement
            Pass = static_cast<int16_t>(pass);
            const auto warnings = Warn_count;
            const std::string before = listing();
            evaluate(r.text);
            EXPECT_EQ(Result, r.value) << r.text;
            const std::size_t expected = pass == 2 ? r.constants.size() : 0;
            EXPECT_EQ(static_cast<std::size_t>(Warn_count - warnings), expected) << r.text;
            const std::string added = listing().substr(before.size());
            std::size_t at = 0;
            for (const std::string& c : r.constants) {
                if (pass == 1) break;
                // The search starts from the previous hit, so the constants must appear in the
                // listed order.
                at = added.find("## Warning -- Constant " + c + tail + "\n", at);
                EXPECT_NE(at, std::string::npos) << r.text << ": " << c;
            }
        }
    }
    EXPECT_EQ(Err_count, 0);
}

// In pass 1 the undefined "later" reads as 0, so "later+1" gives 1 and is forced to a word, while
// "<" asks for a byte and so clears the word forcing.
TEST_F(Eval, ForwardReferenceForcesWordInBothPasses) {
    Cfn = 1;
    Line_num = 3;
    evaluate("later+1");
    EXPECT_EQ(Result, 1);
    EXPECT_NE(Force_word, 0);
    evaluate("<later");
    EXPECT_EQ(Force_word, 0);
    install("later", 0x10);
    Pass = 2;
    fwdreinit();
    Cfn = 1;
    Line_num = 3;
    evaluate("later+1");  // takes the first entry of line 3
    EXPECT_EQ(Result, 0x11);
    EXPECT_NE(Force_word, 0);
    evaluate("<later");  // the second entry, but "<" wins
    EXPECT_EQ(Force_word, 0);
    evaluate("later");  // the log has moved on to its end
    EXPECT_EQ(Force_word, 0);
}

TEST_F(Core, SRecords) {
    Pass = 2;
    // The S0 record for "abc" has a count of 06: two address bytes, three data bytes and the
    // checksum. The sum 06+00+00+61+62+63 = 0x12C has 0x2C as its low byte, and its complement
    // gives the checksum D3.
    S0_buffer = "abc";
    s0_record();
    EXPECT_EQ(slurp(Objfil), "S0060000616263D3\n");

    std::fclose(Objfil);
    Objfil = std::tmpfile();
    S0_buffer = std::string(26, 'z');
    s0_record();
    // The first 63 characters are one record carrying all 26 bytes (2+2+4+52+2 characters and a
    // newline). What follows is an S0 record with no data, whose checksum is FC, the complement of
    // 03.
    EXPECT_EQ(slurp(Objfil).substr(63), "S0030000FC\n");

    std::fclose(Objfil);
    Objfil = std::tmpfile();
    Pc = 0x1000;
    // With nothing emitted, f_record writes no record. Later calls flush the bytes gathered since
    // the last one, at the Pc set before them.
    f_record();
    emit(0x86);
    emit(0x05);
    f_record();
    Pc = static_cast<int16_t>(0xC000);
    f_record();
    for (int i = 0; i < 16; i++) emit(i);
    Pc = static_cast<int16_t>(0xFFFE);
    f_record();
    // Only the low byte, FF, is written. One byte at $FFFE ends within $FFFF, and the record's
    // checksum is the complement of 04+FF+FE+FF = 0x300, which is FF.
    emit(0x1FF);
    f_record();
    EXPECT_EQ(slurp(Objfil),
              "S105100086055F\n"
              "S113C000000102030405060708090A0B0C0D0E0FB4\n"
              "S104FFFEFFFF\n");
}

TEST_F(Core, ListingLine) {
    Pass = 2;
    // "%%" puts a single '%' into the line. The expected text shows Loc_Lab "002" placed after the
    // backquote in the comment.
    std::snprintf(Line, sizeof Line, "loop ldaa #%%101 ; `x\n");
    Loc_Lab = "002";
    Old_pc = 0x0800;
    emit(0x86);
    emit(0x05);
    print_line();
    // The test clears the count of bytes for the line itself before building the next one.
    P_total = 0;
    Cflag = 1;
    Cycles = 3;
    Ctotal = 1234;
    std::snprintf(Line, sizeof Line, ";``a `b\n");
    // An Old_pc of -1 prints as ffff. Eight bytes fill six columns and go on to a second line.
    // With Cflag set, the cycles and the total are shown in brackets.
    Old_pc = -1;
    for (int i = 0; i < 8; i++) emit(0xF0 + i);
    print_line();
    P_total = 0;
    Cycles = 0;
    // P_force prints the line even though it has no bytes.
    P_force = 1;
    std::snprintf(Line, sizeof Line, "x\n");
    print_line();
    // Past six digits the total shows its last six; a line of an expansion has its mark
    // in the column before the source.
    P_force = 0;
    Cycles = 4;
    Ctotal = 1234567;
    Line_expanded = true;
    std::snprintf(Line, sizeof Line, " nop\n");
    for (int i = 0; i < 6; i++) emit(0x2C);
    print_line();
    Line_expanded = false;
    EXPECT_EQ(listing(),
              "0800 86 05              loop ldaa #%101 ; `002x\n"
              "ffff f0 f1 f2 f3 f4 f5  [ 3][  1234] ;`002a `b\n"
              "     f6 f7\n"
              "ffff                                 x\n"
              "ffff 2c 2c 2c 2c 2c 2c +[ 4][234567]  nop\n");
}

// Seventy bytes are emitted but only 64 are counted. At six per line that makes ten full lines and
// one of four bytes, 3c to 3f, which gives eleven newlines.
TEST_F(Core, ListingShowsAtMostSixtyFourBytes) {
    Pass = 2;
    std::snprintf(Line, sizeof Line, "big\n");
    for (int i = 0; i < 70; i++) emit(i);
    EXPECT_EQ(P_total, 64);
    print_line();
    std::string lst = listing();
    EXPECT_EQ(std::count(lst.begin(), lst.end(), '\n'), 11);
    EXPECT_NE(lst.find("\n     3c 3d 3e 3f\n"), std::string::npos);
}

}  // namespace
