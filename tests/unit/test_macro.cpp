// The macro stage: splitting a call's arguments, substituting a body line, and whole runs
// whose two passes must agree.
#include <string>
#include <vector>

#include "harness.h"

namespace {

using args_t = std::vector<std::string>;

TEST(MacroArgs, Splitting) {
    struct {
        const char* operand;
        args_t args;
        const char* rest;  // where reading stopped
    } rows[] = {
        {"", {}, ""},
        {"; comment", {}, "; comment"},
        {"a", {"a"}, ""},
        {"a,b,c", {"a", "b", "c"}, ""},
        {"a,,c", {"a", "", "c"}, ""},
        {"a,", {"a", ""}, ""},
        {",b", {"", "b"}, ""},
        {"a, b,\tc ; x", {"a", "b", "c"}, " ; x"},
        {"a ,b", {"a"}, " ,b"},
        {"a;b", {"a"}, ";b"},
        {"a b", {"a"}, " b"},
        {"a\n", {"a"}, "\n"},
        {"\"x, y\",z", {"\"x, y\"", "z"}, ""},
        {"'a b, c',d", {"'a b, c'", "d"}, ""},
        {"'a,'b,c", {"'a,'b", "c"}, ""},  // a quote closes at the next one on the line
        {"'x,y", {"'x", "y"}, ""},        // no closing quote: a character constant
        {"' ,x", {"' ", "x"}, ""},
        {"\",x", {"\",x"}, ""},
        {"'", {"'"}, ""},
        {"(1,2),3", {"(1,2)", "3"}, ""},
        {"[d,x],y", {"[d,x]", "y"}, ""},
        {"((a,b),[c,(d,e)]),f", {"((a,b),[c,(d,e)])", "f"}, ""},
        {"a),b", {"a)", "b"}, ""},  // a stray closer does not hide later commas
        {"(a,b", {"(a,b"}, ""},     // nor does an open one end the list
        {"#$10,x", {"#$10", "x"}, ""},
        {"\\1,\\@", {"\\1", "\\@"}, ""},
    };
    for (const auto& r : rows) {
        args_t got{"stale"};
        const char* end = split_macro_args(r.operand, got);
        EXPECT_EQ(got, r.args) << r.operand;
        EXPECT_STREQ(end, r.rest) << r.operand;
    }
}

TEST(MacroArgs, Substitution) {
    const args_t args = {"a", "#$10", "", "x,y"};
    struct {
        const char* body;
        const char* out;
    } rows[] = {
        {"\tldaa\t\\2", "\tldaa\t#$10"},
        {"\\1\\2\\3\\4", "a#$10x,y"},
        {"\\5\\9|", "|"},  // missing arguments are nothing
        {"lp\\@ dbne \\1,lp\\@", "lp_007 dbne a,lp_007"},
        {"\\0 \\a \\\\ \\", "\\0 \\a \\\\ \\"},  // other backslashes stay
        {"\\\\1", "\\a"},                        // a backslash, then \1
        {"", ""},
        {"no parameters", "no parameters"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(substitute_macro_line(r.body, args, "_007"), r.out) << r.body;
}

// The IDE dialect: \A..\Z (either case) are the tenth to the thirty-fifth arguments, \0 the
// size after the called name; tilk's own dialect keeps these as written.
TEST(MacroArgs, SubstitutionInTheIdeDialect) {
    args_t args;
    for (int i = 1; i <= 35; i++) args.push_back("v" + std::to_string(i));
    struct {
        const char* body;
        const char* ide;
        const char* tilk;
    } rows[] = {
        {"\\1 \\9 \\A \\Z", "v1 v9 v10 v35", "v1 v9 \\A \\Z"},
        {"\\a\\z", "v10v35", "\\a\\z"},
        {"dc.\\0 \\1", "dc.B v1", "dc.\\0 v1"},
        {"\\@:", "_00007:", "_00007:"},
        {"\\_ \\. \\\\", "\\_ \\. \\\\", "\\_ \\. \\\\"},
    };
    for (const auto& r : rows) {
        Syntax_ide = true;
        EXPECT_EQ(substitute_macro_line(r.body, args, "_00007", "B"), r.ide) << r.body;
        Syntax_ide = false;
        EXPECT_EQ(substitute_macro_line(r.body, args, "_00007", "B"), r.tilk) << r.body;
    }
    Syntax_ide = true;
    EXPECT_EQ(substitute_macro_line("\\K|\\0|", {"a"}, "_00001"), "||");  // missing: empty
    Syntax_ide = false;
}

class Macro_run : public Scratch_run {};

// A line may hold 253 characters with its newline, after substitution as when read. The
// line is a statement (an empty one): a cut comment line would lose nothing.
TEST_F(Macro_run, SubstitutedLinesAreCutAt253Characters) {
    const std::string half(125, 'x');
    for (const std::string tail : {"y", "yy"}) {  // 252 and 253 characters before the newline
        reset_state();
        write("prog.asm", "m\tmacro\n;\\1\\1\\2\n\tendm\n\tm\t" + half + "," + tail + "\n");
        int status = assemble_file("prog.asm");
        std::string lst = read("out.lst");
        bool cut = lst.find(
                       "## Error -- Line longer than 253 characters after macro "
                       "substitution.\n") != std::string::npos;
        EXPECT_EQ(cut, tail == "yy") << tail;
        EXPECT_EQ(status, tail == "yy" ? 1 : 0) << tail;
        if (tail == "y") {
            EXPECT_NE(lst.find(" +;" + half + half + "y\n"), std::string::npos) << lst;
        }
    }
}

// Forward references inside two expansions of one macro: each expanded line has its own
// place in the log, so pass 2 finds the entries of pass 1 and the sizes agree.
TEST_F(Macro_run, ForwardReferencesInTwoExpansionsKeepTheirSizes) {
    write("prog.asm",
          "load\tmacro\n"
          "\tldaa\t\\1\n"
          "\tldab\t\\2\n"
          "\tendm\n"
          "known\tequ\t$45\n"
          "\torg\t$1000\n"
          "\tload\tlater,$44\n"
          "\tload\tknown,later\n"  // the entry of its second line is not its first line's
          "here\tnop\n"
          "later\tequ\t$40\n");
    EXPECT_EQ(assemble_file("prog.asm"), 0);
    std::string lst = read("out.lst");
    EXPECT_EQ(lst.find("## "), std::string::npos) << lst;
    EXPECT_NE(read("out.s19").find("S10E1000B60040D6449645F60040A7"), std::string::npos)
        << read("out.s19");
}

TEST_F(Macro_run, RecursionEndsInTheDepthError) {
    write("prog.asm",
          "twice\tmacro\n"
          "\ttwice\n"
          "\ttwice\n"
          "\tendm\n"
          "\ttwice\n"
          "\tnop\n");
    EXPECT_EQ(assemble_file("prog.asm"), 1);
    std::string lst = read("out.lst");
    EXPECT_NE(lst.find("## Error -- Macro twice not expanded: calls nested more than 16 deep.\n"),
              std::string::npos);
}

// Six levels of ten calls each would expand to 1111111 lines: the run stops at a million.
TEST_F(Macro_run, ExpandedLinesAreBoundedPerPass) {
    std::string src = "m0\tmacro\n\tnop\n\tendm\n";
    for (int level = 1; level <= 6; level++) {
        src += "m" + std::to_string(level) + "\tmacro\n";
        for (int call = 0; call < 10; call++) src += "\tm" + std::to_string(level - 1) + "\n";
        src += "\tendm\n";
    }
    write("prog.asm", src + "\tm6\n");
    EXPECT_EQ(assemble_file("prog.asm"), 255);
    EXPECT_NE(read("out.lst").find(
                  "Fatal error -- More than 1000000 lines expanded from macros in one pass.\n"),
              std::string::npos);
}

TEST_F(Macro_run, NamesFollowIgnoreCase) {
    write("prog.asm",
          "Put\tmacro\n"
          "\tfcb\t\\1\n"
          "\tendm\n"
          "put\tmacro\n"
          "\tfcb\t\\1+1\n"
          "\tendm\n"
          "Put\tPut\t1\n"  // a label named like the macro: the second word is the call
          "\tput\t1\n");
    EXPECT_EQ(assemble_file("prog.asm"), 0);
    EXPECT_NE(read("out.s19").find("S10500000102"), std::string::npos) << read("out.s19");
    reset_state();
    EXPECT_EQ(assemble_file("prog.asm", {"--ignore-case"}), 1);
    EXPECT_NE(read("out.lst").find("## Error -- Macro put is defined more than once in program.\n"),
              std::string::npos);
}

// A call takes the record an ended expansion left at its depth: nothing of the earlier call
// stays, neither its arguments nor the name it was called by.
TEST_F(Macro_run, AnEndedExpansionLeavesNothingToTheNextCall) {
    const std::string macros =
        "num\tmacro\n"
        "\tfcb\t1\\2\\3\n"
        "\tendm\n"
        "wrap\tmacro\n"
        "\tnum\t\\1\n"
        "\t\\2\n"
        "\tendm\n";
    write("prog.asm", macros +
                          "\tnum\tx,2,3\n"  // fcb 123
                          "\tnum\tx\n"      // fcb 1
                          "\tWRAP\n"
                          "\twrap\n");
    EXPECT_EQ(assemble_file("prog.asm", {"--ignore-case"}), 0);
    EXPECT_NE(read("out.s19").find("S10700007B010101"), std::string::npos) << read("out.s19");
    reset_state();
    write("prog.asm", macros + "\tWRAP\t,bogus\n\twrap\t,bogus\n");
    EXPECT_NE(assemble_file("prog.asm", {"--ignore-case"}), 0);
    std::string lst = read("out.lst");
    std::size_t first = lst.find("## In expansion of macro WRAP\n");
    EXPECT_NE(first, std::string::npos) << lst;
    EXPECT_NE(lst.find("## In expansion of macro wrap\n", first), std::string::npos) << lst;
}

}  // namespace
