// The time on the Executed line: SOURCE_DATE_EPOCH, when it is a decimal count of seconds,
// is shown in UTC whatever the time zone; any other value leaves the clock's local time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcs12.h"
#include "harness.h"

namespace {

// Each test gets a scratch run with a one-statement main.asm, and TZ is set to five hours behind
// UTC so that a time shown in UTC and the local clock never give the same text.
class Executed : public Scratch_run {
  protected:
    void SetUp() override {
        Scratch_run::SetUp();
        write("main.asm", " nop\n");
        // TZ is saved together with whether it was set at all, because TearDown must unset it
        // rather than set it to an empty value when it was absent.
        const char* tz = std::getenv("TZ");
        had_tz_ = tz != nullptr;
        if (had_tz_) tz_ = tz;
        setenv("TZ", "EST5", 1);  // a zone away from UTC, known without a database
        // tzset makes the later localtime calls use the new TZ.
        tzset();
    }
    void TearDown() override {
        // Clearing SOURCE_DATE_EPOCH keeps one test's value from reaching the next test.
        unsetenv("SOURCE_DATE_EPOCH");
        if (had_tz_)
            setenv("TZ", tz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Scratch_run::TearDown();
    }
    // The text after "Executed: " of one run, without its newline.
    std::string executed_line() {
        // Each call assembles again, so the line reflects the SOURCE_DATE_EPOCH set just before
        // the call.
        EXPECT_EQ(assemble_file("main.asm"), 0);
        std::ifstream in(dir_ / "out.lst");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("Executed: ", 0) == 0) return line.substr(10);
        // This text never matches a date, so a missing line fails the comparison.
        return "(no Executed line)";
    }
    static std::string local_text(std::time_t t) {
        char text[64];
        // Under EST5, t = 0 gives "Wed Dec 31 19:00:00 1969", five hours before the UTC text "Thu
        // Jan 01 00:00:00 1970".
        std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", std::localtime(&t));
        return text;
    }
    bool had_tz_ = false;
    std::string tz_;
};

TEST_F(Executed, DecimalSecondsAreShownInUtc) {
    const struct {
        const char* value;
        const char* shown;
    } rows[] = {
        {"0", "Thu Jan 01 00:00:00 1970"},
        {"007", "Thu Jan 01 00:00:07 1970"},
        {"1700000000", "Tue Nov 14 22:13:20 2023"},
        {"951782400", "Tue Feb 29 00:00:00 2000"},
        {"253402300799", "Fri Dec 31 23:59:59 9999"},
    };
    for (const auto& row : rows) {
        setenv("SOURCE_DATE_EPOCH", row.value, 1);
        EXPECT_EQ(executed_line(), row.shown) << "SOURCE_DATE_EPOCH=" << row.value;
    }
}

TEST_F(Executed, AnyOtherValueLeavesTheLocalClock) {
    // Each value has a sign, a blank, a hex or exponent form, a fraction, or non-ASCII digits, or
    // it lies past the last second of year 9999.
    const char* rows[] = {"",     "12x", "-5",  "+5", " 5",           "5 ",
                          "0x10", "1e9", "1.5", "١٢", "253402300800", "99999999999999999999999999"};
    for (const char* value : rows) {
        setenv("SOURCE_DATE_EPOCH", value, 1);
        std::time_t before = std::time(nullptr);
        std::string shown = executed_line();
        std::time_t after = std::time(nullptr);
        bool clock = false;
        // Every second between the two clock reads is tried, so a run that crosses a second
        // boundary still matches.
        for (std::time_t t = before; t <= after && !clock; t++) clock = shown == local_text(t);
        EXPECT_TRUE(clock) << "SOURCE_DATE_EPOCH=\"" << value << "\" showed " << shown;
    }
}

TEST_F(Executed, UnsetShowsTheLocalClock) {
    // SetUp leaves SOURCE_DATE_EPOCH as inherited, so it is removed here.
    unsetenv("SOURCE_DATE_EPOCH");
    std::time_t before = std::time(nullptr);
    std::string shown = executed_line();
    std::time_t after = std::time(nullptr);
    bool clock = false;
    for (std::time_t t = before; t <= after && !clock; t++) clock = shown == local_text(t);
    EXPECT_TRUE(clock) << shown;
}

}  // namespace
