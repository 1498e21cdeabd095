// Reading records straight from text: the pull reader takes and refuses exactly the texts the tree
// parser does, and the decoder gives what the codecs give for the tree, errors and their paths included.
#include "OstrelCore/Core/Json/TextDecoder.hpp"
#include "OstrelCore/Core/Json/TextEncoder.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/ProductionVillage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace om {
namespace {

enum class Tint : std::uint8_t { red, green };
enum class Rank : std::uint8_t { low = 0, high = 1 };

} // namespace

template <>
struct EnumTraits<Tint> {
    static constexpr auto names = std::to_array<std::string_view>({"red", "green"});
};
template <>
struct EnumTraits<Rank> {
    static constexpr auto names = std::to_array<std::string_view>({"low", "high"});
    static constexpr bool integerRaw = true;
};

namespace {

struct Walk {
    static constexpr std::string_view caseName = "walk";
    std::int64_t steps = 0;
    friend bool operator==(const Walk&, const Walk&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("steps", &Walk::steps)}; }
};
struct Rest {
    static constexpr std::string_view caseName = "rest";
    friend bool operator==(const Rest&, const Rest&) = default;
    static constexpr auto jsonFields() { return json::Fields{}; }
};

struct Part {
    float weight = 0;
    std::uint8_t size = 0;
    std::optional<Tint> tint;
    friend bool operator==(const Part&, const Part&) = default;
    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{field("weight", &Part::weight), field("size", &Part::size),
                            field("tint", &Part::tint)};
    }
};

struct Sample {
    std::int64_t id = 0;
    std::optional<std::string> name = "unnamed"; // a missing key reads as absent, whatever the default
    Rank rank = Rank::low;
    std::vector<bool> flags;
    std::vector<std::optional<double>> gaps;
    std::map<std::int64_t, Tint> byId;
    std::map<Tint, std::vector<std::uint64_t>> byTint;
    std::variant<Walk, Rest> doing;
    Store<Part> parts;
    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{
            field("id", &Sample::id),         field("name", &Sample::name),   field("rank", &Sample::rank),
            field("flags", &Sample::flags),   field("gaps", &Sample::gaps),   field("byId", &Sample::byId),
            field("byTint", &Sample::byTint), field("doing", &Sample::doing), field("parts", &Sample::parts)};
    }
};

// What the tree path makes of a text: the value written again, or the error as it would be shown.
template <class T>
std::string throughTree(std::string_view text, const json::ParseLimits& limits) {
    try {
        return "read " + json::encode(json::fromJson<T>(json::parse(text, limits)));
    } catch (const json::DecodeError& e) {
        return e.what();
    }
}

template <class T>
std::string throughText(std::string_view text, const json::ParseLimits& limits) {
    try {
        return "read " + json::encode(json::decodeText<T>(text, limits));
    } catch (const json::DecodeError& e) {
        return e.what();
    }
}

// The same read a few bytes at a time through a small window, so that tokens lie across its edge; text
// that is not JSON is only a fault here, without the parser's words.
template <class T>
std::string throughWindow(std::string_view text, const json::ParseLimits& limits) {
    std::size_t at = 0;
    const json::TextReader::Source trickle = [&](char* into, std::size_t room) {
        const std::size_t n = std::min({room, text.size() - at, at % 5 + 1});
        std::copy_n(text.data() + at, n, into);
        at += n;
        return n;
    };
    try {
        json::TextReader in(trickle, limits, 4);
        T value{};
        json::readDocument(in, value);
        return "read " + json::encode(value);
    } catch (const json::DecodeError& e) {
        return e.what();
    } catch (const json::TextReader::Fault&) {
        return "a fault";
    }
}

TEST(TextDecoder, ReaderTakesAndRefusesWhatTheParserDoes) {
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    const std::string deep65 = std::string(65, '[') + std::string(65, ']');
    const std::string texts[] = {
        // numbers and their kinds
        "0", "-0", "-0.0", "7", "-7", "3.0", "1e2", "1E+2", "2.5e-3", "9223372036854775807",
        "9223372036854775808", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "123456789012345678901234567890", "1e-400", "-1e-400", "1e400", "00", "01",
        "-", "1.", "1.e5", ".5", "1e", "+1", "0x10", "1 2", " 1 ",
        // literals and structure
        "true", "false", "null", "nul", "tru", "[]", "{}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}",
        "[1 2]", "{\"a\":1}x", "", "   ", "[", "{", "]", deep64, deep65, "{\"a\":{\"b\":[{}, [], \"\"]}}",
        // strings: escapes, control bytes, UTF-8
        R"("plain")", R"("\"\\\/\b\f\n\r\t")", R"("\u00e9\u20AC")", R"("\ud83d\ude00")", R"("\ud800")",
        R"("\udc00")", R"("\ud800\u0041")", R"("\x")", R"("\u12")", "\"tab\there\"", "\"\x7f\"",
        "\"\xc3\xa9\"", "\"\xe2\x82\xac\"", "\"\xf0\x9f\x98\x80\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xff\"", "\"\xe2\x82\"", "\"unterminated", "\"a\\\"",
        // keys
        R"({"\u0061":1,"a":2})", "{\"\xc3\xa9\":true}", "{1:2}", R"({"a":{"a":1},"b":[{"a":2}]})",
        R"({"a":1,"b":{"c":2,"c":3}})", R"({"a":1,"b":{},"a":1})",
        // value counts
        R"([0,{"a":"x"},null])", R"([0,{"a":"x"},null,1])", R"([[[[[[]]]]]])"};
    const json::ParseLimits limits{.maxValues = 5};
    const json::ParseLimits roomy{};
    for (const std::string& text : texts) {
        for (const json::ParseLimits& l : {limits, roomy}) {
            std::string treeResult;
            try {
                treeResult = json::write(json::parse(text, l));
            } catch (const json::DecodeError& e) {
                treeResult = e.what();
            }
            std::string textResult;
            try {
                textResult = json::write(json::decodeText<json::Value>(text, l));
            } catch (const json::DecodeError& e) {
                textResult = e.what();
            }
            EXPECT_EQ(textResult, treeResult) << text << " with at most " << l.maxValues << " values";
            if (textResult != treeResult) continue;
            // Passing over the value takes and refuses the same.
            bool skipped = true;
            try {
                json::TextReader in(text, l);
                in.skip();
                in.finish();
            } catch (const json::TextReader::Fault&) {
                skipped = false;
            }
            EXPECT_EQ(skipped, treeResult.find("The d") != 0) << text; // "The data…", "The document…"
            // Read a few bytes at a time through a small window, the text reads the same.
            std::size_t at = 0;
            const json::TextReader::Source trickle = [&](char* into, std::size_t room) {
                const std::size_t n = std::min({room, text.size() - at, at % 3 + 1});
                std::copy_n(text.data() + at, n, into);
                at += n;
                return n;
            };
            std::string windowResult;
            try {
                json::TextReader in(trickle, l, 4);
                json::Value read;
                json::readDocument(in, read);
                windowResult = json::write(read);
            } catch (const json::TextReader::Fault&) {
                windowResult = treeResult.find("The d") == 0 ? treeResult : "a fault";
            }
            EXPECT_EQ(windowResult, treeResult) << text << " through a window";
        }
    }
    // The kinds of numbers the reader keeps are the parser's.
    for (const char* number : {"-0", "9223372036854775808", "-9223372036854775809", "3.0"}) {
        json::TextReader in(number, {});
        EXPECT_EQ(in.scalar().kind(), json::parse(number).kind()) << number;
    }
}

TEST(TextDecoder, RecordsAndErrorsAreWhatTheTreeGives) {
    const std::string good =
        R"({"id":4,"name":"ada","rank":1,"flags":[true,false],"gaps":[0.5,null,-0.0],"byId":{"3":"green","-2":"red"},)"
        R"("byTint":{"red":[1,18446744073709551615]},"doing":{"walk":{"steps":12}},)"
        R"("parts":{"slots":[null,{"weight":0.25,"size":7,"tint":"green"},{"weight":1e-400,"size":0}],"count":2}})";
    const auto edit = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string texts[] = {
        good,
        edit(R"("name":"ada",)", ""),                       // a missing optional
        edit(R"("name":"ada")", R"("name":null)"),          // a null optional
        edit(R"("id":4)", R"("id":4,"unknown":[{"x":1}])"), // an unknown key
        // a repeated key is refused both ways, whichever of its values would read
        edit(R"("id":4)", R"("id":4,"id":5)"),
        edit(R"("id":4)", R"("id":"4","id":4)"),
        edit(R"("id":4)", R"("id":4,"unknown":1,"unknown":2)"),
        edit(R"("steps":12)", R"("steps":12,"steps":12)"),
        edit(R"({"walk":{"steps":12}})", R"({"rest":{}})"),
        edit(R"({"walk":{"steps":12}})", R"({"rest":{},"note":1})"), // keys that name no case
        edit(R"("id":4,)", R"("id":3.0,)"),                          // a whole number written with a fraction
        // errors and their paths
        edit(R"("id":4,)", ""),
        edit(R"("id":4)", R"("id":"4")"),
        edit(R"("id":4)", R"("id":null)"),
        edit(R"("id":4)", R"("id":9223372036854775808)"),
        edit(R"("id":4)", R"("id":4.5)"),
        edit(R"("rank":1)", R"("rank":2)"),
        edit(R"("rank":1)", R"("rank":"high")"),
        edit(R"([true,false])", R"([true,0])"),
        edit(R"([0.5,null,-0.0])", R"([0.5,null,"x"])"),
        edit(R"("3":"green")", R"("3":"blue")"),
        edit(R"("3":"green")", R"("three":"green")"),
        edit(R"({"red":[1,)", R"({"pink":[1,)"),
        edit(R"(18446744073709551615)", "-1"),
        edit(R"({"walk":{"steps":12}})", R"({"walk":{"steps":12},"rest":{}})"),
        edit(R"({"walk":{"steps":12}})", R"({})"),
        edit(R"({"walk":{"steps":12}})", R"({"walk":{}})"),
        edit(R"({"walk":{"steps":12}})", R"(["walk"])"),
        edit(R"("count":2)", R"("count":3)"),
        edit(R"(,"count":2)", ""),
        edit(R"("size":7)", R"("size":300)"),
        edit(R"("weight":0.25)", R"("weight":1e300)"),
        edit(R"("tint":"green")", R"("tint":true)"),
        edit(R"("slots":[)", R"("slots":{)"),
        // a text that is not JSON is described by the parser, even after a record's error
        edit(R"("id":4)", R"("id":"4")") + "]",
        edit(R"("id":4)", R"("id":4,"x":[1,])"),
        "[]",
        "null",
    };
    for (const std::string& text : texts) {
        const auto tree = throughTree<Sample>(text, {});
        const auto direct = throughText<Sample>(text, {});
        EXPECT_EQ(direct, tree) << text;
        // Text that is not JSON is refused, by a fault or by a record's error met first.
        const std::string windowed = throughWindow<Sample>(text, {});
        if (tree.find("The data") == 0)
            EXPECT_NE(windowed.find("read "), 0u) << text << " through a window";
        else
            EXPECT_EQ(windowed, tree) << text << " through a window";
    }
    EXPECT_EQ(throughText<Sample>(edit(R"("id":4)", R"("id":"4","id":4)"), {})
                  .find("The data is not valid JSON (an object names a key twice, at byte "),
              0u);
    const Sample sample = json::decodeText<Sample>(good);
    EXPECT_EQ(sample.parts.count(), 2);
    EXPECT_EQ(sample.parts.find(3)->weight, 0.0f);
    EXPECT_EQ(sample.gaps, (std::vector<std::optional<double>>{0.5, std::nullopt, -0.0}));
    EXPECT_EQ(throughText<Sample>(good, {.maxValues = 20}), throughTree<Sample>(good, {.maxValues = 20}));
    EXPECT_EQ(throughText<Sample>(good, {.maxDepth = 3}), throughTree<Sample>(good, {.maxDepth = 3}));
}

// Numbers as saves hold them, and around the edges of the quick ways of reading them, read bit for bit
// as the parser reads them, into every kind of number.
TEST(TextDecoder, NumbersReadAsTheParserReadsThem) {
    std::vector<std::string> numbers{"0",
                                     "-0",
                                     "0.0",
                                     "-0.0",
                                     "7",
                                     "-7",
                                     "3.0",
                                     "0.1",
                                     "0.5",
                                     "123.456",
                                     "-2.5",
                                     "1e2",
                                     "2.5e-3",
                                     "1.0E+2",
                                     "9007199254740992",
                                     "9007199254740993",
                                     "-9007199254740993",
                                     "9007199254740992.0",
                                     "900719925474099.3",
                                     "0.9007199254740993",
                                     "12345678901234567890",
                                     "123456789012345678",
                                     "1234567890123456789",
                                     "0.0000000000000000000001",
                                     "0.00000000000000000000001",
                                     "4294967295",
                                     "4294967296",
                                     "65535",
                                     "65536",
                                     "255",
                                     "256",
                                     "-1",
                                     "-129",
                                     "-32769",
                                     "3.4028234663852886e38",
                                     "1e39"};
    SplitMix64 random(38);
    for (int i = 0; i < 1000; ++i) {
        const double d = (random.nextDouble() - 0.5) * static_cast<double>(1 << (i % 20));
        std::string written;
        json::appendDouble(written, i % 3 == 0 ? static_cast<double>(static_cast<float>(d)) : d);
        numbers.push_back(written);
        numbers.push_back(std::to_string(static_cast<std::int64_t>(random.next() >> (i % 64))));
    }
    std::string all = "[";
    for (const std::string& number : numbers)
        all += (all.size() > 1 ? "," : "") + number;
    all += ']';
    const auto check = [&](auto sample) {
        using List = std::vector<decltype(sample)>;
        for (const std::string& number : numbers) {
            const std::string text = "[" + number + "]";
            const std::string tree = throughTree<List>(text, {});
            EXPECT_EQ(throughText<List>(text, {}), tree) << number;
            EXPECT_EQ(throughWindow<List>(text, {}), tree) << number << " through a window";
        }
        EXPECT_EQ(throughWindow<List>(all, {}), throughTree<List>(all, {}));
    };
    check(0.0);
    check(0.0f);
    check(std::int64_t{0});
    check(std::uint64_t{0});
    check(std::int32_t{0});
    check(std::uint16_t{0});
    check(std::uint8_t{0});
    check(Rank::low);
}

// An item's place, read straight from text, gives what the tree gives, its errors included.
TEST(TextDecoder, ItemLocationsReadAsTheTreeReadsThem) {
    const char* texts[] = {
        R"({"node":{"_0":46}})", R"({"carried":{"_0":3}})", R"({"packed":{"_0":-2}})",
        R"({"building":{"_0":5,"_1":"storage"}})", R"({"building":{"_1":"output","_0":5}})",
        R"({"node":{"_0":46,"_1":"input","x":[1]}})", R"({"note":1,"node":{"_0":4}})",
        R"({"node":{"_0":4.0}})",
        // errors, in the order the tree finds them
        R"({"node":{"_0":"4"},"carried":{"_0":3}})", R"({"node":{}})", R"({"node":[]})", R"({"node":null})",
        R"({"node":{"_0":null}})", R"({"building":{"_0":5}})", R"({"building":{"_0":5,"_1":"attic"}})",
        R"({"building":{"_0":"x","_1":"attic"}})", R"({})", R"({"x":{"_0":1}})", R"([])", R"("node")", "7",
        // repeated keys are refused, whichever is repeated
        R"({"node":{"_0":4},"node":{"_0":4}})", R"({"node":{"_0":4,"_0":5}})",
        R"({"node":{"_0":4},"x":1,"x":2})"};
    for (const char* text : texts) {
        const std::string tree = throughTree<ItemLocation>(text, {});
        EXPECT_EQ(throughText<ItemLocation>(text, {}), tree) << text;
        const std::string windowed = throughWindow<ItemLocation>(text, {});
        if (tree.find("The data") == 0)
            EXPECT_NE(windowed.find("read "), 0u) << text << " through a window";
        else
            EXPECT_EQ(windowed, tree) << text << " through a window";
    }
}

// A real save, with roads, carriers, goods on the move, reads back the same both ways, and written or
// read a piece at a time it is the same text.
TEST(TextDecoder, ASaveReadsAsItsTreeReads) {
    const auto village = test::productionVillage(21, true);
    village.sim->run(1500);
    const std::string file = SaveGame::encode(*village.sim, CameraView{1, 2, 3, 4, 5});
    std::string pieces;
    std::size_t writes = 0;
    json::ChunkedText chunked{[&](std::string_view piece) { pieces += piece, ++writes; }, 4096};
    const WorldState saved = village.sim->saveState();
    json::appendText(chunked, saved);
    chunked.flush();
    std::string whole;
    json::appendText(whole, saved);
    EXPECT_EQ(pieces, whole);
    EXPECT_GT(writes, whole.size() / 8192);
    std::size_t at = 0;
    const SaveGame windowed = SaveGame::read([&](char* into, std::size_t room) {
        const std::size_t n = std::min(room, file.size() - at);
        std::copy_n(file.data() + at, n, into);
        at += n;
        return n;
    });
    const SaveGame direct = SaveGame::read(file);
    const SaveGame tree = json::fromJson<SaveGame>(json::parse(file, SaveGame::limits()));
    std::string a;
    std::string b;
    json::appendText(a, direct);
    json::appendText(b, tree);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.substr(a.find(",\"state\"")), file.substr(file.find(",\"state\"")));
    std::string c;
    json::appendText(c, windowed);
    EXPECT_EQ(c, a);
}

} // namespace
} // namespace om
