// The IDE dialect: C-precedence expressions and the rewriting of a line into tilk's form.
#include <cstring>

#include "harness.h"

namespace {

class Ide : public Run_fixture {
  protected:
    // Calls the base set-up first and only then turns on the dialect, so each test of this fixture
    // starts with whatever the base set-up leaves and Syntax_ide set.
    void SetUp() override {
        Run_fixture::SetUp();
        Syntax_ide = true;
    }
    void expect_split_as_written(const char* in);
    // Zeroes Line and copies at most sizeof Line - 1 bytes, so the last byte stays zero and the
    // copy stays terminated even when the text is longer than the buffer. It then rewrites in
    // place with ide_line() and returns the rewritten Line as a string.
    std::string rewritten(const std::string& text) {
        std::memset(Line, 0, sizeof Line);
        std::memcpy(Line, text.data(), std::min(text.size(), sizeof Line - 1));
        ide_line();
        return Line;
    }
};

// One row of the precedence table: the expression, the expected Result, the text Optr must point
// at afterwards, and how many errors the row adds to Err_count.
struct CRow {
    const char* text;
    int value;
    const char* rest;  // where the cursor stops
    int errors;
};

TEST_F(Ide, CPrecedence) {
    // Sets the location counter, since rows with '*' read it: "*+2*2" is 0x1234+4 = 0x1238 and
    // "**2" is 0x1234*2 = 0x2468.
    Old_pc = 0x1234;
    const CRow rows[] = {
        {"2+3*4", 14, "", 0},
        {"(2+3)*4", 20, "", 0},
        {"10-2*3", 4, "", 0},
        {"10-4-3", 3, "", 0},
        {"16/4/2", 2, "", 0},
        {"2+10%4", 4, "", 0},
        {"1|2&0", 1, "", 0},
        {"6^3&1", 7, "", 0},
        {"4|1^3", 6, "", 0},
        {"1<<4|1", 17, "", 0},
        {"1+1<<2", 8, "", 0},
        {"$8000>>8", 0x80, "", 0},
        {"1<<16", 65536, "", 0},
        {"3<5", 1, "", 0},
        {"5<3", 0, "", 0},
        {"5<=5", 1, "", 0},
        {"4>=5", 0, "", 0},
        {"$FFFF>1", 1, "", 0},  // compared as unsigned words
        {"2==2", 1, "", 0},
        {"2!=2", 0, "", 0},
        {"3&6==6", 1, "", 0},
        {"1<2==2>1", 1, "", 0},
        {"~0", -1, "", 0},
        {"~$F0&$FF", 0x0F, "", 0},
        {"!0", 1, "", 1},  // not in the dialect: refused
        {"!5", 0, "", 1},
        {"1&&1", 1, "", 1},
        {"0||1", 1, "", 1},
        {"1&&1&&1", 1, "", 1},  // once an expression
        {"3=3", 1, "", 0},
        {"1+1=2", 1, "", 0},
        {"3<>4", 1, "", 0},
        {"3<>3", 0, "", 0},
        {"1<>2==1", 1, "", 0},
        {"PAGE($1234)", 0, "", 0},  // a 16-bit address is on page 0
        {"Page(2)+1", 1, "", 0},
        {"PAGE(1", 0, "", 1},
        {"-2*-3+1", 7, "", 0},
        {"+5", 5, "", 0},
        {"1+-+-1", 2, "", 0},
        {"-(2+3)", -5, "", 0},
        {"%101*2", 10, "", 0},
        {"7%4", 3, "", 0},
        {"*+2*2", 0x1238, "", 0},
        {"**2", 0x2468, "", 0},
        {"'A'+1", 0x42, "", 0},
        {"5,X", 5, ",X", 0},
        {"5 ;", 5, " ;", 0},
        {"((1+2)*(3+4))", 21, "", 0},
        {"(1+2", 3, "", 1},
        {"1+2)", 3, "", 1},
        {"((((((((((7))))))))))", 7, "", 0},
        {"(((((((((((7)))))))))))", 7, "", 1},
        {"5/0", 0, "", 0},  // reported in pass 2 only
        {"1=2", 0, "", 0},
        {"", 0, "", 0},
    };
    // Err_count is only ever compared as a difference, so each row counts its own errors. Result
    // is checked even on refused rows, e.g. "!0" still leaves 1 with one error.
    for (const CRow& r : rows) {
        int errors = Err_count;
        evaluate(r.text);
        EXPECT_EQ(Result, r.value) << r.text;
        EXPECT_STREQ(Optr, r.rest) << r.text;
        EXPECT_EQ(Err_count - errors, r.errors) << r.text;
    }
}

// PAGE gives bits 16 to 23: with values of 16 bits every page is 0, so the rows with wider
// values run once values are wider than 16 bits.
TEST_F(Ide, PageOfAWideValue) {
    // Decided at compile time from the width of Result, so the 32-bit rows are not even built when
    // Result is narrower. Worked: PAGE($15A352) takes bits 16 to 23, giving 0x15; 0xFF+0x01 =
    // 0x100; PAGE(-1) gives 0xFF.
    if constexpr (sizeof(Result) < 4) {
        GTEST_SKIP() << "values are 16 bits wide";
    } else {
        evaluate("PAGE($15A352)");
        EXPECT_EQ(Result, 0x15);
        evaluate("PAGE($FF0000)+PAGE($10000)");
        EXPECT_EQ(Result, 0x100);
        evaluate("PAGE(-1)");
        EXPECT_EQ(Result, 0xFF);
    }
}

TEST_F(Ide, SizeSuffixesForceTheForm) {
    // A suffix .B or .W, in either case, sets the matching force flag and is not part of the name
    // looked up, so "lab.B" finds lab = 0x40.
    install("lab", 0x40);
    evaluate("lab.B");
    EXPECT_EQ(Result, 0x40);
    EXPECT_TRUE(Force_byte);
    EXPECT_STREQ(Optr, "");
    EXPECT_STREQ(Operand.c_str(), "lab.B");  // the suffix is back in place
    evaluate("lab.w+1,X");
    EXPECT_EQ(Result, 0x41);
    EXPECT_TRUE(Force_word);
    EXPECT_STREQ(Optr, ",X");
    // With a suffix other than B or W, the whole text "lab.x" is looked up as one name, and
    // neither force flag is set.
    install("lab.x", 7);
    evaluate("lab.x");  // no size: a name of its own
    EXPECT_EQ(Result, 7);
    EXPECT_FALSE(Force_byte);
    EXPECT_FALSE(Force_word);
}

TEST_F(Ide, BaseSetsTheRadixOfPlainConstants) {
    // Ide_base only sets the radix of constants without a prefix. Worked: "$10+%10+@10" is 16+2+8
    // = 26 = 0x1A whatever the base.
    const struct {
        int8_t base;
        const char* text;
        int value;
    } rows[] = {
        {16, "10", 0x10}, {16, "0FF", 0xFF}, {16, "$10+%10+@10", 0x1A},
        {2, "101", 5},    {8, "17", 15},     {10, "10", 10},
    };
    for (const auto& r : rows) {
        Ide_base = r.base;
        evaluate(r.text);
        EXPECT_EQ(Result, r.value) << r.text << " in base " << int{r.base};
    }
    // Ide_base is global state, so it is set back to 10, the radix of the last row.
    Ide_base = 10;
}

TEST_F(Ide, SizePrefixesStandAtTheStart) {
    // A leading '<' forces the byte form and '>' the word form. In ">5<6" only the first character
    // is a prefix, so the rest is the comparison 5<6, which gives 1.
    evaluate("<$1234+1");
    EXPECT_EQ(Result, 0x1235);
    EXPECT_TRUE(Force_byte);
    evaluate(">5<6");
    EXPECT_EQ(Result, 1);
    EXPECT_TRUE(Force_word);
}

TEST_F(Ide, DeepNestingStaysInBounds) {
    // 200 levels is far past the 11 levels the precedence table refuses, so only the result is
    // checked here. The 200 minus signs are an even count and cancel to 1. The 40 lone ')' check
    // nothing but that evaluation returns.
    evaluate(std::string(200, '(') + "1" + std::string(200, ')'));
    EXPECT_EQ(Result, 1);
    evaluate(std::string(200, '-') + "1");
    EXPECT_EQ(Result, 1);
    evaluate(std::string(40, ')'));
}

// A line cut at its end loses nothing when the cut falls in a comment.
TEST(IdeCut, InComment) {
    const struct {
        const char* line;
        bool comment;
    } rows[] = {
        {"* all comment", true},  {"; all comment", true},      {" nop ; rest", true},
        {" dc.b 1,2,3", false},   {" fcc \"a;b\" more", false}, {" fcc \"a;b\" ; more", true},
        {" dc.b 'x',';'", false}, {" fcc \"open", false},
    };
    // A ';' inside quotes does not start a comment, and a line left in an open string counts as
    // not cut in a comment.
    for (const auto& r : rows) EXPECT_EQ(ide_cut_in_comment(r.line), r.comment) << r.line;
}

// One rewrite case: the line as read and the line ide_line must put in its place.
struct LineRow {
    const char* in;
    const char* out;
};

TEST_F(Ide, LineRewriting) {
    const LineRow rows[] = {
        {"; comment\n", "\n"},
        {"* star comment\n", "* star comment\n"},
        {"#include a.inc\n", "#include a.inc\n"},
        {"Entry:\n", "Entry\n"},
        {"Entry: ; here\n", "Entry\n"},
        {"   loop:   DBNE X,loop ; again\n", "loop DBNE X,loop\n"},
        {"   loop: nop\n", "loop nop\n"},
        {"name nop\n", "name nop\n"},
        {"    LDAA 5, X ; five\n", " LDAA 5,X\n"},
        {"    LDAA X\n", " LDAA 0,X\n"},
        {"    ldaa sp\n", " ldaa 0,sp\n"},
        {"    LDAA 2,X+\n", " LDAA 2,X+\n"},
        {"    LDAA A,X\n", " LDAA A,X\n"},
        {"    MOVB Y, X\n", " MOVB 0,Y,0,X\n"},
        {"    MOVW #1, X\n", " MOVW #1,0,X\n"},
        {"    MOVB #1, 2, Y\n", " MOVB #1,2,Y\n"},
        {"    BSET X,#1\n", " BSET 0,X,#1\n"},
        {"    TFR X,Y\n", " TFR X,Y\n"},
        {"    IBNE Y,*\n", " IBNE Y,*\n"},
        {"    LDAA #( A + B ) tail\n", " LDAA #(A+B) ;tail\n"},
        {"    LDAA #A + B\n", " LDAA #A+B\n"},
        {"    IF A == 1 ; one\n", " IF A==1\n"},
        {"    IF A debug only\n", " IF A ;debug only\n"},
        {"    IFNE A & ~ B\n", " IFNE A&~B\n"},
        {"N   EQU  End - Start  size\n", "N EQU End-Start ;size\n"},
        // Blanks inside the operand field are no separators.
        {"    LDAA 2 , X\n", " LDAA 2,X\n"},
        {"    LDAA [ D , X ]\n", " LDAA [D,X]\n"},
        {"    STD -2 , SP\n", " STD -2,SP\n"},
        {"    TFR X ,Y\n", " TFR X,Y\n"},
        {"    DBNE X ,loop\n", " DBNE X,loop\n"},
        {"    BRCLR 1,X , #%11, lab\n", " BRCLR 1,X,#%11,lab\n"},
        {"    MOVW 0,X , 0,Y\n", " MOVW 0,X,0,Y\n"},
        {"    MOVW 2,X+ , 2,Y-\n", " MOVW 2,X+,2,Y-\n"},
        {"    LDD # ( 1 + 2 ) * 3\n", " LDD #(1+2)*3\n"},
        {"    LDAA # - 1\n", " LDAA #-1\n"},
        {"    LDAA # < lab\n", " LDAA #<lab\n"},
        {"    DC.B \"a b\", \"c\" , 'd e' ; x\n", " DC.B \"a b\",\"c\",'d e'\n"},
        {"    BRA * + 2\n", " BRA *+2\n"},
        {"    BRA * ; here\n", " BRA *\n"},
        {"    DC.W * * 2\n", " DC.W **2\n"},
        {"    DC.B % 101 , %1 | %10 , $ 1F , @ 7\n", " DC.B %101,%1|%10,$1F,@7\n"},
        {"    LDAA lab.B , X\n", " LDAA lab.B,X\n"},
        {"    m 1 + 1 , 2\n", " m 1+1,2\n"},
        {"    LDAA 2,X+ next\n", " LDAA 2,X+ ;next\n"},
        {"    LDAA 2 , X more words ; c\n", " LDAA 2,X ;more words\n"},
        {"    LDAA 2 , X 'a;b' c ; d\n", " LDAA 2,X ;'a;b' c\n"},
        {"    NOP the rest is a comment\n", " NOP\n"},
        {"    CLC  clear carry\n", " CLC\n"},
        {"    IFC 'a' , 'b c'\n", " IFC 'a','b c'\n"},
        {"    FAIL \"BAUD too low\" ; why\n", " FAIL \"BAUD too low\"\n"},
        {"    FAIL BAUD too low\n", " FAIL BAUD too low\n"},
        {"    ORG  $3FFF - (RAMEnd - RAMStart)\n", " ORG $3FFF-(RAMEnd-RAMStart)\n"},
        {"    ORG  * + 2\n", " ORG *+2\n"},
        {"    DC.B \"a; b\", 0 ; c\n", " DC.B \"a; b\",0\n"},
        {"    DC.B 'it''s', 1\n", " DC.B 'it''s',1\n"},
        {"    CMPA #';' ; semicolon\n", " CMPA #';'\n"},
        {"    CMPA #'a ; the own form\n", " CMPA #'a\n"},
        {"    MOVB $10,X\n", " MOVB $10,X\n"},
        {"    MOVW 2,X+, 2,Y+\n", " MOVW 2,X+,2,Y+\n"},
        {"    MOVB #1, Y\n", " MOVB #1,0,Y\n"},
        {"    FCC /a b;c/ ; text\n", " FCC /a b;c/\n"},
        {"    XDEF Entry, Main\n", "\n"},
        {"    INCLUDE 'derivative.inc' ; registers\n", "#include \"derivative.inc\"\n"},
        {"    INCLUDE \"a b.inc\"\n", "#include \"a b.inc\"\n"},
        {"    INCLUDE \"a;b.inc\" ; c\n", "#include \"a;b.inc\"\n"},
        {"    include regs.inc\n", "#include \"regs.inc\"\n"},
        {"here: INCLUDE 'r.inc'\n", "here #include \"r.inc\"\n"},
        {"    DC 1\n", " dc.b 1\n"},
        {"    DCW 1\n", " DCW 1\n"},
        {"    NOLIST\n", " opt nol\n"},
        {"    LIST\n", " opt l\n"},
        {"    TITLE 'A title'\n", " ttl 'A title'\n"},
        {"NAME: MACRO\n", "NAME MACRO\n"},
        {"ENDIF\n", " ENDIF\n"},
        {"IF DEBUG ; on\n", " IF DEBUG\n"},
        {"end\n", " end\n"},
        {"ENDIF: nop\n", "ENDIF nop\n"},
        {"  NAME: MACRO\n", "NAME MACRO\n"},
        {"  loop\\@: DBNE \\1,loop\\@\n", "loop\\@ DBNE \\1,loop\\@\n"},
        // A bare register among other parts: each part is decided with the one after it.
        {"    MOVB X, 2,Y\n", " MOVB 0,X,2,Y\n"},
        {"    MOVW 1,X, Y\n", " MOVW 1,X,0,Y\n"},
        {"    MOVW X,Y\n", " MOVW 0,X,0,Y\n"},
        {"    MOVB [2,X],Y\n", " MOVB [2,X],Y\n"},
        {"    MOVB 'x',Y\n", " MOVB 'x',Y\n"},
        {"    LDAA pc\n", " LDAA 0,pc\n"},
        {"    LDAA X+\n", " LDAA X+\n"},
        {"    LDAA Xy\n", " LDAA Xy\n"},
        {"    LDAA lab_1+$1F , X\n", " LDAA lab_1+$1F,X\n"},
        {"    LDX  VAR12 - 1 tail\n", " LDX VAR12-1 ;tail\n"},
    };
    // Each row is checked twice: the rewritten text must match exactly, and the split the rewrite
    // recorded must agree with a fresh split.
    for (const LineRow& r : rows) {
        EXPECT_EQ(rewritten(r.in), r.out) << r.in;
        expect_split_as_written(r.in);
    }
    // Lines the rewrite leaves to the splitter, or splits itself with care.
    const char* odd[] = {
        "lab`1 LDAA #1\n",   "  LDAA `1\n",       "  LD:AA #1\n",     "  LDAA :x\n",
        "  LDAA ::x ; c\n",  "x: y: LDAA 1\n",    "a:b nop\n",        ":x nop\n",
        "  DC.B 1 `x\n",     "  m`a 1,2\n",       "\tLDAA\t#1\t;c\n", "lab\n",
        "  LDAA 1,X junk\n", "  NOP junk ; c\n",  "  RMB 2 ; c\n",    "  DCB.B 2, 7\n",
        "  LIST extra\n",    "  TITLE a b ; c\n", "  XDEF a`b\n",     "  m:\n",
    };
    // These lines have no expected text; only the agreement between the rewrite's split and the
    // splitter's is checked.
    for (const char* line : odd) {
        rewritten(line);
        expect_split_as_written(line);
    }
}

// The rewrite splits the lines it can as it goes: its Label, Op and Operand must be what the
// splitter reads from the line it put; and a line the reader hands over, kept as written
// where nothing reads it in tilk's form, splits the same.
void Ide::expect_split_as_written(const char* in) {
    // Rewrites first. Ide_known tells whether the rewrite split the line itself; without it there
    // is nothing to compare against, so the check stops.
    rewritten(in);
    if (!Ide_known) return;
    // The split and line are saved before the state is cleared, since parse_line overwrites Label,
    // Op and Operand.
    const std::string label = Label, op = Op, operand = Operand, line = Line;
    const bool plain = Ide_plain;
    const oper* mne = Ide_mne;
    // Both flags are cleared so parse_line splits Line itself rather than taking the split the
    // rewrite left.
    Ide_known = Ide_plain = false;
    Label.clear();
    Op.clear();
    Operand.clear();
    Src_id = 1;  // not the file an END was met in
    // A return of 1 means parse_line split the line into fields. Any other value means the line
    // was handled whole, such as an empty line or a conditional.
    const int split = parse_line();
    // parse_line may push an IF block, set skipping, or record an END. Clearing these keeps one
    // row's directive from changing how later rows are parsed.
    Ide_blocks.clear();  // an IF or END of the table leaves nothing to the next rows
    Ide_skip = false;
    Ide_end_src = 0;
    if (split == 1) {
        EXPECT_EQ(Label, label) << in;
        EXPECT_EQ(Op, op) << in;
        EXPECT_EQ(Operand, operand) << in;
        // The rewrite's own mnemonic lookup must agree with a fresh lookup of the same Op.
        EXPECT_EQ(mne_look(Op), mne) << in;
    } else {  // an empty line, or IF and its kin, done there
        // A line parse_line handles whole may only have been marked plain by the rewrite when the
        // rewrite gave it no label and no op.
        EXPECT_TRUE(!plain || (label.empty() && op.empty())) << in;
    }
    // From the reader.
    std::memset(Line, 0, sizeof Line);
    // Second pass, as the reader delivers it: the raw input goes into a cleared Line and ide_line
    // is given its length. strcpy needs every input here to fit in Line.
    std::strcpy(Line, in);
    Label.clear();
    Op.clear();
    Operand.clear();
    ide_line(std::strlen(in));
    // From the reader, every line must come out split, with the same plain flag and fields as the
    // first pass.
    EXPECT_TRUE(Ide_known) << in;
    EXPECT_EQ(Ide_plain, plain) << in;
    EXPECT_EQ(Label, label) << in;
    EXPECT_EQ(Op, op) << in;
    EXPECT_EQ(Operand, operand) << in;
    // The reader may leave a line as written when nothing needs tilk's form, or put the same text
    // the first pass put; either is accepted.
    EXPECT_TRUE(std::strcmp(Line, in) == 0 || line == Line) << in;  // kept, or put as before
}

// Checks both directions: each listed name is a keyword, and each near miss is not.
TEST(IdeKeywords, EveryKeywordAndNoOther) {
    const char* keywords[] = {
        "absentry", "align",  "base",   "clist",   "dc",     "dc.l", "dc.w",     "dcb",
        "dcb.b",    "dcb.l",  "dcb.w",  "dcl",     "dcw",    "ds",   "ds.b",     "ds.l",
        "ds.w",     "else",   "end",    "endc",    "endif",  "even", "fail",     "fqb",
        "if",       "ifc",    "ifdef",  "ifeq",    "ifge",   "ifgt", "ifle",     "iflt",
        "ifnc",     "ifndef", "ifne",   "include", "list",   "llen", "longeven", "mlist",
        "nolist",   "nopage", "offset", "plen",    "rmd",    "rmq",  "rseg",     "section",
        "set",      "tabs",   "title",  "xdef",    "xdef.b", "xref", "xrefb"};
    // Keywords are given in lower case. "XDEF" among the others shows ide_keyword is expected to
    // match case exactly.
    for (const char* k : keywords) EXPECT_TRUE(ide_keyword(k)) << k;
    const char* others[] = {"",      "i",    "e",      "ldaa", "ifz",       "endiff",  "dc.",
                            "ds.q",  "set1", "xdef.w", "XDEF", "longevenx", "equ",     "org",
                            "macro", "endm", "fcc",    "rmb",  "evenodd",   "section1"};
    // Near misses catch prefix and suffix matching: "i", "endiff", "dc.", "longevenx" and
    // "section1" must all be refused.
    for (const char* o : others) EXPECT_FALSE(ide_keyword(o)) << o;
}

TEST_F(Ide, ListingShowsTheLineAsWritten) {
    // ide_listing_text is checked on pass 2, the pass that lists.
    Pass = 2;  // the pass that lists
    rewritten("    LDAA 5, X ; five\n");
    // After a rewrite, the listing shows the line as the reader gave it, not the rewritten Line.
    EXPECT_STREQ(ide_listing_text(), "    LDAA 5, X ; five\n");
    // Once Line holds text the rewrite did not put there, the listing shows Line itself.
    std::strcpy(Line, " other\n");  // a line that did not come from the reader
    EXPECT_STREQ(ide_listing_text(), " other\n");
}

TEST_F(Ide, S9RecordCarriesTheEntry) {
    // Without an entry the address field is 0000. Worked checksum: the ones' complement of the low
    // byte of 03+00+00 is FC.
    EXPECT_EQ(ide_s9_record(), "S9030000FC\n");
    Ide_has_entry = true;
    Ide_entry = 0x1000;
    // Worked checksum: 03+10+00 = 0x13, and its complement is EC.
    EXPECT_EQ(ide_s9_record(), "S9031000EC\n");
    // A negative int16_t still gives address C000. Worked checksum: 03+C0+00 = 0xC3, and its
    // complement is 3C.
    Ide_entry = static_cast<int16_t>(0xC000);
    EXPECT_EQ(ide_s9_record(), "S903C0003C\n");
}

}  // namespace
