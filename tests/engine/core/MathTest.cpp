/*
 * Fixes the conventions that rotation, angle and number-text code must keep: the direction of each
 * axis turn, the range of angles read back, rounding, and which texts count as numbers. Most tests
 * walk a table of inputs and expected results, so a new case is one more row.
 */
#include "engine/core/Math.h"
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares component by component without wrapping, so 0 and 360 count as different. That way the
// range of the angles is checked along with the rotation.
void ExpectEuler(Vec3 got, Vec3 want, float tol = 2e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(MathTest, AxesTurnAsTheConventionSays) {
    Vec3 f = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-6);
    Vec3 n = Quat::Euler(90, 0, 0) * Vec3::Forward();
    EXPECT_NEAR(n.y, -1, 1e-6) << "positive x pitches the nose down";
    Vec3 r = Quat::Euler(0, 0, 90) * Vec3::Right();
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(MathTest, EulerAnglesReadBackInRange) {
    struct Case {
        Vec3 set, read;
    } cases[] = {{{30, 40, 50}, {30, 40, 50}},     {{-30, 0, 0}, {330, 0, 0}},
                 {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -45}, {0, 0, 315}},
                 {{100, 0, 0}, {80, 180, 180}},    {{-0.003f, 0, 0}, {-0.003f, 0, 0}},
                 {{-0.01f, 0, 0}, {359.99f, 0, 0}}};
    // Angles come back from 0 up to 360, and a pitch beyond 90 is expressed from the other side:
    // 100 reads as 80 with y and z turned by 180. A tiny negative such as -0.003 stays as it is,
    // while -0.01 already wraps to 359.99.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
        ExpectEuler(Quat::Euler(c.set).EulerAngles(), c.read, 1e-3f);
    }
}

TEST(MathTest, LookRotationMatchesTheTable) {
    struct Case {
        Vec3 f, e;
    } cases[] = {{{1, 0, 0}, {0, 90, 0}}, {{0, 0, -1}, {0, 180, 0}}, {{-1, 0, 0}, {0, 270, 0}},
                 {{1, 0, 1}, {0, 45, 0}}, {{0, 1, 1}, {315, 0, 0}},  {{0, -1, 1}, {45, 0, 0}}};
    for (auto& c : cases)
        ExpectEuler(Quat::LookRotation(c.f).EulerAngles(), c.e);
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
    Vec3 up = Quat::LookRotation({0, 1, 0}) * Vec3::Forward();
    EXPECT_NEAR(up.y, 1, 1e-5) << "forward parallel to up still faces forward";
}

TEST(MathTest, AngleLerpTakesTheShortWay) {
    struct Case {
        float a, b, t, want;
    } cases[] = {{350, 10, .5f, 360}, {10, 350, .5f, 0},     {0, 180, .5f, 90},
                 {0, -180, .5f, 90},  {170, -170, .5f, 180}, {0, 90, 2, 90}};
    // From 350 to 10 the short way is +20, so halfway is 360, which is not wrapped back to 0. An
    // exact half turn goes upwards for both 180 and -180, and t = 2 is held at 1.
    for (auto& c : cases)
        EXPECT_NEAR(mathf::LerpAngle(c.a, c.b, c.t), c.want, 1e-4) << c.a << "->" << c.b;
}

TEST(TextFormatTest, NumbersPrintByTheClassicRules) {
    struct Case {
        float v;
        const char* pattern;
        const char* want;
    } cases[] = {{59.5f, "00", "60"},
                 {9.4f, "00", "09"},
                 {-0.4f, "00", "00"},
                 {-1.5f, "00", "-02"},
                 {1234.5f, "n0", "1,235"},
                 {-1234.5f, "n0", "-1,235"},
                 {12345678, "n0", "12,345,680"},
                 {1.005f, "0.00", "1.01"},
                 {2.345f, "0.00", "2.35"},
                 {44.7388f + 55.9235f + 67.1082f, "0", "168"},
                 {2.5f, "0", "3"},
                 {-2.5f, "0", "-3"}};
    // Values are cut to seven significant digits and then rounded with halves away from zero. So
    // 12345678 prints as 12,345,680, and 1.005f, stored slightly below 1.005, still gives 1.01. A
    // result of zero loses its minus sign.
    for (auto& c : cases)
        EXPECT_EQ(FormatFloat(c.v, c.pattern), c.want) << c.v << " " << c.pattern;
    EXPECT_EQ(FormatInt(5, "00"), "05");
    EXPECT_EQ(FormatInt(-1, "00"), "-01");
    EXPECT_EQ(FloatToText(150), "150");
    // Plain conversion keeps more digits than the patterns do: seven would give 55.9235 here.
    EXPECT_EQ(FloatToText(25 * 2.23694f), "55.923496");
}

TEST(TextFormatTest, IntegerParsingIsStrict) {
    int v = 0;
    EXPECT_TRUE(ParseInt(" +12 ", v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(ParseInt("-7", v));
    EXPECT_EQ(v, -7);
    // Spaces around the number and a leading sign are accepted, but fractions, separators,
    // exponents, a sign alone and values too large for an int are refused.
    for (const char* bad : {"12.0", "1,2", "", " ", "99999999999", "1e3", "+"})
        EXPECT_FALSE(ParseInt(bad, v)) << bad;
    float f = 0;
    EXPECT_TRUE(ParseFloat("2.5", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_FALSE(ParseFloat("2,5", f));
    EXPECT_FALSE(ParseFloat("abc", f));
}

} // namespace
