/*
 * Feeds JSON text to JsonDataParser::ParseData and checks the tables it leaves in a
 * VoltaInitializer::DataList. Each level list found under "levels" becomes a dictionary stored
 * under its list id, whose values are either text or further dictionaries. Text that can't be used
 * as a whole makes the parser return false, log an error and leave the list alone, while a bad
 * entry inside usable text is skipped with a warning. Many checks read the shared log, so it has
 * to be cleared before the parse they are about.
 */
#include "game/levels/json_data_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/levels/volta_initializer.h"

namespace {

// GoogleTest creates a new fixture object for each test, so `list` starts out fresh. The log
// outlives the fixture and is cleared by hand, or a message from an earlier test could satisfy a
// check.
class JsonDataParserTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::log::clearEntries(); }
    VoltaInitializer::DataList list;

    // Looks up the table of one list id, so ParseData has to run first. The EXPECT checks record a
    // failure but carry on, hence the static empty dictionary: the returned reference must stay
    // valid even then. A reference to a real table is good only while `list` keeps that table.
    const DataDictionary& Levels(const char* id) {
        const DataValue* value = list.data.Find(id);
        EXPECT_NE(value, nullptr) << id;
        EXPECT_TRUE(value && value->IsDictionary());
        static const DataDictionary none;
        return value && value->dictionary ? *value->dictionary : none;
    }
};

// Keys in stored order with duplicates kept, so a comparison checks order and repetition as well
// as content.
std::vector<std::string> KeysOf(const DataDictionary& d) {
    std::vector<std::string> keys;
    for (const auto& e : d.Entries())
        keys.push_back(e.key->value);
    return keys;
}

TEST_F(JsonDataParserTest, FlattensEntriesArraysObjectsAndScalars) {
    ASSERT_TRUE(JsonDataParser::ParseData(R"({"levels": {"basicLevels": [
        {"name": "Level 1", "speed": 2.5, "hard": true, "note": null, "tag": "x",
         "stages": [{"name": "B", "extra": 1}, {"name": "A"}],
         "meta": {"author": "kim", "inner": {"deep": 3}}, "last": 7}
    ]}})",
                                          list));
    const DataDictionary& basic = Levels("basicLevels");
    ASSERT_EQ(basic.Count(), 1u);
    // The name becomes the key of the entry and also stays among its fields.
    EXPECT_EQ(basic.Entries()[0].key->value, "Level 1");
    const DataValue& fields = basic.Entries()[0].value;
    ASSERT_TRUE(fields.IsDictionary());

    // Member order is kept; an object member leaves an empty dictionary under its own name and
    // its members (recursively) join the same fields one level up.
    EXPECT_EQ(KeysOf(*fields.dictionary),
              (std::vector<std::string>{"name", "speed", "hard", "note", "tag", "stages", "meta",
                                        "author", "inner", "deep", "last"}));
    struct Scalar {
        const char* key;
        const char* text;
    };
    // Scalars are kept as a list of one text whatever their JSON type: the number 2.5 becomes
    // "2.5", and null becomes the word "null", not an absent field.
    for (const Scalar& s : {Scalar{"name", "Level 1"}, Scalar{"speed", "2.5"},
                            Scalar{"hard", "true"}, Scalar{"note", "null"}, Scalar{"tag", "x"},
                            Scalar{"author", "kim"}, Scalar{"deep", "3"}, Scalar{"last", "7"}}) {
        const DataValue* v = fields.dictionary->Find(s.key);
        ASSERT_NE(v, nullptr) << s.key;
        EXPECT_FALSE(v->IsDictionary()) << s.key;
        EXPECT_EQ(v->text, std::vector<std::string>{s.text}) << s.key;
    }
    // Their members author, inner and deep have moved up beside them, so these two remain only as
    // empty dictionaries.
    for (const char* key : {"meta", "inner"}) {
        const DataValue* v = fields.dictionary->Find(key);
        ASSERT_TRUE(v && v->IsDictionary()) << key;
        EXPECT_EQ(v->dictionary->Count(), 0u) << key;
    }

    // An array becomes a dictionary keyed by its elements' names, in array order.
    const DataValue* stages = fields.dictionary->Find("stages");
    ASSERT_TRUE(stages && stages->IsDictionary());
    EXPECT_EQ(KeysOf(*stages->dictionary), (std::vector<std::string>{"B", "A"}));
    const DataValue* b = stages->dictionary->Find("B");
    ASSERT_TRUE(b && b->IsDictionary());
    EXPECT_EQ(KeysOf(*b->dictionary), (std::vector<std::string>{"name", "extra"}));
}

// A key is a StringContainer, and two keys match only when they are the same object. Each array
// element gets its own, so both Twin entries survive where a comparison by text would merge them.
TEST_F(JsonDataParserTest, KeysAreComparedByIdentitySoSameNamedEntriesAreAllKept) {
    ASSERT_TRUE(JsonDataParser::ParseData(R"({"levels": {"basicLevels": [
        {"name": "Twin", "v": 1}, {"name": "Other"}, {"name": "Twin", "v": 2}]}})",
                                          list));
    const DataDictionary& basic = Levels("basicLevels");
    EXPECT_EQ(KeysOf(basic), (std::vector<std::string>{"Twin", "Other", "Twin"}));
    // Lookup by name is a linear search that finds the first.
    const DataValue* first = basic.Find("Twin");
    ASSERT_TRUE(first && first->IsDictionary());
    EXPECT_EQ(first->dictionary->Find("v")->text, std::vector<std::string>{"1"});

    // A key with the same text is not the same key.
    StringContainer lookalike{"Twin"};
    EXPECT_FALSE(basic.Contains(&lookalike));
    EXPECT_TRUE(basic.Contains(basic.Entries()[2].key.get()));

    // Adding under the same key object again replaces the value in place, while another object
    // with equal text gets an entry of its own. Adding 1, 2 and 3 under `key`, a second "k" and
    // `key` again therefore leaves 3, then 2.
    DataDictionary d;
    auto key = std::make_shared<const StringContainer>(StringContainer{"k"});
    d.Add(key, DataValue{{"1"}, nullptr});
    d.Add(std::make_shared<const StringContainer>(StringContainer{"k"}), DataValue{{"2"}, nullptr});
    d.Add(key, DataValue{{"3"}, nullptr});
    ASSERT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.Entries()[0].value.text, std::vector<std::string>{"3"});
    EXPECT_EQ(d.Entries()[1].value.text, std::vector<std::string>{"2"});
}

TEST_F(JsonDataParserTest, UnusableTextIsRejectedWithAnErrorAndLeavesTheListUntouched) {
    // Two objects and 40 arrays nest 42 deep. The brackets balance, so depth is the sole reason to
    // reject this text.
    const std::string deep =
        R"({"levels": {"basicLevels": )" + std::string(40, '[') + std::string(40, ']') + "}}";
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The last case is well-formed too: its padding alone takes up MAX_TEXT_BYTES, and the JSON
    // around it pushes the text over the limit.
    const Case cases[] = {
        {"not JSON", R"({"levels": {"basicLevels": [)", "is not valid JSON"},
        {"root not an object", R"([{"levels": {}}])", "has no \"levels\" object"},
        {"no levels", R"({"basicLevels": []})", "has no \"levels\" object"},
        {"levels not an object", R"({"levels": [1, 2]})", "has no \"levels\" object"},
        {"too deep", deep, "nested deeper than"},
        {"too large",
         R"({"levels": {"basicLevels": [], "pad": ")" +
             std::string(JsonDataParser::MAX_TEXT_BYTES, 'x') + "\"}}",
         "bytes, more than"},
    };
    for (const Case& c : cases) {
        // Three of the cases expect the same message, so one left from the previous case could
        // hide a missing one.
        eng::log::clearEntries();
        list.data = DataTable();
        // Stands for data already in the list; a rejected text must not remove it.
        list.data.Set("marker", DataValue{{"kept"}, nullptr});
        EXPECT_FALSE(JsonDataParser::ParseData(c.text, list)) << c.what;
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error)) << c.what;
        EXPECT_NE(list.data.Find("marker"), nullptr) << c.what;
    }
}

// A bad part costs only itself: the parse still succeeds and the usable neighbours are kept.
TEST_F(JsonDataParserTest, MissingListsAndMalformedEntriesAreSkippedAndLogged) {
    ASSERT_TRUE(JsonDataParser::ParseData(R"({"levels": {
        "basicLevels": [{"name": "A", "stages": [{"name": "S1"}, "S2", {"id": 3}]},
                        "Level2", {"title": "no name"}, {"name": 5}, {"name": "B"}],
        "bonusLevels": {"name": "not a list"}}})",
                                          list));
    // Of the five elements, the string, the object without a name and the one whose name is a
    // number are dropped.
    EXPECT_EQ(KeysOf(Levels("basicLevels")), (std::vector<std::string>{"A", "B"}));
    const DataValue* stages = Levels("basicLevels").Find("A")->dictionary->Find("stages");
    ASSERT_TRUE(stages && stages->IsDictionary());
    EXPECT_EQ(KeysOf(*stages->dictionary), std::vector<std::string>{"S1"});
    // A list that is missing or is not an array gets no table at all, not an empty one, so a
    // lookup by its id can return null.
    EXPECT_EQ(list.data.Find("bonusLevels"), nullptr);
    EXPECT_EQ(list.data.Find("bigGameLevels"), nullptr);
    EXPECT_TRUE(eng::log::contains("basicLevels[1] is not an object", eng::log::Level::Warning));
    // The path in the message counts positions in the JSON array, so stages[2] is the object
    // without a name even though just one stage was kept.
    EXPECT_TRUE(eng::log::contains("basicLevels[0].stages[2]", eng::log::Level::Warning));
    EXPECT_TRUE(eng::log::contains("\"bonusLevels\" is not a list", eng::log::Level::Warning));
    EXPECT_TRUE(eng::log::contains("\"bigGameLevels\" is missing", eng::log::Level::Warning));
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error));
}

// The first text is one object deep. If the escaped quote ended its string, the braces after it
// would count and exceed 2. The limit itself is allowed: depth 2 passes and depth 3 fails.
TEST(JsonDepth, BracketsInsideStringsDoNotCount) {
    EXPECT_TRUE(JsonDataParser::WithinDepth(R"({"a": "[[[[[[[[\"{{{{{{"})", 2));
    EXPECT_TRUE(JsonDataParser::WithinDepth("[[]]", 2));
    EXPECT_FALSE(JsonDataParser::WithinDepth("[[[]]]", 2));
}

}  // namespace
