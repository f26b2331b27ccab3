/*
 * Checks the order of component callbacks, what activation and destruction do to them, how
 * components are looked up, and how transforms follow their parents. Most tests attach a Recorder,
 * which writes its callbacks into a journal owned by the test, then step the world and compare the
 * journal with the expected list. Activation is reported inside the call that causes it, while
 * Start and the updates need a frame, so where Step is called decides what the journal holds.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every callback it receives into a shared journal.
class Recorder : public engine::Component {
public:
    // Keeps a reference to the journal, so the journal must outlive the component. With the tag
    // "a" a line reads "a.Awake"; without one it is the bare callback name.
    explicit Recorder(std::vector<std::string>& journal, std::string tag = "") : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The three per-frame callbacks are noted only the first time, which keeps the journal the
    // same length however many frames run. The counters still go up on every call.
    void Update() override { if (updates_++ == 0) Note("Update"); }
    void FixedUpdate() override { if (fixed_++ == 0) Note("FixedUpdate"); }
    void LateUpdate() override { if (late_++ == 0) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates_ = 0, fixed_ = 0, late_ = 0;

private:
    void Note(const char* what) { journal_.push_back(tag_.empty() ? what : tag_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, CallbacksComeInTheirOrder) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    // "r" names the object and j goes to the Recorder's constructor, so the tag stays empty and
    // the lines carry no prefix.
    auto& r = w.Add<Recorder>("r", j);
    w.Step(2);  // two frames make at least one fixed step
    // OnDisable is due to this call. The Destroy that follows adds only OnDestroy, since the
    // component is already disabled.
    r.gameObject().SetActive(false);
    engine::GameObject::Destroy(&r.gameObject());
    w.Step();
    // The first frame (1/60 s) is shorter than a fixed step (1/50 s), so the first fixed step
    // comes in the second frame.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable",
                          "OnDestroy"}));
}

TEST(Lifecycle, AnInactiveObjectWakesOnItsFirstActivation) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    // The last argument creates the object inactive, so adding the component does not wake it and
    // the journal stays empty through a whole frame.
    auto& o = engine::GameObject::Create("sleeper", nullptr, false);
    o.AddComponent<Recorder>(j);
    w.Step();
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));  // inside SetActive, at once
    w.Step();
    // Start did not come with the activation; it waits for the next frame and runs just before the
    // first Update.
    EXPECT_EQ(j[2], "Start");
    EXPECT_EQ(j[3], "Update");
}

TEST(Lifecycle, StartRunsAfterEveryActivationOfTheObjectsMadeWithIt) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    auto& a = engine::GameObject::Create("a");
    a.AddComponent<Recorder>(j, "a");
    auto& b = engine::GameObject::Create("b");
    b.AddComponent<Recorder>(j, "b");
    w.Step();
    // Only the first six lines are compared, because the same step also adds the updates of both
    // recorders.
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 6),
              (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST(Lifecycle, ParentActivationReachesChildrenAndActiveInHierarchyFollows) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    auto& parent = engine::GameObject::Create("parent");
    auto& child = engine::GameObject::Create("child", &parent);
    child.AddComponent<Recorder>(j);
    parent.SetActive(false);
    // activeSelf is the object's own switch, which the parent leaves alone; activeInHierarchy also
    // depends on the objects above it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // Awake comes once in a component's life, while OnEnable and OnDisable repeat with each
    // change. Start is absent because no frame has run.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST(Lifecycle, ADestroyedObjectGetsNoMoreCallbacksAndItsHandlesReadEmpty) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    auto& r = w.Add<Recorder>("r", j);
    engine::Ref<Recorder> handle(&r);
    engine::Ref<engine::GameObject> object(&r.gameObject());
    w.Step();
    engine::GameObject::Destroy(&r.gameObject());
    // Handles read empty straight after Destroy, without waiting for the frame to end.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(object);
    EXPECT_TRUE(handle == nullptr);
    // Copied before the next frames run, so that r itself is not read once they have passed.
    int updates = r.updates_;
    w.Step(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(updates, 1);
}

TEST(Lifecycle, ComponentsAreFoundOnObjectsAndChildren) {
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    auto& root = engine::GameObject::Create("root");
    auto& mid = engine::GameObject::Create("mid", &root);
    auto& leaf = engine::GameObject::Create("leaf", &mid);
    auto& r = leaf.AddComponent<Recorder>(j);
    // GetComponent looks at the one object only, while the search through children goes down more
    // than one level, from root past mid to leaf.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    // leaf keeps its own switch on, yet it is skipped because an object above it is off. Passing
    // true includes such objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(w.world().FindObjectOfType<Recorder>(), nullptr);  // only active ones
    mid.SetActive(true);
    EXPECT_EQ(w.world().FindObjectOfType<Recorder>(), &r);
    // The search upwards begins with the object itself: the Recorder sits on leaf, not on a
    // parent.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &r);
}

TEST(Lifecycle, KindsAreFoundByBaseInCreationOrderAcrossAsks) {
    struct Base : engine::Component {};
    struct Left : Base {};
    struct Right : Base {};
    struct Other : engine::Component {};
    TestWorld w;
    auto& o = engine::GameObject::Create("o");
    Left& a = o.AddComponent<Left>();
    o.AddComponent<Other>();
    Right& b = o.AddComponent<Right>();
    // Asking for the base finds both derived kinds in the order they were added and passes over
    // Other, which does not derive from Base.
    EXPECT_EQ(w.world().FindObjectsOfType<Base>(), (std::vector<Base*>{&a, &b}));
    EXPECT_EQ(w.world().FindObjectOfType<Right>(), &b);
    // Made after the first ask: the classes already answered are answered the same way.
    Right& c = o.AddComponent<Right>();
    o.AddComponent<Other>();
    Left& d = o.AddComponent<Left>();
    EXPECT_EQ(w.world().FindObjectsOfType<Base>(), (std::vector<Base*>{&a, &b, &c, &d}));
    EXPECT_EQ(w.world().FindObjectsOfType<Left>(), (std::vector<Left*>{&a, &d}));
    EXPECT_EQ(w.world().FindObjectsOfType<Other>().size(), 2u);
}

TEST(Lifecycle, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Throws : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal j;  // outlives the world, whose teardown still reports
    TestWorld w;
    w.Add<Throws>("bad");
    auto& good = w.Add<Recorder>("good", j);
    w.Step(2);
    EXPECT_EQ(good.updates_, 2);
    // Two frames give two logged exceptions, so a component that throws is called again in the
    // next frame rather than switched off.
    EXPECT_EQ(w.world().Messages().Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(w.world().Messages().Contains("boom"));
}

TEST(Transform, ChildrenFollowTheirParentAndKeepTheirWorldPlaceWhenMoved) {
    TestWorld w;
    auto& parent = engine::GameObject::Create("p");
    parent.transform().localPosition = {10, 5, 0};
    auto& child = engine::GameObject::Create("c", &parent);
    child.transform().localPosition = {1, 1, 0};
    // The parent's place plus the child's local one: 10 + 1 and 5 + 1.
    EXPECT_EQ(child.transform().position(), (engine::Vector3{11, 6, 0}));
    parent.transform().localScale = {-1, 1, 1};  // facing left turns the children with it
    // The local offset is scaled before the parent's place is added, so x becomes 10 - 1 = 9 while
    // y stays at 6.
    EXPECT_EQ(child.transform().position(), (engine::Vector3{9, 6, 0}));
    auto& other = engine::GameObject::Create("o");
    child.transform().SetParent(&other.transform());
    // Changing parents keeps the world position, not the local one, and takes the child off the
    // old parent's count.
    EXPECT_EQ(child.transform().position(), (engine::Vector3{9, 6, 0}));
    EXPECT_EQ(parent.transform().childCount(), 0);
}

}  // namespace
