// Values from outside in log lines: control characters and broken UTF-8 are shown as \xNN.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeForLog, ControlCharactersAndBrokenTextBecomeEscapes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain text: 1 2 3 ~", "plain text: 1 2 3 ~"},
        {"a\nerror: Progress store", "a\\x0aerror: Progress store"},
        {"\r\t\x1b[31mred\x7f", "\\x0d\\x09\\x1b[31mred\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97"}, // UTF-8 stays
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"}, // a C1 control (CSI) as UTF-8
        {"\x9b"
         "2J",
         "\\x9b2J"},                         // the same as one raw byte
        {"\xc3", "\\xc3"},                   // cut sequence
        {"\xc0\xaf", "\\xc0\\xaf"},          // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a lone surrogate
        {"", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(engine::EscapeForLog(c.in), c.out) << c.in;
}

TEST(EscapeForLog, LongValuesAreCutAndSayHowLongTheyWere) {
    std::string shown = engine::EscapeForLog(std::string(1000, 'x'), 10);
    EXPECT_EQ(shown, "xxxxxxxxxx... (1000 characters)");
    EXPECT_EQ(engine::EscapeForLog("0123456789", 10), "0123456789");
}

} // namespace
