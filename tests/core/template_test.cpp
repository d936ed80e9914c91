/*
 * Turns JSON descriptions of object trees into templates, creates objects from them and copies
 * live objects, checking values, references and error messages along the way. A test component and
 * struct are registered with the reflection system at program start, which is what lets the parser
 * match JSON entries to C++ members. The tests then parse a tree in memory, instantiate the result
 * in the fixture's world and compare the objects with the JSON. Refused content must give no
 * template and at least one message.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "fixture.h"

namespace {

enum class Mood { Calm, Angry };

struct Stats {
    float speed = 1.0f;
    int level = 0;
};

// The fields cover plain values, an enumeration, math types, lists, nested structs and references,
// so a single object exercises all these conversions.
class Part : public eng::Component {
  public:
    int count = 0;
    float weight = 0.0f;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.0f};
    eng::Color tint;
    eng::AnimationCurve curve;
    eng::Gradient fade;
    std::vector<int> numbers;
    std::vector<Stats> stats;
    eng::Ref<eng::GameObject> target;
    eng::Ref<Part> sibling;
    std::vector<eng::Ref<eng::GameObject>> targets;
    int runtimeOnly = 0;  // not a content field: copies start from the default

  protected:
    // Notes whether the reference was already set at this moment. Looking at target after
    // instantiate returns could not tell if it had been filled in too late for awake.
    void awake() override { awakeSawTarget = static_cast<bool>(target); }

  public:
    bool awakeSawTarget = false;
};

// Initializing this constant performs the registration before any test runs; nothing reads its
// value. The && operators evaluate left to right, so Mood and Stats are registered ahead of Part,
// which has fields of both types. A new field of Part is unknown to content until it is added to
// this chain.
[[maybe_unused]] const bool registered =
    eng::registerEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}) &&
    eng::reflect<Stats>("TestStats").field("speed", &Stats::speed).field("level", &Stats::level) &&
    eng::reflect<Part>("TestPart")
        .field("count", &Part::count)
        .field("weight", &Part::weight)
        .field("flag", &Part::flag)
        .field("label", &Part::label)
        .field("mood", &Part::mood)
        .field("offset", &Part::offset)
        .field("tint", &Part::tint)
        .field("curve", &Part::curve)
        .field("fade", &Part::fade)
        .field("numbers", &Part::numbers)
        .field("stats", &Part::stats)
        .field("target", &Part::target)
        .field("sibling", &Part::sibling)
        .field("targets", &Part::targets);

// Reference paths start at the object that holds the component, so "Body/Head" is a grandchild of
// Rig. The type of the field decides what a path yields: "Body" gives a Part for sibling but a
// GameObject for targets.
const nlohmann::json kTree = R"({
  "name": "Rig", "tag": "Piece", "layer": 13, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "TestPart", "count": 3, "weight": 2.5, "flag": true, "label": "hi",
                  "mood": "Angry", "offset": [1, 0, -1], "tint": "#ff000080",
                  "curve": [[0, 0, 0, 0], [1, 10, 0, 0]],
                  "fade": {"colorKeys": [[0, "#ffffff"], [1, "#000000"]], "alphaKeys": [[0, 1], [1, 0]]},
                  "numbers": [4, 5], "stats": [{"speed": 7}, {"level": 2}],
                  "target": "Body/Head", "sibling": "Body", "targets": ["", "Body"]}],
  "children": [
    {"name": "Body", "active": false, "components": [{"type": "TestPart", "count": 9}],
     "children": [{"name": "Head", "scale": [2, 2, 2]}]}
  ]
})"_json;

class TemplateTest : public EngineTest {
  protected:
    // Returns null when the content is refused, with the reasons in errors. The file name passed
    // here is the prefix expected in the messages of BadContentNamesFileAndPath. The caller owns
    // the template and must keep it alive while instantiating from it.
    std::unique_ptr<eng::Template> parse(const nlohmann::json& j,
                                         std::vector<std::string>& errors) {
        return eng::TemplateCache::instance().parse(j, "Rig", "rig.json", &errors);
    }
};

TEST_F(TemplateTest, InstantiateSetsEveryKindOfField) {
    std::vector<std::string> errors;
    auto t = parse(kTree, errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
    eng::GameObject* go = eng::instantiate(t.get(), {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name, "Rig");
    EXPECT_EQ(go->tag, "Piece");
    EXPECT_EQ(go->layer(), 13);
    // The position given to instantiate replaces the template's own: x is 5, not the 1 from the
    // JSON.
    EXPECT_FLOAT_EQ(go->transform().position().x, 5.0f);
    auto* part = go->getComponent<Part>();
    EXPECT_EQ(part->count, 3);
    EXPECT_FLOAT_EQ(part->weight, 2.5f);
    EXPECT_TRUE(part->flag);
    EXPECT_EQ(part->label, "hi");
    EXPECT_EQ(part->mood, Mood::Angry);
    EXPECT_EQ(part->offset, glm::vec3(1, 0, -1));
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(part->tint.a, 128.0f / 255.0f, 1e-4);
    // The keys go from 0 at time 0 to 10 at time 1 with the same zeros on both, so the midpoint is
    // 5.
    EXPECT_NEAR(part->curve.evaluate(0.5f), 5.0f, 1e-4);
    EXPECT_NEAR(part->fade.evaluate(1.0f).a, 0.0f, 1e-4);
    EXPECT_EQ(part->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(part->stats.size(), 2u);
    EXPECT_FLOAT_EQ(part->stats[0].speed, 7.0f);
    EXPECT_EQ(part->stats[1].level, 2);
    // The lookup has to reach inactive children too, since Body is created with active set to
    // false.
    eng::GameObject* body = &go->transform().find("Body")->gameObject();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(part->target.get(), &go->transform().find("Body/Head")->gameObject());
    EXPECT_EQ(part->sibling.get(), body->getComponent<Part>());
    ASSERT_EQ(part->targets.size(), 2u);
    // The first entry resolves to the object that holds the component.
    EXPECT_EQ(part->targets[0].get(), go);
    EXPECT_TRUE(part->awakeSawTarget);  // fields and references are set before creation steps
}

TEST_F(TemplateTest, LiveCopyRemapsInternalReferences) {
    std::vector<std::string> errors;
    auto t = parse(kTree, errors);
    ASSERT_TRUE(t);
    eng::GameObject* original = eng::instantiate(t.get());
    auto* part = original->getComponent<Part>();
    // Changed after creation, so a copy made from the template's data instead of the live object
    // would show 3.
    part->count = 42;
    part->runtimeOnly = 7;
    eng::GameObject* outside = world.create("Outside");
    // Appended last, which is why the check on the copy looks at targets.back().
    part->targets.push_back(outside);
    eng::GameObject* copy = eng::instantiate(original, {0, 0, 9}, glm::quat(1, 0, 0, 0));
    auto* copied = copy->getComponent<Part>();
    EXPECT_EQ(copied->count, 42);
    EXPECT_EQ(copied->runtimeOnly, 0);
    // Compared with the copy's own Head: a reference still leading into the original would be a
    // different object and fail.
    EXPECT_EQ(copied->target.get(), &copy->transform().find("Body/Head")->gameObject());
    EXPECT_EQ(copied->sibling.get(),
              copy->transform().find("Body")->gameObject().getComponent<Part>());
    EXPECT_EQ(copied->targets.back().get(), outside);  // outside the copy: same target
    EXPECT_FALSE(copy->transform().find("Body")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(copy->transform().position().z, 9.0f);
}

// Each case holds one mistake and a part of the message it must cause. Messages name the file, the
// object's path, the component and the field, as in "rig.json: Arm:TestPart.offset". For a
// component on the root the object path is empty, so the text starts at the colon, as in
// ":TestPart.count".
TEST_F(TemplateTest, BadContentNamesFileAndPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "NoSuchType"}]})",
         "rig.json: :NoSuchType: unknown component type"},
        {R"({"components": [{"type": "TestPart", "speedy": 1}]})",
         "unknown field 'speedy' of TestPart"},
        {R"({"components": [{"type": "TestPart", "count": "three"}]})",
         ":TestPart.count: expected an integer"},
        {R"({"components": [{"type": "TestPart", "mood": "Sleepy"}]})",
         "unknown enumeration value 'Sleepy'"},
        {R"({"children": [{"name": "Arm", "components": [{"type": "TestPart", "offset": [1]}]}]})",
         "rig.json: Arm:TestPart.offset: expected 3 numbers"},
        {R"({"components": [{"type": "TestPart", "target": "Missing/Part"}]})",
         "broken reference to object 'Missing/Part'"},
        {R"({"components": [{"type": "TestPart", "stats": [{"speed": true}]}]})",
         "stats[0].speed: expected a number"},
        {R"({"layer": 40})", "layer must be an integer 0-31"},
        {R"({"template": "NoSuchTemplate"})", "no usable template 'NoSuchTemplate'"},
        {R"({"colour": 1})", "unknown entry 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        EXPECT_FALSE(parse(nlohmann::json::parse(c.json), errors));
        ASSERT_FALSE(errors.empty());
        // Only the first message is compared, and as a substring, so the surrounding wording may
        // change freely.
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    // instantiate also accepts live objects, so the cast selects the template overload for the
    // null pointer.
    EXPECT_EQ(eng::instantiate(static_cast<const eng::Template*>(nullptr)), nullptr);
}

}  // namespace
