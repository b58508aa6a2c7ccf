// 32-bit values: the arithmetic of both dialects on the edges of 16 bits, and where a value
// is cut to a word or a byte.
#include "harness.h"

namespace {

struct ValueRow {
    const char* text;
    int32_t value;
};

class Values : public Run_fixture {
  protected:
    int32_t value_of(const std::string& text) {
        evaluate(text);
        EXPECT_EQ(*Optr, '\0') << text;
        return Result;
    }
    void check(const std::vector<ValueRow>& rows) {
        for (const ValueRow& r : rows) EXPECT_EQ(value_of(r.text), r.value) << r.text;
        EXPECT_EQ(Err_count, 0);
        EXPECT_EQ(Warn_count, 0);
    }
};

// Rows both dialects read alike: the operators here group the same either way.
const std::vector<ValueRow> COMMON = {
    {"$C124/256", 0xC1},
    {"60000/1000", 60},
    {"$FFFF%10", 5},
    {"24000000/16/9600", 156},
    {"-4/2", -2},
    {"$7FFF/2", 0x3FFF},
    {"$8000/2", 0x4000},
    {"$FFFF/2", 0x7FFF},
    {"$10000/2", 0x8000},
    {"$7FFF%$100", 0xFF},
    {"$8000%3", 2},
    {"$10000%$FFFF", 1},
    {"-$8000/2", -0x4000},
    {"-$FFFF/$100", -0xFF},
    {"-7%4", -3},
    {"7%-4", 3},
    {"-1/2", 0},
    {"$FFFF+1", 0x10000},
    {"0-1", -1},
    {"65535", 0xFFFF},
    {"-65536", -0x10000},
    {"$7FFFFFFF+1", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"65536*65536", 0},
    {"$10000*$8000", INT32_MIN},
    {"-2147483648/-1", INT32_MIN},
    {"-2147483648%-1", 0},
    {"$12345&$FFFF", 0x2345},
    {"$10000|1", 0x10001},
    {"$FFFF0000^$FFFFFFFF", 0xFFFF},
    {"0x1F", 31},
    {"0X1f", 31},
    {"0xC124/0x100", 0xC1},
    {"'A'*$10000/$10000", 65},
    {"*/256", 0xC1},  // the address of the statement, $C124, is never negative
    {"*%256", 0x24},
};

TEST_F(Values, OwnDialectLeftToRight) {
    Old_pc = static_cast<int16_t>(0xC124);
    check(COMMON);
    check({
        {"(1+$FFFF)/256", 0x100},
        {"$FFFF+1/2", 0x8000},  // left to right: ($FFFF+1)/2
        {"-$8000-1", -0x8001},
        {"-(-2147483648)", INT32_MIN},
    });
}

TEST_F(Values, IdeDialectCPrecedence) {
    Syntax_ide = true;
    Old_pc = static_cast<int16_t>(0xC124);
    check(COMMON);
    check({
        {"(1<<16)>>8", 256},  {"$FFFF+1/2", 0xFFFF},  // C precedence: $FFFF+(1/2)
        {"$C124>>8", 0xC1},   {"$8000>>15", 1},      {"$FFFF>>8", 0xFF},
        {"$10000>>16", 1},    {"$7FFF>>16", 0},      {"-4>>1", -2},
        {"-1>>31", -1},       {"-1>>32", -1},        {"1>>32", 0},
        {"1<<31", INT32_MIN}, {"1<<32", 0},          {"1<<-1", 0},
        {"$8000>$7FFF", 1},   {"$FFFF>0", 1},        {"$FFFF>$10000", 0},
        {"$10000>$FFFF", 1},  {"-1<0", 1},           {"-1<$FFFF", 1},
        {"$FFFF==-1", 0},     {"$10000==0", 0},      {"$10000!=0", 1},
        {"$8000<=$8000", 1},  {"$8000>=$8001", 0},   {"*>$8000", 1},
        {"~0", -1},           {"~$FFFF", -0x10000},  {"-(-2147483648)", INT32_MIN},
    });
}

// Division by zero is reported in pass 2 and gives 0, in both dialects.
TEST_F(Values, DivisionByZero) {
    for (bool ide : {false, true}) {
        Syntax_ide = ide;
        Pass = 2;
        for (const char* text : {"$10000/0", "$10000%0", "-2147483648/0"})
            EXPECT_EQ(value_of(text), 0) << text;
    }
    EXPECT_EQ(Err_count, 6);
}

// The cut where a value is used: a word holds -32768..65535, the rest is warned about
// and its low 16 bits taken, read signed as the encoders read a word.
TEST_F(Values, CutToWord) {
    Pass = 2;
    const struct {
        int32_t value;
        int16_t cut;
        const char* warning;  // the value as the warning shows it, or null
    } rows[] = {
        {0, 0, nullptr},
        {65535, -1, nullptr},
        {-32768, -32768, nullptr},
        {0xC124, static_cast<int16_t>(0xC124), nullptr},
        {65536, 0, "$00010000"},
        {-32769, 32767, "$FFFF7FFF"},
        {0x12345, 0x2345, "$00012345"},
        {INT32_MIN, 0, "$80000000"},
        {-1, -1, nullptr},
    };
    for (const auto& r : rows) {
        clear_value_warnings();
        const auto warnings = Warn_count;
        Result = r.value;
        cut_to_word();
        EXPECT_EQ(Result, r.cut) << r.value;
        EXPECT_EQ(Warn_count - warnings, r.warning ? 1 : 0) << r.value;
        if (r.warning) {
            EXPECT_TRUE(reported_warning(std::string("Value ") + r.warning +
                                         " does not fit in 16 bits; its low 16 bits are used."))
                << r.value;
        }
    }
}

// Symbols hold 32 bits; a label holds its address from 0 to 65535.
TEST_F(Values, SymbolsHoldThirtyTwoBits) {
    install("clock", 24000000);
    install("neg", -70000);
    Pc = static_cast<int16_t>(0xC124);
    install("msg", pc_value(Pc));
    EXPECT_EQ(value_of("clock/16/9600"), 156);
    EXPECT_EQ(value_of("neg/7"), -10000);
    EXPECT_EQ(value_of("msg/256"), 0xC1);
    EXPECT_EQ(value_of("msg"), 0xC124);
}

}  // namespace
