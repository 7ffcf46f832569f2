#include "engine/io/json_view.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/dict.h"

namespace engine {
namespace {

// Every getter on the view of `text` answers as the same getter on the
// record parse_json builds from it, for each key (present, absent, null,
// of every type).
void expect_reads_as_record(const std::string& text, const std::vector<std::string>& keys) {
  SCOPED_TRACE(text);
  JsonLineReader reader;
  const auto view = reader.read(text);
  ASSERT_TRUE(view.has_value());
  const auto record = parse_json(text);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(to_dict(*view), *record);
  EXPECT_EQ(to_compact(to_dict(*view)), to_compact(*record)) << "types or key order differ";
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(has(*view, key), has(*record, key));
    EXPECT_EQ(get_int(*view, key, -3), get_int(*record, key, -3));
    EXPECT_EQ(get_int64(*view, key, -3), get_int64(*record, key, -3));
    EXPECT_EQ(get_float(*view, key, -3.5), get_float(*record, key, -3.5));
    EXPECT_EQ(get_str(*view, key, "d"), get_str(*record, key, "d"));
    EXPECT_EQ(get_bool(*view, key, true), get_bool(*record, key, true));
    EXPECT_EQ(get_bool(*view, key, false), get_bool(*record, key, false));
    EXPECT_EQ(get_id_str(*view, key, "d"), get_id_str(*record, key, "d"));
    EXPECT_EQ(to_compact(dict_ref(*view, key)), to_compact(dict_ref(*record, key)));
    EXPECT_EQ(to_compact(array_ref(*view, key)), to_compact(array_ref(*record, key)));
    const auto v = find(*view, key);
    const Dict* r = find(*record, key);
    ASSERT_EQ(v.has_value(), r != nullptr);
    if (r) {
      EXPECT_EQ(value_int64(*v), value_int64(*r));
    }
  }
}

TEST(JsonView, GettersAnswerAsTheRecordOfTheSameText) {
  const std::vector<std::string> values = {
      "null", "true", "false", "0", "12", "-7", "12.0", "12.5", "-12.5", "1e300", "-1e300", "3000000000",
      "9223372036854775807", "9223372036854775808", "-9223372036854775808", "18446744073709551615",
      R"("")", R"("12")", R"("abc")", R"("ação já")", R"("\u00e9\n")", "{}", R"({"a":1})", "[]", "[1,\"x\",null]",
  };
  for (const auto& v : values) expect_reads_as_record("{\"v\":" + v + ",\"w\":1}", {"v", "w", "missing", ""});
}

TEST(JsonView, KeyGivenTwiceReadsItsLastValue) {
  for (const std::string text : {R"({"a":1,"b":2,"a":"x"})", R"({"a":"x","a":null})", R"({"a":null,"a":3})",
                                 R"({"a":{"k":1},"a":[2]})"})
    expect_reads_as_record(text, {"a", "b"});
}

TEST(JsonView, NestedValuesAndWalksFollowTheText) {
  const std::string text = R"({"type":"t","list":[{"id":7},{"id":"7"},3],"obj":{"x":1.5,"y":-2}})";
  expect_reads_as_record(text, {"type", "list", "obj"});
  JsonLineReader reader;
  const auto root = reader.read(text);
  ASSERT_TRUE(root);
  std::vector<std::string> keys;
  root->for_each_field([&keys](std::string_view k, const JsonView&) { keys.emplace_back(k); });
  EXPECT_EQ(keys, (std::vector<std::string>{"type", "list", "obj"}));
  std::vector<std::string> ids;
  find(*root, "list")->for_each_item([&ids](const JsonView& item) { ids.push_back(get_id_str(item, "id", "-")); });
  EXPECT_EQ(ids, (std::vector<std::string>{"7", "7", "-"}));
  EXPECT_EQ(get_float(*find(*root, "obj"), "x"), 1.5);
  // A scalar or array is no object: every field reads as its default.
  EXPECT_EQ(get_int(*find(*root, "list"), "id", -1), -1);
  EXPECT_FALSE(JsonView().find("type"));
  EXPECT_EQ(JsonView().kind(), JsonView::Kind::Null);
}

// Nested values are read from the line's one table: records built from any
// depth match the parser's, keys given twice inside nested objects too.
TEST(JsonView, NestedRecordsAreTheParsersRecords) {
  const std::string texts[] = {
      R"({"a":{"b":{"c":[1,-2,3.5,"x",null,true,{"d":[]}]}},"e":[[],[[{}]],[1,[2,[3]]]]})",
      R"({"o":{"k":1,"j":2,"k":"again"},"list":[{"id":1,"id":2},{"id":3}],"o":{"z":0}})",
      R"({"n":[9223372036854775807,9223372036854775808,18446744073709551615,-9223372036854775808,0,1e-7]})",
      R"({"s":["","\"q\"","\u00e9\u0000x","ação"],"k\"ey":{"":{"":1}}})",
      R"([{"a":1},{"a":{"b":2}},[]])",
      R"("only text")",
      R"(12.5)",
      R"(null)",
  };
  JsonLineReader reader;
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    const auto view = reader.read(text);
    ASSERT_TRUE(view.has_value());
    const auto record = parse_json(text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(to_compact(to_dict(*view)), to_compact(*record));
    // Each field's value, reached by its key, builds its part of the record.
    if (view->is_object())
      view->for_each_field([&view, &record](std::string_view key, const JsonView&) {
        SCOPED_TRACE(std::string(key));
        const auto value = find(*view, key);
        const Dict* part = find(*record, key);
        ASSERT_EQ(value.has_value(), part != nullptr);
        if (part) EXPECT_EQ(to_compact(to_dict(*value)), to_compact(*part));
        EXPECT_EQ(to_compact(dict_ref(*view, key)), to_compact(dict_ref(*record, key)));
        EXPECT_EQ(to_compact(array_ref(*view, key)), to_compact(array_ref(*record, key)));
      });
  }
  // A key given twice in a nested object reads its last value there too.
  const auto view = reader.read(texts[1]);
  ASSERT_TRUE(view);
  EXPECT_EQ(get_int(*find(*view, "o"), "z", -1), 0) << "the later object under the key";
  const auto first = reader.read(R"({"o":{"k":1,"j":2,"k":"again"}})");
  ASSERT_TRUE(first);
  EXPECT_EQ(get_str(*find(*first, "o"), "k"), "again");
  EXPECT_EQ(get_int(*find(*first, "o"), "j"), 2);
}

// A line's root finds its keys through a small index: keys alike in length
// and letters, a root too wide for the index, and a key given twice at the
// root all read as the record does.
TEST(JsonView, RootKeysReadAsTheRecordWhateverTheirShape) {
  std::string wide = "{";
  std::vector<std::string> wide_keys;
  for (int i = 0; i < 40; ++i) {
    wide_keys.push_back("k" + std::to_string(i));
    wide += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
  }
  wide += "}";
  wide_keys.push_back("k40");
  expect_reads_as_record(R"({"axbza":1,"aybza":2,"azbza":"3","a":4,"":5})", {"axbza", "aybza", "azbza", "awbza", "a", ""});
  expect_reads_as_record(wide, wide_keys);
  expect_reads_as_record(R"({"hp":1,"mp":2,"hp":3})", {"hp", "mp"});
}

// A root's lookups go through the buckets of its index: keys asked for in
// any order, repeated, absent, several in one bucket (present, absent, given
// twice), and roots wider than the fields the reader lists (with a key given
// twice past them) read as the record does.
TEST(JsonView, RootKeysReadAsTheRecordInAnyOrderAndWidth) {
  const auto wide = [](int n, const std::string& last) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + fmt::format("\"k{}\":{}", i, i);
    return text + last + "}";
  };
  // An absent key that takes a present one's bit, whatever the bits' rule.
  const auto sharing_bit = [](const std::string& present, int skip = 0) {
    for (int i = 0;; ++i)
      if (const std::string k = fmt::format("q{}", i);
          json_line::key_bit(k) == json_line::key_bit(present) && skip-- == 0)
        return k;
  };
  const std::string s0 = sharing_bit("axbza"), s1 = sharing_bit("axbza", 1), s2 = sharing_bit("axbza", 2);
  struct Case {
    std::string text;
    std::vector<std::string> keys;  // in the order asked
  };
  const Case cases[] = {
      {R"({"a":1,"b":"x","c":[2],"d":null})", {"d", "c", "b", "a", "a", "zz", "b", "d", "a"}},
      {R"({"axbza":1,"aybza":2})", {sharing_bit("axbza"), "aybza", sharing_bit("aybza"), "axbza", sharing_bit("axbza")}},
      {R"({"only":true})", {"missing", "only", "only", "missing"}},
      // Absent keys alike in length and letters to present ones: no quick no.
      {R"({"axbza":1,"aybza":2})", {"awbza", "aybza", "awbza", "axbza", "awbza"}},
      {"{}", {"a", ""}},
      {R"({"axbza":1,")" + s0 + R"(":"2","aybza":3,")" + s1 + R"(":[4]})", {s2, s1, "axbza", s0, "aybza", s2, s1}},
      {R"({")" + s0 + R"(":1,"axbza":2,")" + s0 + R"(":"3"})", {s0, "axbza", s1}},
      {wide(70, ""), {"k69", "k0", "k64", "k63", "k70", "k1"}},
      {wide(70, R"(,"k3":"again")"), {"k3", "k69", "k0", "k3"}},
      {wide(63, R"(,"k3":"again")"), {"k3", "k62", "k3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    JsonLineReader reader;
    const auto view = reader.read(c.text);
    ASSERT_TRUE(view);
    const auto record = parse_json(c.text);
    ASSERT_TRUE(record);
    for (const auto& key : c.keys) {
      SCOPED_TRACE(key);
      EXPECT_EQ(has(*view, key), has(*record, key));
      EXPECT_EQ(get_id_str(*view, key, "-"), get_id_str(*record, key, "-"));
      EXPECT_EQ(to_compact(array_ref(*view, key)), to_compact(array_ref(*record, key)));
    }
  }
}

// The walk meets every value once, in the text's order, with its depth, and
// array items under their array's key; it stops when told to.
TEST(JsonView, WalkMeetsEveryValueInTheTextsOrder) {
  JsonLineReader reader;
  const auto root = reader.read(R"({"a":1,"b":[2,{"c":"t"},[3]],"d":{"e":null}})");
  ASSERT_TRUE(root);
  std::vector<std::string> seen;
  root->walk([&seen](std::string_view key, const JsonView& v, int depth) {
    seen.push_back(fmt::format("{}:{}:{}", key, depth, static_cast<int>(v.kind())));
    return true;
  });
  using K = JsonView::Kind;
  auto at = [](const char* key, int depth, K kind) { return fmt::format("{}:{}:{}", key, depth, static_cast<int>(kind)); };
  EXPECT_EQ(seen, (std::vector<std::string>{at("", 0, K::Object), at("a", 1, K::Number), at("b", 1, K::Array),
                                            at("b", 2, K::Number), at("b", 2, K::Object), at("c", 3, K::String),
                                            at("b", 2, K::Array), at("b", 3, K::Number), at("d", 1, K::Object),
                                            at("e", 2, K::Null)}));
  // From a nested value: its own key, depths counted from it.
  seen.clear();
  find(*root, "b")->walk([&seen](std::string_view key, const JsonView&, int depth) {
    seen.push_back(fmt::format("{}:{}", key, depth));
    return seen.size() < 3;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"b:0", "b:1", "b:1"}));
}

// The reader takes exactly the texts parse_json's fast reader takes; all
// others are left to parse_json, whose verdict (and reading) stands.
TEST(JsonView, ReaderLeavesToTheRecordParserWhatItWouldReadAgain) {
  struct Case {
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {R"({"type":"pong"})", true},
      {R"(  {"a":[1,2]}  )", true},
      {"[1,2]", true},
      {R"({"a":-0})", false},
      {R"({"a":[1,{"b":-0}]})", false},
      {"-0", false},
      // "-0" where no integer reads 0 (in a text, a key, a real) reads as it stands;
      // beside a 0 it is left to the reference parser.
      {R"({"a":"-0"})", true},
      {R"({"k-0":"x-0","n":-0.0,"m":5})", true},
      {R"({"a":"-0","b":0})", false},
      {R"({"a":-0.5,"b":-10,"c":-0e1})", true},
      {std::string("{\"a\":1}\0", 8), false},
      // A NUL byte anywhere: in a text, a key, a number, an atom, between tokens.
      {std::string("{\"a\":\"x\0y\"}", 11), false},
      {std::string("{\"a\0\":1}", 8), false},
      {std::string("{\"a\":1\0}", 8), false},
      {std::string("{\"a\":tr\0ue}", 11), false},
      {std::string("\0{\"a\":1}", 8), false},
      {std::string("[1,\0 2]", 7), false},
      {std::string("{\"a\":1} \0 ", 10), false},
      {"{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}", false},
      {"{\"a\":\"" + std::string(70 * 1024, 'x') + "\"}", false},
      {R"({"a":1)", false},
      {R"({"a":1} x)", false},
      {"\xEF\xBB\xBF{\"a\":1}", false},
      {R"({"a":123456789012345678901234567890})", false},
  };
  JsonLineReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(reader.read(c.text).has_value(), c.read);
  }
  for (const std::string text : {R"({"a":"-0","b":-0.0})", R"({"k-0":"x-0","n":-0.0,"m":5})"})
    expect_reads_as_record(text, {"a", "b", "k-0", "n", "m"});
}

// A text read where it lies, with bytes after it that the parser may read:
// the verdict and the record are the text's own, whatever follows it (the
// rest of a line, another line, bytes that would finish a cut text).
TEST(JsonView, TextReadInPlaceAnswersForItselfWhateverFollowsIt) {
  struct Case {
    std::string text;
    std::string after;  // what follows the text in its buffer
    bool read;
  };
  const std::string limit_text = "{\"a\":\"" + std::string(64 * 1024 - 8, 'x') + "\"}";
  const Case cases[] = {
      {R"({"a":1})", R"({"b":2})", true},
      {R"({"a":{"b":[1,{"c":null}]},"a":"again","n":-7})", "\n{\"type\":\"x\"}", true},
      {R"({"a":123456789012345678901234567890})", "", false},
      {R"({"big":18446744073709551615,"r":1e300,"z":-0.0})", "0000", true},
      {"{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}", "", false},
      {limit_text, "}", true},
      {"{\"a\":\"" + std::string(64 * 1024, 'x') + "\"}", "", false},
      // Cut texts the bytes after would finish.
      {R"({"a":12)", "34}", false},
      {R"({"a":"x)", R"("})", false},
      {R"({"a":tr)", "ue}", false},
      {R"({"a":1)", "}", false},
      {R"({"a":1,)", R"("b":2})", false},
      {"[1,2", "]", false},
      // A NUL byte after the text is not in it.
      {R"({"a":1})", std::string("\0\0", 2), true},
      {std::string("{\"a\":\"x\0y\"}", 11), "", false},
  };
  JsonLineReader alone;
  JsonLineReader in_place;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40) + " | " + c.after.substr(0, 20));
    // The spare bytes past what follows are of every kind the parser reacts to.
    std::string buffer = c.text + c.after;
    for (size_t i = 0; i < JsonLineReader::READ_SPARE; ++i) buffer += "\"}]0\\ \0e"[i % 8];
    const std::string_view text(buffer.data(), c.text.size());
    const auto own = alone.read(c.text);
    const auto where = in_place.read(text, buffer.size() - text.size());
    ASSERT_EQ(own.has_value(), c.read);
    ASSERT_EQ(where.has_value(), c.read);
    if (c.read) EXPECT_EQ(to_compact(to_dict(*where)), to_compact(to_dict(*own)));
  }
}

// The facts noted while decoding: every scalar under a one-letter key, at
// any depth and in arrays, in the text's order, the first eight listed and
// all counted; the lengths of text values, not of keys.
TEST(JsonView, FactsOfALineListItsOneLetterKeysAndTextLengths) {
  struct Case {
    std::string text;
    std::string listed;  // key=value of each listed one
    size_t short_keyed;
    size_t text_bits;
  };
  const Case cases[] = {
      {R"({"type":"pong"})", "", 0, 4},
      {R"({"x":1.5,"y":"2","name":"abc","z":{"x":null}})", "x=1.5 y=\"2\" x=null", 3, 1 | 3},
      {R"({"x":[1,[2]],"xy":3,"o":{"a":true}})", "x=1 x=2 a=true", 3, 0},
      {R"({"x":{"kk":1},"y":[]})", "", 0, 0},
      {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10})", "a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8", 10, 0},
      {R"({"long_key_that_is_not_counted":")" + std::string(64, 't') + R"("})", "", 0, 64},
      {R"(["t",7])", "", 0, 1},
  };
  JsonLineReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(reader.read(c.text));
    const JsonLineFacts& facts = reader.facts();
    std::string listed;
    for (size_t i = 0; i < std::min(facts.short_keyed, JsonLineFacts::SHORT_KEYED); ++i)
      listed += (i ? " " : "") + std::string(facts.listed[i].key) + "=" + to_compact(to_dict(facts.value(i)));
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(facts.short_keyed, c.short_keyed);
    EXPECT_EQ(facts.text_bits, c.text_bits);
  }
}

// A record refilled from a view is the record to_dict builds, whatever it
// held before; where the shapes agree its storage is kept.
TEST(JsonView, AssignedRecordIsTheViewsRecordWhateverItHeld) {
  struct Case {
    std::string before;
    std::string text;
  };
  const Case cases[] = {
      {R"({"a":"x","b":[1,2],"c":{"d":true}})", R"({"a":"a much longer text than before","b":[3,4],"c":{"d":false}})"},
      {R"({"a":"x","b":[1,2,3]})", R"({"a":"","b":[9]})"},
      {R"({"a":"x","b":[]})", R"({"a":"y","b":[{"k":1},"t",null,[2]]})"},
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})"},
      {R"({"a":1,"b":2})", R"({"a":1})"},
      {R"({"a":1})", R"({"a":1,"b":{"c":[]}})"},
      {R"({"a":{"b":1}})", R"({"a":[1]})"},
      {R"({"a":"text"})", R"({"a":12})"},
      {R"({"a":12})", R"({"a":"text"})"},
      {R"({"a":1,"b":2})", R"({"a":1,"b":3,"a":"again"})"},
      {R"({"n":[1,-2,3.5]})", R"({"n":[18446744073709551615,-9223372036854775808,0,1e-7]})"},
      // Numbers and flags rewritten where they stand, or remade when their type changes.
      {R"({"a":true,"b":1.5,"c":3,"d":-4,"e":7,"f":-1})", R"({"a":false,"b":2.5,"c":-3,"d":4,"e":18446744073709551615,"f":-9})"},
      {R"({"a":true,"b":1.5,"c":3,"d":-4})", R"({"a":1,"b":2,"c":3.5,"d":false})"},
      {R"({"x":1.5,"n":3,"m":{"y":2.5,"k":0}})", R"({"x":-0.0,"n":0,"m":{"y":-1,"k":-1}})"},
      {R"([1,2])", R"({"a":1})"},
      {R"({"a":1})", R"("only text")"},
      {R"("text")", R"(null)"},
      {R"(null)", R"([[],{}])"},
  };
  JsonLineReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " -> " + c.text);
    auto record = parse_json(c.before);
    ASSERT_TRUE(record);
    const auto view = reader.read(c.text);
    ASSERT_TRUE(view);
    assign(*record, *view);
    const auto expected = parse_json(c.text);
    ASSERT_TRUE(expected);
    EXPECT_EQ(to_compact(*record), to_compact(*expected)) << "types or key order differ";
    EXPECT_EQ(*record, to_dict(*view));
  }
  // Same keys in the same order: the texts and lists are the ones it had.
  auto record = parse_json(R"({"name":"a name long enough for the heap","list":[1,2,3]})");
  ASSERT_TRUE(record);
  const std::string* name = &(*record)["name"].get_ref<std::string&>();
  const Dict* first = &(*record)["list"][0];
  const auto view = reader.read(R"({"name":"another name, also on the heap","list":[4,5]})");
  ASSERT_TRUE(view);
  assign(*record, *view);
  EXPECT_EQ(&(*record)["name"].get_ref<std::string&>(), name);
  EXPECT_EQ(&(*record)["list"][0], first);
  EXPECT_EQ(to_compact(*record), R"({"name":"another name, also on the heap","list":[4,5]})");

  Dict text = 5;
  assign_text(text, "abc");
  EXPECT_EQ(text, Dict("abc"));
  assign_text(text, "");
  EXPECT_EQ(text, Dict(""));
}

TEST(JsonView, ViewOfTheLastLineHoldsAfterAnEarlierReaderGoes) {
  // One reader's views do not depend on another reader's buffers.
  JsonLineReader kept;
  const auto view = kept.read(R"({"name":"Anaís"})");
  ASSERT_TRUE(view);
  {
    JsonLineReader other;
    ASSERT_TRUE(other.read(R"({"name":"outro nome bem mais longo que o primeiro"})"));
  }
  EXPECT_EQ(get_str(*view, "name"), "Anaís");
}

#if defined(__SANITIZE_ADDRESS__)
// A view read after its reader is gone reads freed memory: the sanitizer
// build stops there rather than reading another line's fields.
TEST(JsonViewDeathTest, AViewKeptPastItsReaderIsCaught) {
  EXPECT_DEATH(
      {
        std::optional<JsonView> kept;
        {
          JsonLineReader reader;
          kept = reader.read(R"({"name":"Anaís"})");
        }
        std::fprintf(stderr, "%d\n", static_cast<int>(has(*kept, "name")));
      },
      "use-after-free");
}
#endif

}  // namespace
}  // namespace engine
