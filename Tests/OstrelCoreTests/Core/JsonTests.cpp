// The JSON facility: exact numbers, writers, limits, one-key enumerations and base64.
#include "OstrelCore/Core/Json/Base64.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <bit>
#include <cstring>
#include <limits>

namespace om {
namespace {

enum class Shade : std::uint8_t { light, dark };
enum class Level : std::uint8_t { low = 0, mid = 1, top = 2 };

} // namespace

template <>
struct EnumTraits<Shade> {
    static constexpr auto names = std::to_array<std::string_view>({"light", "dark"});
};
template <>
struct EnumTraits<Level> {
    static constexpr auto names = std::to_array<std::string_view>({"low", "mid", "top"});
    static constexpr bool integerRaw = true;
};

namespace {

struct Circle {
    static constexpr std::string_view caseName = "circle";
    double radius = 0;
    static constexpr auto jsonFields() { return json::Fields{json::field("radius", &Circle::radius)}; }
};
struct Pair {
    static constexpr std::string_view caseName = "pair";
    std::int64_t first = 0;
    Shade second = Shade::light;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("_0", &Pair::first), json::field("_1", &Pair::second)};
    }
};
struct Empty {
    static constexpr std::string_view caseName = "empty";
    static constexpr auto jsonFields() { return json::Fields{}; }
};
using Shape = std::variant<Circle, Pair, Empty>;

struct Record {
    std::int64_t a = 0;
    std::optional<std::string> note;
    Level level = Level::low;
    std::vector<Shade> shades;
    std::map<std::string, std::int64_t> counts;
    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{field("a", &Record::a), field("note", &Record::note),
                            field("level", &Record::level), field("shades", &Record::shades),
                            field("counts", &Record::counts)};
    }
};

TEST(Json, IntegersAreExactOverTheirFullRange) {
    const std::int64_t signedCases[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max(), 9007199254740993};
    for (const std::int64_t i : signedCases)
        EXPECT_EQ(json::decode<std::int64_t>(json::encode(i)), i);
    const std::uint64_t unsignedCases[] = {0, 1ULL << 63, (1ULL << 63) + 1,
                                           std::numeric_limits<std::uint64_t>::max()};
    for (const std::uint64_t u : unsignedCases)
        EXPECT_EQ(json::decode<std::uint64_t>(json::encode(u)), u);
    EXPECT_THROW(json::decode<std::int64_t>("9223372036854775808"), json::DecodeError);
    EXPECT_THROW(json::decode<std::uint64_t>("-3"), json::DecodeError);
    EXPECT_THROW(json::decode<std::uint8_t>("256"), json::DecodeError);
    EXPECT_EQ(json::decode<std::uint8_t>("255"), 255);
}

TEST(Json, DoublesAndFloatsReadBackBitIdentical) {
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              1e300,
                              5e-324,
                              2.2250738585072014e-308,
                              1152921504606846976.0,
                              -123456.789,
                              0.30000000000000004,
                              9007199254740993.0,
                              1e21,
                              123.0};
    for (const double d : doubles) {
        const double back = json::decode<double>(json::encode(d));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << json::encode(d);
    }
    // A hard case for parsers that do not round correctly.
    EXPECT_EQ(json::decode<double>("2.2250738585072011e-308"), 2.2250738585072011e-308);
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double d = std::bit_cast<double>((state >> 2) & 0x7fefffffffffffffULL);
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(state >> 33) & 0x7f7fffffU);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(json::decode<double>(json::encode(d))),
                  std::bit_cast<std::uint64_t>(d));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(json::decode<float>(json::encode(f))),
                  std::bit_cast<std::uint32_t>(f));
    }
    EXPECT_EQ(json::encode(3.0), "3.0");
    EXPECT_EQ(json::encode(-0.0), "-0.0");
    EXPECT_EQ(json::decode<double>("3"), 3.0);
    EXPECT_THROW(json::decode<double>("1e400"), json::DecodeError);
    EXPECT_THROW(json::encode(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
}

TEST(Json, RecordsFollowTheConventions) {
    Record r;
    r.a = 5;
    r.level = Level::top;
    r.shades = {Shade::dark, Shade::light};
    r.counts = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(json::encode(r), R"({"a":5,"level":2,"shades":["dark","light"],"counts":{"a":1,"b":2}})");
    r.note = "hi \"there\"\n";
    const Record back = json::decode<Record>(json::encode(r));
    EXPECT_EQ(back.note, r.note);
    EXPECT_EQ(back.level, Level::top);
    EXPECT_EQ(back.shades, r.shades);
    EXPECT_EQ(back.counts, r.counts);
    // Missing or null optionals read as absent; missing required keys and bad raw values fail.
    EXPECT_FALSE(json::decode<Record>(R"({"note":null,"a":1,"level":0,"shades":[],"counts":{}})").note);
    EXPECT_THROW(json::decode<Record>(R"({"level":0,"shades":[],"counts":{}})"), json::DecodeError);
    EXPECT_THROW(json::decode<Record>(R"({"a":1,"level":3,"shades":[],"counts":{}})"), json::DecodeError);
    try {
        json::decode<Record>(R"({"a":1,"level":1,"shades":["light","grey"],"counts":{}})");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.path(), "shades[1]");
    }
}

TEST(Json, EnumerationsWithPayloadHaveExactlyOneKey) {
    EXPECT_EQ(json::encode(Shape{Pair{7, Shade::dark}}), R"({"pair":{"_0":7,"_1":"dark"}})");
    EXPECT_EQ(json::encode(Shape{Empty{}}), R"({"empty":{}})");
    EXPECT_EQ(std::get<Circle>(json::decode<Shape>(R"({"circle":{"radius":2.5},"other":1})")).radius, 2.5);
    for (const char* bad : {R"({"circle":{"radius":1},"empty":{}})", R"({})", R"({"square":{}})"}) {
        try {
            json::decode<Shape>(bad);
            ADD_FAILURE() << bad;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), "Invalid number of keys found, expected one.") << bad;
        }
    }
}

TEST(Json, WritersOrderKeys) {
    const json::Value v = json::parse(R"({"b":[1,{"d":true,"c":null}],"a":"x","e":{}})");
    EXPECT_EQ(json::write(v), R"({"b":[1,{"d":true,"c":null}],"a":"x","e":{}})");
    EXPECT_EQ(json::writeSorted(v), R"({"a":"x","b":[1,{"c":null,"d":true}],"e":{}})");
    EXPECT_EQ(json::writePretty(v), "{\n  \"a\" : \"x\",\n  \"b\" : [\n    1,\n    {\n      \"c\" : null,\n"
                                    "      \"d\" : true\n    }\n  ],\n  \"e\" : {}\n}");
    EXPECT_EQ(json::parse(json::writePretty(v)), v);
}

TEST(Json, UntrustedInputIsBounded) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_THROW(json::parse(deep), json::DecodeError);
    EXPECT_NO_THROW(json::parse(deep, {.maxDepth = 128}));
    EXPECT_THROW(json::parse(R"({"a":1})", {.maxBytes = 4}), json::DecodeError);
    for (const char* bad : {"", "{", R"({"a":1} x)", "[1,]", "nul", "\"\xff\"", "[1e99999]"})
        EXPECT_THROW(json::parse(bad), json::DecodeError) << bad;
    // Every value counts against the allowance: scalars, arrays and objects alike.
    EXPECT_NO_THROW(json::parse(R"([0,{"a":"x"},null])", {.maxValues = 5}));
    for (const char* over : {R"([0,{"a":"x"},null,1])", R"([[[[[[]]]]]])", R"([0.5,true,false,"s",{}])"}) {
        try {
            json::parse(over, {.maxValues = 5});
            ADD_FAILURE() << over;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), "The document holds too many values (at most 5).") << over;
        }
    }
}

TEST(Json, NumbersTooSmallForADoubleReadAsZero) {
    const std::pair<const char*, double> cases[] = {
        {"1e-400", 0.0}, {"-1e-400", -0.0}, {"0.5e-330", 0.0}, {"123.4e-500", 0.0}, {"2.5e-3", 0.0025},
    };
    for (const auto& [text, expected] : cases) {
        const double read = json::decode<double>(text);
        EXPECT_EQ(read, expected) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
    for (const char* tooLarge : {"1e400", "-1e400", "123456789e305", "0.001e312"})
        EXPECT_THROW(json::decode<double>(tooLarge), json::DecodeError) << tooLarge;
}

TEST(Base64, RoundTripAndStrictness) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
    for (const auto& [plain, coded] : cases) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(base64::encode(bytes), coded);
        EXPECT_EQ(base64::decode(coded), bytes);
    }
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="})
        EXPECT_FALSE(base64::decode(bad)) << bad;
    const json::Bytes bytes{{0, 255, 17}};
    EXPECT_EQ(json::decode<json::Bytes>(json::encode(bytes)), bytes);
}

} // namespace
} // namespace om
