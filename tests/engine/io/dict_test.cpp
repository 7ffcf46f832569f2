/*
 * Settles what the Dict helpers return for each kind of JSON value, which texts the parser
 * accepts, and what the writers produce. Getter cases wrap a raw JSON value under the key "v"
 * through record, then read it back with several helpers that must agree with one another. Parser
 * cases compare is_whole_json and parse_json on the same text, and parse_json with Dict::parse,
 * using kinds to see number types that the written text hides. The remaining cases cover values
 * JSON cannot express, equality, and records emptied by release.
 */
#include "engine/io/dict.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {
constexpr int64_t I64_MAX = INT64_MAX;
constexpr int64_t I64_MIN = INT64_MIN;

// `raw` is the JSON text of the value under "v"; nullptr means no such key.
Dict record(const char* raw) {
  if (!raw) return Dict::object();
  // The text goes in as it stands, so a string value must bring its own quotes: "\"12\"" makes a
  // string and "12" a number.
  auto d = parse_json(std::string("{\"v\":") + raw + "}");
  // A row that does not parse is reported here, and the caller goes on with an empty object.
  EXPECT_TRUE(d.has_value()) << raw;
  return d.value_or(Dict::object());
}
}  // namespace

TEST(Dict, GettersFollowOneRuleForEveryType) {
  // The fields are the expected results of the getters. -1 and "d" are the defaults passed in, so
  // they also mean "no value"; a row whose real value was -1 or "d" would break the has_value and
  // is_string checks below.
  struct Case {
    const char* raw;
    int i;
    int64_t i64;
    double f;
    std::optional<int64_t> integral;
    int64_t numeric_string;
    const char* id;
  };
  // Reals are cut toward zero (12.5 gives 12, -12.5 gives -12) and values out of range stop at the
  // nearest limit, as 3000000000 does at INT_MAX. The integral column is stricter: 12.0 counts as
  // 12, but 12.5 and 9223372036854775808, one past the int64 maximum, give nothing. The id column
  // still keeps that last number's exact digits.
  const Case cases[] = {
      {nullptr, -1, -1, -1.0, std::nullopt, -1, "d"},
      {"null", -1, -1, -1.0, std::nullopt, -1, "d"},
      {"\"12\"", -1, -1, -1.0, std::nullopt, 12, "12"},
      {"\"12.5\"", -1, -1, -1.0, std::nullopt, 12, "12.5"},
      {"\"abc\"", -1, -1, -1.0, std::nullopt, -1, "abc"},
      {"\"\"", -1, -1, -1.0, std::nullopt, -1, ""},
      {"true", -1, -1, -1.0, std::nullopt, -1, "d"},
      {"12", 12, 12, 12.0, 12, 12, "12"},
      {"-7", -7, -7, -7.0, -7, -7, "-7"},
      {"12.0", 12, 12, 12.0, 12, 12, "12"},
      {"12.5", 12, 12, 12.5, std::nullopt, 12, "12.5"},
      {"-12.5", -12, -12, -12.5, std::nullopt, -12, "-12.5"},
      {"1e300", INT_MAX, I64_MAX, 1e300, std::nullopt, I64_MAX, "1e+300"},
      {"-1e300", INT_MIN, I64_MIN, -1e300, std::nullopt, I64_MIN, "-1e+300"},
      {"3000000000", INT_MAX, 3000000000, 3e9, 3000000000, 3000000000, "3000000000"},
      {"9223372036854775807", INT_MAX, I64_MAX, 9223372036854775807.0, I64_MAX, I64_MAX, "9223372036854775807"},
      {"9223372036854775808", INT_MAX, I64_MAX, 9223372036854775808.0, std::nullopt, I64_MAX,
       "9223372036854775808"},
      {"-9223372036854775808", INT_MIN, I64_MIN, -9223372036854775808.0, I64_MIN, I64_MIN, "-9223372036854775808"},
      // Beyond uint64 the parser keeps a real.
      {"18446744073709551616", INT_MAX, I64_MAX, 18446744073709551616.0, std::nullopt, I64_MAX,
       "1.8446744073709552e+19"},
      {"{}", -1, -1, -1.0, std::nullopt, -1, "d"},
      {"[12]", -1, -1, -1.0, std::nullopt, -1, "d"},
  };
  for (const auto& c : cases) {
    const Dict d = record(c.raw);
    const char* name = c.raw ? c.raw : "(missing)";
    EXPECT_EQ(get_int(d, "v", -1), c.i) << name;
    EXPECT_EQ(get_int64(d, "v", -1), c.i64) << name;
    EXPECT_EQ(get_float(d, "v", -1.0), c.f) << name;
    EXPECT_EQ(get_integral(d, "v"), c.integral) << name;
    EXPECT_EQ(get_int_or_numeric_string(d, "v", -1), c.numeric_string) << name;
    EXPECT_EQ(get_id_str(d, "v", "d"), c.id) << name;
    // The optional forms are absent exactly where the defaults come back.
    const auto numeric = find_int64_or_numeric_string(d, "v");
    EXPECT_EQ(numeric.value_or(-1), c.numeric_string) << name;
    EXPECT_EQ(numeric.has_value(), c.numeric_string != -1) << name;
    const Dict* v = find(d, "v");
    // A missing key makes find return null, so the pointer is tested before value_int64 reads
    // through it.
    const auto whole = v ? value_int64(*v) : std::nullopt;
    EXPECT_EQ(whole.value_or(-1), c.i64) << name;
    EXPECT_EQ(whole.has_value(), c.i64 != -1) << name;
    // Clamping the int64 result must give the same answer as get_int, so the two ways of reading
    // an int cannot drift apart.
    EXPECT_EQ(clamp_to_int(whole.value_or(-1)), c.i) << name;
    // Only strings are strings and only bools are bools.
    const bool is_string = c.raw && c.raw[0] == '"';
    // The empty string also differs from "d", so it counts as a string that is present, not as a
    // missing one.
    EXPECT_EQ(get_str(d, "v", "d") != "d", is_string) << name;
    EXPECT_EQ(get_bool(d, "v", false), c.raw && std::string(c.raw) == "true") << name;
    // A key holding null is reported as absent, just like a missing key.
    EXPECT_EQ(has(d, "v"), c.raw && std::string(c.raw) != "null") << name;
  }
}

TEST(Dict, ContainersAndNonObjects) {
  const Dict d = record("{\"a\":{\"x\":1},\"b\":[1,2]}");
  const Dict& v = dict_ref(d, "v");
  EXPECT_EQ(get_int(dict_ref(v, "a"), "x"), 1);
  // The extra parentheses keep the macro from splitting the braced initializer at its comma.
  EXPECT_EQ(get_dict(v, "a"), (Dict{{"x", 1}}));
  EXPECT_EQ(get_array(v, "b").size(), 2u);
  // Wrong containers give empty ones of the asked kind.
  EXPECT_TRUE(get_dict(v, "b").is_object() && get_dict(v, "b").empty());
  // An empty array is returned in place of the object, so a caller can loop over the result
  // without checking its kind first.
  EXPECT_TRUE(get_array(v, "a").is_array() && get_array(v, "a").empty());
  EXPECT_TRUE(array_ref(v, "missing").is_array());
  // Getters on something that is no object never throw.
  for (const Dict& not_object : {Dict(), Dict(5), Dict("s"), Dict::array({1, 2})}) {
    EXPECT_EQ(find(not_object, "v"), nullptr);
    EXPECT_EQ(get_int(not_object, "v", 3), 3);
    EXPECT_EQ(get_str(not_object, "v", "x"), "x");
    EXPECT_TRUE(get_dict(not_object, "v").is_object());
  }
  // Blanks around the number inside the string are ignored.
  EXPECT_EQ(get_float_or_numeric_string(record("\" 2.5 \""), "v"), 2.5);
  EXPECT_EQ(get_float_or_numeric_string(record("\"x\""), "v", 9.0), 9.0);
  EXPECT_EQ(find_float_or_numeric_string(record("\" 2.5 \""), "v"), 2.5);
  EXPECT_EQ(find_float_or_numeric_string(record("-3"), "v"), -3.0);
  // The texts "nan" and "inf" are refused although common number parsers accept them, so a string
  // cannot bring in a non-finite value.
  for (const char* absent : {"\"x\"", "\"nan\"", "\"inf\"", "true", "null", "{}"}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(find_float_or_numeric_string(record(absent), "v"), std::nullopt);
  }
}

TEST(Dict, NonFiniteValuesBuiltInCodeAreDefaultsAndWriteAsNull) {
  // JSON text has no spelling for NaN or infinity, so these values are assigned directly rather
  // than parsed.
  Dict d = Dict::object();
  d["nan"] = std::nan("");
  d["inf"] = INFINITY;
  EXPECT_EQ(get_int(d, "nan", 4), 4);
  EXPECT_EQ(get_int64(d, "inf", 4), 4);
  EXPECT_EQ(get_float(d, "inf", 4.0), 4.0);
  EXPECT_EQ(get_integral(d, "nan"), std::nullopt);
  EXPECT_EQ(get_id_str(d, "inf", "d"), "d");
  EXPECT_EQ(to_compact(d), "{\"nan\":null,\"inf\":null}");
  // Invalid UTF-8 put in by code never makes the writer throw.
  d["bad"] = std::string("a\xff");
  // The stray byte 0xFF is written as EF BF BD, the UTF-8 form of the replacement character
  // U+FFFD. The keys keep the order in which they were added.
  EXPECT_EQ(to_compact(d), "{\"nan\":null,\"inf\":null,\"bad\":\"a\xEF\xBF\xBD\"}");
  EXPECT_NE(to_sorted_compact(d).find("\"bad\""), std::string::npos);
}

TEST(Dict, WholeDocumentCheck) {
  struct Case {
    std::string text;
    bool whole;
  };
  // 100 nested arrays pass and 600 fail, so the depth limit lies between them; the MAX_JSON_DEPTH
  // rows test the exact edge. Texts with a NUL byte need the explicit length, since a plain
  // literal would end there and "{}\0" would pass as "{}".
  const Case cases[] = {
      {"{}", true},           {" [1] ", true},          {"\n{\"a\":1}\r\n", true}, {"1", true},
      {"\"a\"", true},        {"null", true},           {"{} {}", false},          {"{", false},
      {"", false},            {"   ", false},           {"[1,]", false},           {"{}x", false},
      {"[1e400]", false},     {"[1] // c", false},    {"{\"a\":\"\xff\"}", false}, {"{'a':1}", false},     {"[1][2]", false},
      {std::string(100, '[') + std::string(100, ']'), true},
      {std::string(600, '[') + std::string(600, ']'), false},
      {std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'), true},
      {std::string(MAX_JSON_DEPTH + 1, '[') + std::string(MAX_JSON_DEPTH + 1, ']'), false},
      {std::string(MAX_JSON_DEPTH, '['), false},  // short enough to skip the count, still not JSON
      {"[\"" + std::string(600, '[') + "\"]", true},  // brackets inside strings do not nest
      // A NUL byte is text like any other, never an end.
      {std::string("{\"type\":\"chat\",\"text\":\"x\"}\0junk", 29), false},
      {std::string("{}\0", 3), false},
      {std::string("\0{}", 3), false},
      {std::string("{\"a\":\"x\0y\"}", 11), false},
  };
  for (const auto& c : cases) {
    // Messages show the first 40 characters, as some rows are over a thousand brackets long.
    EXPECT_EQ(is_whole_json(c.text), c.whole) << c.text.substr(0, 40);
    std::string error;
    EXPECT_EQ(parse_json(c.text, &error).has_value(), c.whole) << c.text.substr(0, 40);
    // The error text must be filled on each refusal and stay empty on success. The string is new
    // in each round, so an earlier message cannot leak in.
    EXPECT_EQ(error.empty(), c.whole) << c.text.substr(0, 40);
  }
  std::string error;
  // The text is valid JSON, so the refusal must come from the object check, and the message has to
  // say so.
  EXPECT_FALSE(parse_object("[1]", &error).has_value());
  EXPECT_NE(error.find("not an object"), std::string::npos);
  EXPECT_TRUE(parse_object(" {\"a\":1} ").has_value());
}

// Every value's kind, depth first: unsigned, signed and real numbers apart.
std::string kinds(const Dict& d) {
  // One character stands for each value's type. For [1,-1] that makes three: one for the array,
  // then two different ones for the unsigned and the signed number.
  std::string out(1, char('0' + int(d.type())));
  // Iterating a scalar yields the scalar itself, so without this test the recursion would not end.
  if (d.is_structured())
    for (const auto& v : d) out += kinds(v);
  return out;
}

// Server lines go through a faster reader than files; the record must be
// the reference parser's, key order, number kinds and all, and the same
// texts refused.
TEST(Dict, ParsedRecordsMatchTheReferenceParser) {
  // A real too small for a double, 1e-400, is accepted here, while the too large 1e400 is among
  // the refused texts below.
  const std::string texts[] = {
      R"({"type":"player_move","username":"p17","x":1024.5,"y":733.25,"anim":"walk"})",
      R"({"n":[0,7,-7,12.0,1e2,-1.5e-3,9223372036854775807,9223372036854775808,-9223372036854775808]})",
      R"({"big":18446744073709551616,"bigger":-9223372036854775809})",  // past 64 bits: reals
      R"({"tiny":1e-400})",
      R"({"zero":-0,"near":-0.5,"small":-0e1})",
      R"({"a":1,"b":2,"a":{"x":3}})",  // a key given twice keeps its first place and its last value
      R"({"s":"ação \u00e7 \ud83d\ude00 \" \\ \/ \n \u0000 end"})",
      R"({"e":{},"l":[],"z":null,"t":true,"f":false,"deep":[[[{"k":[1,{"m":"n"}]}]]]})",
      "\xEF\xBB\xBF{\"bom\":1}",
      " \t\r\n[1, 2 ,3]\n",
      "\"only a string\"",
      "42",
      R"({"equip":{"head":"helm_iron","chest":null},"equipLevel":{"head":3}})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Dict want;
    // Dict::parse throws on bad input, so a text the reference itself refuses stops the test here
    // instead of being compared.
    ASSERT_NO_THROW(want = Dict::parse(text));
    const auto got = parse_json(text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(to_compact(*got), to_compact(want));
    // The written text shows key order and values, but a signed 7 and an unsigned 7 print alike;
    // kinds tells them apart.
    EXPECT_EQ(kinds(*got), kinds(want));
  }
  const std::string refused[] = {
      R"({"a":1,})", R"({"a":"\ud800"})", "[1e400]", "{\"a\":\"\xff\"}", "[01]", "[\"tab\there\"]", "{} {}", "[",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parse_json(text, &error).has_value());
    EXPECT_FALSE(error.empty());
    // The reference must refuse the text as well, which keeps this list to inputs on which both
    // parsers agree.
    EXPECT_FALSE(Dict::accept(text));
  }
}

TEST(Dict, WritersKeepOrSortKeysAndNeverRoundReals) {
  // The keys are out of order at both levels, so the sorted writers have to move b behind a and z
  // behind y. 12.0 must keep its ".0", or it would read back as an integer.
  const std::string text = "{\"b\":1,\"a\":[1.5,0.1,12.0],\"c\":{\"z\":null,\"y\":\"ção\"}}";
  const auto d = parse_json(text);
  ASSERT_TRUE(d);
  EXPECT_EQ(to_compact(*d), text);
  EXPECT_EQ(to_sorted_compact(*d), "{\"a\":[1.5,0.1,12.0],\"b\":1,\"c\":{\"y\":\"ção\",\"z\":null}}");
  EXPECT_EQ(to_sorted_indented(*d, 1),
            "{\n \"a\": [\n  1.5,\n  0.1,\n  12.0\n ],\n \"b\": 1,\n \"c\": {\n  \"y\": \"ção\",\n  \"z\": null\n }\n}");
  // Sixteen digits are enough here for the text to read back as the same double.
  EXPECT_EQ(to_compact(Dict(1.0 / 3.0)), "0.3333333333333333");
}

TEST(Dict, DeepEqualityIgnoresKeyOrderOnly) {
  const auto a = parse_json("{\"x\":1,\"y\":{\"p\":[1,2],\"q\":\"s\"}}");
  // Beside the changed key order, this text has 1.0 and 2.0 where the first has 1 and 2.
  // deep_equal accepts both differences, while same_text, which goes by the written form, does
  // not.
  const auto b = parse_json("{\"y\":{\"q\":\"s\",\"p\":[1,2.0]},\"x\":1.0}");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(deep_equal(*a, *b));
  EXPECT_FALSE(same_text(*a, *b));
  EXPECT_TRUE(same_text(*a, *parse_json(to_compact(*a))));
  struct Case {
    const char* l;
    const char* r;
    bool equal;
  };
  // Array order counts, a null member is not the same as an absent one, and a string is not equal
  // to the number it spells. The results are dereferenced unchecked below, so each text must be
  // valid JSON.
  const Case cases[] = {{"[1,2]", "[2,1]", false}, {"{\"a\":1}", "{\"a\":1,\"b\":2}", false},
                        {"{\"a\":\"1\"}", "{\"a\":1}", false}, {"[]", "{}", false},
                        {"{\"a\":null}", "{}", false},        {"12", "12.0", true},
                        {"[[{}]]", "[[{}]]", true}};
  for (const auto& c : cases) EXPECT_EQ(deep_equal(*parse_json(c.l), *parse_json(c.r)), c.equal) << c.l << " " << c.r;
  EXPECT_TRUE(same_id(Dict(7), Dict("7")));
  EXPECT_TRUE(same_id(Dict(7.0), Dict("7")));
  // Ids are compared as text, so "07" is not 7 even though both denote the same number.
  EXPECT_FALSE(same_id(Dict(7), Dict("07")));
  // Null carries no id, and two values without an id do not match each other.
  EXPECT_FALSE(same_id(Dict(), Dict()));
}

// A record released from its leaves is left empty of its own kind and can
// be filled again; what it held is freed once (the sanitizer build checks).
TEST(Dict, ReleasedRecordsAreEmptyAndReusable) {
  struct Case {
    std::string text;
    std::string left;
  };
  // The string sits inside MAX_JSON_DEPTH - 1 arrays, so release meets nesting close to the limit
  // in a text that still parses.
  const std::string deep = std::string(MAX_JSON_DEPTH - 1, '[') + "\"fundo\"" + std::string(MAX_JSON_DEPTH - 1, ']');
  // Containers end up empty but keep their kind, while a bare string or number keeps its value.
  const Case cases[] = {
      {R"({"a":{"b":[1,"texto bem mais longo que um buffer curto",{"c":null}]},"d":"x"})", "{}"},
      {R"([[],[{}],"s",[[["ação"]]]])", "[]"},
      {deep, "[]"},
      {R"("só texto")", R"("só texto")"},
      {"12", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    // This local hides the record helper above for the rest of the loop body.
    auto record = parse_json(c.text);
    ASSERT_TRUE(record);
    release(*record);
    EXPECT_EQ(to_compact(*record), c.left);
    // Filling the container again shows that release left a usable object or array; scalars have
    // nothing to refill and skip both branches.
    if (record->is_object()) {
      (*record)["again"] = Dict::array({1, "dois"});
      EXPECT_EQ(to_compact(*record), R"({"again":[1,"dois"]})");
    } else if (record->is_array()) {
      record->push_back("de novo");
      EXPECT_EQ(to_compact(*record), R"(["de novo"])");
    }
  }
}

}  // namespace engine
