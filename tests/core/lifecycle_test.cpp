/*
 * Checks when and in what order the engine calls a component's lifecycle steps, from creation to
 * removal. Test components append entries such as a.awake to one static journal, and a test acts
 * on the world, runs frames and compares the journal with the expected sequence. Creation steps
 * run as soon as an object is active, while start and the frame steps need a frame, so tests often
 * clear the journal in between. Frame length matters too: 0.02 s brings a fixed step, 0.001 s does
 * not. Lookup, handles and scene unloading are checked on the same small object trees.
 */
#include <functional>

#include "engine/core/component.h"
#include "fixture.h"

namespace {

class Recorder : public eng::Component {
  public:
    std::string id;
    // Optional hook that lets a test change the world in the middle of the update step.
    std::function<void(Recorder&)> onUpdate;
    explicit Recorder(std::string name = "R") : id(std::move(name)) {}

  protected:
    void awake() override { Journal::add(id + ".awake"); }
    void onEnable() override { Journal::add(id + ".enable"); }
    void start() override { Journal::add(id + ".start"); }
    void fixedUpdate() override { Journal::add(id + ".fixed"); }
    void update() override {
        // The entry is written before the hook runs, so whatever the hook causes appears after
        // this component's own update line.
        Journal::add(id + ".update");
        if (onUpdate)
            onUpdate(*this);
    }
    void lateUpdate() override { Journal::add(id + ".late"); }
    void onDisable() override { Journal::add(id + ".disable"); }
    void onDestroy() override { Journal::add(id + ".destroy"); }
};

// The negative order sorts this component ahead of a plain Recorder, even when it is added later.
class Early : public Recorder {
  public:
    Early() : Recorder("E") {}
    int executionOrder() const override { return -100; }
};

struct Character : eng::Component {};
// A second level of inheritance, so that a search for the base type has a derived component to
// find.
struct Teammate : Character {};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        // The reset comes first because shutting the engine down can still make old components
        // write disable and destroy entries. Clearing the journal afterwards removes those too.
        EngineTest::SetUp();
        Journal::clear();
    }
    // A reference to the static list, so clearing it here also empties what the components write
    // to.
    std::vector<std::string>& journal = Journal::lines();
};

TEST_F(LifecycleTest, CreationStepsRunAtOnceAndFrameStepsInOrder) {
    eng::GameObject* go = world.create("A");
    go->addComponent<Recorder>("a");
    go->addComponent<Recorder>("b");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    journal.clear();
    frames(1, 0.02);
    // Each step runs for all components before the next step begins: b starts before a gets its
    // fixed step. The 0.02 s frame holds exactly one fixed step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed",
                                                 "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ExecutionOrderPutsEarlyComponentsFirst) {
    eng::GameObject* go = world.create("A");
    go->addComponent<Recorder>("a");
    go->addComponent<Early>();
    // This drops the creation entries, which follow the order of the addComponent calls, because
    // each component wakes as soon as it is added.
    journal.clear();
    frames(1, 0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"E.start", "a.start", "E.update", "a.update",
                                                 "E.late", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationBeforeCreationStep) {
    eng::GameObject* parent = world.create("P");
    parent->setActive(false);
    eng::GameObject* child = world.create("C", &parent->transform());
    child->addComponent<Recorder>("c");
    frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Activating the parent runs the child's awake and enable inside this call. Start still waits
    // for the next frame.
    parent->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable"}));
    frames(1, 0.001);
    EXPECT_EQ(journal.at(2), "c.start");
    EXPECT_EQ(journal.at(3), "c.update");
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsBeforeItsFirstFrameStep) {
    eng::GameObject* spawner = world.create("S");
    auto* s = spawner->addComponent<Recorder>("s");
    s->onUpdate = [&](Recorder& self) {
        if (!self.onUpdate)
            return;
        world.create("N")->addComponent<Recorder>("n");
        self.onUpdate = nullptr;
    };
    journal.clear();
    frames(2, 0.001);
    // The new object wakes in the middle of the first frame, between s.update and s.late, but gets
    // no late step there because it has not started. Its start opens the second frame, ahead of
    // every update.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"s.start", "s.update", "n.awake", "n.enable", "s.late",
                                        "n.start", "s.update", "n.update", "s.late", "n.late"}));
}

TEST_F(LifecycleTest, DeactivationDuringStepSkipsLaterSteps) {
    eng::GameObject* a = world.create("A");
    eng::GameObject* b = world.create("B");
    auto* ra = a->addComponent<Recorder>("a");
    b->addComponent<Recorder>("b");
    frames(1, 0.001);
    journal.clear();
    // Object a updates before b, so b is switched off before its turn comes. Its disable runs at
    // once, and both its update and its late step are skipped.
    ra->onUpdate = [&](Recorder&) { b->setActive(false); };
    frames(1, 0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.disable", "a.late"}));
}

TEST_F(LifecycleTest, RemovalIsDeferredAndHandlesReadEmptyAfterwards) {
    eng::GameObject* parent = world.create("P");
    eng::GameObject* child = world.create("C", &parent->transform());
    auto* r = child->addComponent<Recorder>("c");
    eng::Ref<eng::GameObject> parentRef = parent;
    eng::Ref<Recorder> recorderRef = r;
    frames(1, 0.001);
    journal.clear();
    // Destroying marks the whole subtree at once, but the memory stays valid until the frame ends,
    // so pointers and handles can still be read here.
    eng::destroy(parent);
    EXPECT_TRUE(parentRef);  // still readable until the frame ends
    EXPECT_TRUE(parent->isDestroyed());
    EXPECT_TRUE(child->isDestroyed());
    frames(1, 0.001);
    // The marked child gets no update in its last frame. Only disable and destroy run, and after
    // them the handles read empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable", "c.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    // A new object may reuse the slot; the old handle still reads empty.
    world.create("New")->addComponent<Recorder>("x");
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
}

TEST_F(LifecycleTest, RemovingOneComponentKeepsTheObject) {
    eng::GameObject* go = world.create("A");
    auto* a = go->addComponent<Recorder>("a");
    go->addComponent<Recorder>("b");
    frames(1, 0.001);
    journal.clear();
    eng::destroy(a);
    frames(1, 0.001);
    // The removed component is already left out of this frame's update and late steps, while its
    // disable and destroy come after those of the remaining component.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "b.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsAndStartsWhenEnabled) {
    eng::GameObject* go = world.create("A");
    auto* r = go->addComponent<Recorder>("a");
    r->setEnabled(false);
    frames(1, 0.001);
    // The component was enabled when it was added, so switching it off adds a disable entry. Start
    // is missing because it is held back until the component is enabled in a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.disable"}));
    journal.clear();
    r->setEnabled(true);
    frames(1, 0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ComponentLookupFindsDerivedTypesAndRespectsInactive) {
    eng::GameObject* root = world.create("Root");
    eng::GameObject* hidden = world.create("Hidden", &root->transform());
    eng::GameObject* leaf = world.create("Leaf", &hidden->transform());
    auto* mate = leaf->addComponent<Teammate>();
    hidden->setActive(false);
    EXPECT_EQ(leaf->getComponent<Character>(), mate);
    // Searching through children skips inactive objects unless true is passed, whereas
    // getComponent on the leaf itself works regardless of its state.
    EXPECT_EQ(root->getComponentInChildren<Character>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Character>(true), mate);
    EXPECT_EQ(root->getComponentsInChildren<Teammate>(true).size(), 1u);
    root->addComponent<Character>();
    // The search upwards begins at the leaf itself, so it returns the leaf's own component before
    // it gets to the one on the root.
    EXPECT_EQ(leaf->getComponentInParent<Character>(true), mate);
    EXPECT_EQ(world.findObjectsOfType<Character>(true).size(), 2u);
    EXPECT_EQ(world.find("Leaf"), nullptr);  // inactive objects are not found by name
    hidden->setActive(true);
    EXPECT_EQ(world.find("Root/Hidden/Leaf"), leaf);
}

TEST_F(LifecycleTest, SceneUnloadKeepsSurvivorsOnly) {
    eng::GameObject* keep = world.create("Keep");
    world.create("Child", &keep->transform());
    world.dontDestroyOnLoad(keep);
    world.create("Gone")->addComponent<Recorder>("g");
    journal.clear();
    world.unloadScene();
    // Unloading runs the removal callbacks inside the call, with no frame in between, unlike a
    // normal destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"g.disable", "g.destroy"}));
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0], keep);
    // The two objects left are Keep and its child: protecting a root protects everything below it.
    EXPECT_EQ(world.objectCount(), 2u);
}

}  // namespace

namespace {

class Ordered : public eng::Component {
  public:
    // A plain field that is set after the component has been added, so sorting by it works only if
    // awake has not run by then.
    int order = 0;
    int executionOrder() const override { return order; }

  protected:
    void awake() override { Journal::add(gameObject().name + ".awake"); }
    void start() override { Journal::add(gameObject().name + ".start"); }
};

TEST_F(LifecycleTest, BuiltTreesCreateAndStartByExecutionOrder) {
    // Between beginBuild and endBuild the creation steps are held back. Without that, each awake
    // would run inside addComponent, in creation order and with order still at 0.
    world.beginBuild();
    // The objects are created in the reverse of the expected order, so a pass cannot come from
    // creation order.
    for (auto [name, order] :
         {std::pair{"Rest", 0}, std::pair{"Match", -100}, std::pair{"Holder", -200}}) {
        world.create(name)->addComponent<Ordered>()->order = order;
    }
    world.endBuild();
    frames(1, 0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"Holder.awake", "Match.awake", "Rest.awake",
                                                 "Holder.start", "Match.start", "Rest.start"}));
}

}  // namespace
