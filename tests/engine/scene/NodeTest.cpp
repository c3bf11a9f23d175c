/*
 * Checks the node tree: when component hooks run, when destroyed objects go, and how poses,
 * searches, clones and rectangles behave as the tree changes. The hook tests attach components
 * that append to one journal, advance with Frame and compare what was written, so a missing,
 * doubled or misplaced call fails. Frame runs the updates, then the late updates, then destroys
 * what is pending; a test that must look between those steps calls them one by one. A Ref does not
 * keep its object alive: it turns false once the object is destroyed.
 */
#include "engine/scene/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NodeTest : public SceneTest {
protected:
    // Recorders hold a raw pointer to this, and TearDown can still destroy nodes whose hooks write
    // to it, so it must outlive the scene's reset.
    std::vector<std::string> journal;

    // The journal and name go through the constructor because on an active node the creation and
    // enabling hooks run inside AddComponent; set afterwards, those two entries would be lost or
    // misnamed.
    Ref<Recorder> Record(const Ref<Node>& node, std::string name) {
        return node->AddComponent<Recorder>(&journal, std::move(name));
    }
};

/// A component that fills itself in its creation hook from what the creator set on it afterwards would be wrong,
/// so this one only reads the field in its start.
class Popup : public Component {
public:
    std::string title;
    std::string shownTitle;
    Ref<Node> parentAtCreation;

protected:
    void OnCreated() override { parentAtCreation = GetNode()->Parent(); }
    void OnStart() override { shownTitle = title; }
};

TEST_F(NodeTest, HooksRunInOrderAndStartWaitsForTheCreatorsNextStatements) {
    auto root = Node::Create("Root");
    auto popupNode = Node::Create("Popup", root);
    auto popup = popupNode->AddComponent<Popup>();
    popup->title = "Shop";
    EXPECT_EQ(popup->shownTitle, "") << "start must not run inside AddComponent";
    EXPECT_TRUE(popup->parentAtCreation == root) << "an instance is parented before its creation hook";

    // A component added in the middle of a frame by a creator that sets it up right after.
    journal.clear();
    auto recorder = Record(popupNode, "a");
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enabled"));
    Frame();
    EXPECT_EQ(popup->shownTitle, "Shop");
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enabled", "a:start", "a:update", "a:late"));

    journal.clear();
    recorder->SetEnabled(false);
    Frame();
    recorder->SetEnabled(true);
    Frame();
    // Enabling again brings no second a:start, and the frame passed while disabled leaves neither
    // an update nor a late entry.
    EXPECT_THAT(journal, ElementsAre("a:disabled", "a:enabled", "a:update", "a:late"));

    journal.clear();
    recorder->Destroy();
    EXPECT_THAT(journal, ElementsAre("a:disabled")) << "destroy leaves the updates at once";
    Frame();
    EXPECT_THAT(journal, ElementsAre("a:disabled", "a:destroyed"));
    EXPECT_FALSE(recorder);
}

TEST_F(NodeTest, AnInactiveNodeWakesOnlyWhenActivatedAndDestroyReachesAWokenNodeThatNeverStarted) {
    auto root = Node::Create("Root");
    auto hidden = Node::Create("Hidden", root);
    hidden->SetActive(false);
    auto child = Node::Create("Child", hidden);
    Record(child, "c");
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    hidden->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c:created", "c:enabled"));
    hidden->SetActive(false);
    hidden->Destroy();
    Frame();
    // No frame ran while the child was active, so there is no start, yet c:destroyed must still
    // answer c:created. Destroying the node when it is already inactive adds no second c:disabled.
    EXPECT_THAT(journal, ElementsAre("c:created", "c:enabled", "c:disabled", "c:destroyed"));

    // Never woken: nothing to undo, so no hook at all.
    journal.clear();
    auto asleep = Node::Create("Asleep", root);
    asleep->SetActive(false);
    Record(asleep, "s");
    asleep->Destroy();
    Frame();
    EXPECT_THAT(journal, IsEmpty());
}

// Lets a test look at the tree from inside the destruction hook.
class Probe : public Component {
public:
    std::function<void(Probe&)> onDestroyed;

protected:
    void OnDestroyed() override {
        if (onDestroyed)
            onDestroyed(*this);
    }
};

TEST_F(NodeTest, DestroyingANodeDestroysItsSubtreeAtTheFrameEndInnermostFirst) {
    auto root = Node::Create("Root");
    auto panel = Node::Create("Panel", root);
    auto button = Node::Create("Button", panel);
    Record(panel, "panel");
    Record(button, "button");
    Frame();
    journal.clear();

    const Ref<Node>& buttonRef = button;
    bool parentPresentInHook = false;
    auto probe = button->AddComponent<Probe>();
    probe->onDestroyed = [&](Probe& self) { parentPresentInHook = self.GetNode() && self.GetNode()->Parent(); };
    panel->Destroy();
    EXPECT_THAT(journal, ElementsAre("panel:disabled", "button:disabled"));
    EXPECT_TRUE(panel && buttonRef) << "present until the frame's end";
    EXPECT_TRUE(root->FindChild("Panel"));
    // Update is called by itself instead of Frame, so the journal can be checked before anything
    // pending is destroyed.
    Scene::Update(0);
    EXPECT_THAT(journal, ElementsAre("panel:disabled", "button:disabled")) << "no update after destroy";
    Object::DestroyPending();

    // The hooks are expected from the panel down to the button, and the button must still reach
    // its parent in its own hook, so a node's links have to last until the hooks below it have
    // run.
    EXPECT_THAT(journal, ElementsAre("panel:disabled", "button:disabled", "panel:destroyed", "button:destroyed"));
    EXPECT_TRUE(parentPresentInHook) << "a subtree's hooks run before its root's, so they still see it";
    EXPECT_FALSE(panel);
    EXPECT_FALSE(buttonRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(root->ChildCount(), 0u);

    auto leaving = Node::Create("Leaving", root);
    Record(leaving, "leaving");
    journal.clear();
    // Destroy leaves a node among its parent's children until the frame's end; this call takes it
    // out at once, while the destruction hook still waits for DestroyPending.
    leaving->DestroyAndDetach();
    EXPECT_EQ(root->ChildCount(), 0u) << "gone from its parent within the frame";
    EXPECT_THAT(journal, ElementsAre("leaving:disabled"));
    Object::DestroyPending();
    EXPECT_THAT(journal, ElementsAre("leaving:disabled", "leaving:destroyed"));
}

TEST_F(NodeTest, AWakeThatWakesAnotherNodeOnItsWayWakesEveryComponentOnceInOrder) {
    // The first child's waking wakes a node of many components elsewhere, and makes a new sibling: each component
    // wakes once, the new sibling as it is made, and the walk goes on over the children it found.
    class Waker : public Component {
    public:
        std::function<void()> onEnabled;

    protected:
        void OnEnabled() override {
            // The callback is taken out of the field before it runs, so being enabled again cannot
            // run it twice, and it stays whole even if the field is written meanwhile.
            if (onEnabled)
                std::exchange(onEnabled, nullptr)();
        }
    };
    auto root = Node::Create("Root");
    auto hidden = Node::Create("Hidden", root);
    hidden->SetActive(false);
    auto first = Node::Create("First", hidden);
    // Added before the recorder on the same node, so what the callback wakes is written before
    // first:created.
    auto waker = first->AddComponent<Waker>();
    Record(first, "first");
    Record(Node::Create("Second", hidden), "second");
    auto crowd = Node::Create("Crowd", root);
    crowd->SetActive(false);
    for (int i = 0; i < 40; ++i)
        Record(crowd, "crowd" + std::to_string(i));
    // By the time this runs hidden counts as active, so the node added under it wakes inside
    // Record. If the walk then visited it as well, its entries would appear twice.
    waker->onEnabled = [&] {
        crowd->SetActive(true);
        Record(Node::Create("Added", hidden), "added");
    };

    journal.clear();
    hidden->SetActive(true);
    // The crowd wakes inside the callback, and each of its components is created and enabled
    // before the next one: 80 entries, then the 6 of hidden's three children.
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back("crowd" + std::to_string(i) + ":created");
        expected.push_back("crowd" + std::to_string(i) + ":enabled");
    }
    expected.insert(expected.end(), {"added:created", "added:enabled", "first:created", "first:enabled",
                                     "second:created", "second:enabled"});
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(hidden->ChildCount(), 3u);
}

TEST_F(NodeTest, UpdatesFollowTheTreesAsTheyChangeBetweenQuietFramesAndHoldNothingThatWent) {
    const auto before = Object::LiveCount();
    // The journal is not cleared in this test, so these counts add up over its frames.
    auto updates = [this](std::string_view name) { return std::ranges::count(journal, std::string(name) + ":update"); };
    auto root = Node::Create("Root");
    Record(root, "a");
    auto hidden = Node::Create("Hidden", root);
    hidden->SetActive(false);
    auto sleeper = Record(hidden, "c");
    Frame();
    Frame();
    EXPECT_EQ(updates("a"), 2);

    // Between quiet frames: a root of its own, a node turned on, a component turned off and on again.
    auto late = Node::Create("Late");
    Record(late, "b");
    Frame();
    hidden->SetActive(true);
    Frame();
    sleeper->SetEnabled(false);
    // The trees change while it is off, so the walk that follows leaves it out.
    Node::Create("Spacer", root);
    Frame();
    sleeper->SetEnabled(true);
    Frame();
    // a runs in all six frames so far. b misses the first two, which came before its node, and
    // reaches 4. c runs only in the fourth and the sixth: its node is inactive before that, and it
    // is disabled in the fifth.
    EXPECT_EQ(updates("a"), 6);
    EXPECT_EQ(updates("b"), 4);
    EXPECT_EQ(updates("c"), 2);

    // A destroyed component leaves the updates and goes at the frame's end; the rest go with their nodes.
    sleeper->Destroy();
    Frame();
    Frame();
    EXPECT_FALSE(sleeper);
    EXPECT_EQ(updates("c"), 2);
    root->Destroy();
    late->Destroy();
    Frame();
    // The Refs to the destroyed nodes are still in scope here, so the count returns to its start
    // only if they hold nothing.
    EXPECT_EQ(Object::LiveCount(), before);
}

/// Components with only one of the two frame hooks, which write it into a shared journal.
class Noting : public Component {
public:
    // The hooks below write through this without a null check, so it must be set before the first
    // frame. Setting it after AddComponent is early enough, since updates wait for a frame.
    std::vector<std::string>* journal = nullptr;
    std::string name;
};
class UpdateOnly : public Noting {
protected:
    void OnUpdate(float) override { journal->push_back(name + ":update"); }
};
class LateOnly : public Noting {
protected:
    void OnLateUpdate() override { journal->push_back(name + ":late"); }
};

TEST_F(NodeTest, AComponentWithoutAHookStopsBeingCalledForItAndTheOthersKeepTheirOrderAcrossTreeChanges) {
    auto root = Node::Create("Root");
    auto early = root->AddComponent<UpdateOnly>();
    early->journal = &journal;
    early->name = "u";
    Record(Node::Create("Both", root), "b");
    auto late = Node::Create("Late", root)->AddComponent<LateOnly>();
    late->journal = &journal;
    late->name = "l";
    for (int frame = 0; frame < 3; ++frame) {
        // A change of the trees walks them again, and each component is asked again once.
        if (frame == 2)
            Node::Create("Spacer", root);
        journal.clear();
        Frame();
        // Start comes in the first frame only; taking it out lets one expected list serve the
        // three frames.
        std::erase(journal, "b:start");
        // The updates finish before the late updates begin, and both passes follow the tree: root,
        // then Both, then Late.
        EXPECT_THAT(journal, ElementsAre("u:update", "b:update", "b:late", "l:late")) << "frame " << frame;
    }
    root->Destroy();
    Frame();
}

TEST_F(NodeTest, AHookThatDestroysItsOwnNodeIsSafe) {
    class SelfDestroying : public Component {
    protected:
        // This runs while the scene is going through its updates. Destroy leaves the object in
        // place until DestroyPending, so the hook can still return into it; the second frame
        // checks that the updates no longer trip over it.
        void OnUpdate(float) override { GetNode()->Destroy(); }
    };
    auto node = Node::Create("Doomed");
    node->AddComponent<SelfDestroying>();
    Frame();
    Frame();
    EXPECT_FALSE(node);
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPoseOnRequest) {
    auto a = Node::Create("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    a->SetLocalEulerAngles({0, 0, 90});
    auto b = Node::Create("B");
    b->SetLocalPosition({1, 2, 3});

    // The offset from a is (-9, 2, 3). Turned back by 90 degrees it is (2, 9, 3), and halved for
    // the scale it gives b the local position (1, 4.5, 1.5).
    b->SetParent(a, true);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(b->WorldPosition(), glm::vec3(1, 2, 3), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(b->LocalScale(), glm::vec3(0.5f), 1e-4f)));

    const glm::vec3 local = b->LocalPosition();
    b->SetParent({}, false);
    EXPECT_EQ(b->LocalPosition(), local) << "without keeping the world pose the local transform stays";
    // A root has no parent transform to apply, so b jumps from (1, 2, 3) to its local (1, 4.5,
    // 1.5).
    EXPECT_EQ(b->WorldPosition(), local);
    b->SetParent(a);
    // b is already under a, so this would close a loop that a walk along the tree could not leave.
    EXPECT_THROW(a->SetParent(b), std::logic_error);
}

TEST_F(NodeTest, FindsNodesAndComponentsInTheirSearchOrders) {
    struct Clickable {
        virtual ~Clickable() = default;
    };
    class Button : public Component, public Clickable {};
    class Label : public Component {};

    auto root = Node::Create("Root");
    auto a = Node::Create("A", root);
    auto b = Node::Create("B", root);
    auto deep = Node::Create("Target", a);
    auto direct = Node::Create("Target", b);
    EXPECT_TRUE(root->FindDescendant("Target") == deep) << "under the earlier child";
    EXPECT_TRUE(b->FindDescendant("Target") == direct);
    EXPECT_TRUE(root->Find("B/Target") == direct);
    // The path starts with the root's own name, while Find above takes a path relative to the node
    // it is called on, without that name.
    EXPECT_EQ(deep->Path(), "Root/A/Target");

    auto hidden = Node::Create("Hidden", b);
    hidden->SetActive(false);
    auto hiddenButton = hidden->AddComponent<Button>();
    auto label = a->AddComponent<Label>();
    // The button's node is inactive, and the search passes over inactive nodes unless it is given
    // true.
    EXPECT_FALSE(root->GetComponentInChildren<Button>());
    EXPECT_TRUE(root->GetComponentInChildren<Button>(true) == hiddenButton);
    EXPECT_TRUE(root->GetComponentInChildren<Clickable>(true)) << "an interface is found too";
    EXPECT_TRUE(deep->GetComponentInParent<Label>() == label);
    EXPECT_TRUE(Scene::FindComponent<Label>() == label);
    EXPECT_EQ(Scene::FindComponents<Button>(true).size(), 1u);
    EXPECT_EQ(Scene::FindComponents<Button>().size(), 0u);

    // The walks' own lookups, which take no hold: a class, an interface beside it, and nothing once it is gone.
    EXPECT_EQ(hidden->FindComponent<Button>(), hiddenButton.Lock().get());
    // Clickable is Button's second base, so its address can differ from the button's. The lookup
    // must return the adjusted pointer, which the static_cast works out for the comparison.
    EXPECT_EQ(hidden->FindComponent<Clickable>(), static_cast<Clickable*>(hiddenButton.Lock().get()));
    EXPECT_EQ(hidden->FindComponent<Label>(), nullptr);
    EXPECT_EQ(root->ChildIfPresent(1), b.Lock().get());
    // Root has two children, so index 2 is one past the end and yields null.
    EXPECT_EQ(root->ChildIfPresent(2), nullptr);
    // No frame runs before the next lookup, so the component has to leave its node within this
    // call.
    label->DestroyImmediately();
    EXPECT_EQ(a->FindComponent<Label>(), nullptr);

    direct->SetSiblingIndex(0);
    EXPECT_EQ(hidden->SiblingIndex(), 1u);
}

/// Points at parts of its own subtree and at a node outside it, as a view's fields do.
class Linked : public Component {
public:
    // The clone test expects the four fields named here to reach the copy.
    static void Describe(ComponentDescription<Linked>& description) {
        description.Field("label", &Linked::label)
            .Field("other", &Linked::other)
            .Field("outside", &Linked::outside)
            .Field("count", &Linked::count)
            .Action("Ping", &Linked::Ping);
    }
    Ref<Node> label;
    Ref<Linked> other;
    Ref<Node> outside;
    int count = 0;
    void Ping() { ++count; }
};

TEST_F(NodeTest, CloneRemapsReferencesInsideTheSubtreeAndKeepsThoseOutside) {
    // Registration has to come before Clone, which throws for a component type it does not know,
    // as the end of this test shows.
    RegisterComponent<Linked>("Linked");
    RegisterScene();
    auto outside = Node::Create("Outside");
    auto original = Node::Create("Card");
    auto label = Node::Create("Label", original);
    auto inner = Node::Create("Inner", original);
    auto rect = label->AddComponent<RectTransform>();
    rect->SetSizeDelta({30, 40});
    auto top = original->AddComponent<Linked>();
    auto below = inner->AddComponent<Linked>();
    top->label = label;
    top->other = below;
    top->outside = outside;
    top->count = 3;

    auto copy = original->Clone();
    auto copyTop = copy->GetComponent<Linked>();
    // Compared with the copy's own child: a plain copy of the field would still point at the
    // original's label.
    EXPECT_TRUE(copyTop->label == copy->FindChild("Label"));
    EXPECT_TRUE(copyTop->other == copy->FindChild("Inner")->GetComponent<Linked>());
    EXPECT_TRUE(copyTop->outside == outside);
    EXPECT_EQ(copyTop->count, 3);
    EXPECT_EQ(copy->FindChild("Label")->GetComponent<RectTransform>()->SizeDelta(), glm::vec2(30, 40));

    class Unregistered : public Component {};
    // Placed on a child and not on the root, so Clone has to check the components of the whole
    // subtree.
    inner->AddComponent<Unregistered>();
    EXPECT_THROW(original->Clone(), std::logic_error);
}

TEST_F(NodeTest, ACloneThatKeepsItsWorldPoseStandsWhereTheOriginalStandsUnderItsNewParent) {
    RegisterScene();
    auto box = Node::Create("Box");
    box->SetLocalPosition({400, 300, 0});
    auto coin = Node::Create("Coin", box);
    coin->SetLocalPosition({-20, 10, 0});
    auto strip = Node::Create("Strip");
    strip->SetLocalPosition({600, 100, 0});
    // The coin stands at (400 - 20, 300 + 10) = (380, 310); measured from the strip at (600, 100)
    // that is (-220, 210).
    const auto copy = coin->Clone(strip, true);
    EXPECT_EQ(copy->WorldPosition(), glm::vec3(380, 310, 0));
    EXPECT_EQ(copy->LocalPosition(), glm::vec3(-220, 210, 0));
    EXPECT_EQ(coin->Clone(strip)->LocalPosition(), glm::vec3(-20, 10, 0)) << "without it, the local pose holds";
}

TEST_F(NodeTest, RectTransformsFollowTheirParentsRectangle) {
    auto canvas = Node::Create("Canvas");
    auto screen = canvas->AddComponent<RectTransform>();
    screen->SetSizeDelta({1280, 720});
    auto bar = Node::Create("Bar", canvas);
    auto barRect = bar->AddComponent<RectTransform>();
    // Anchored along the canvas's whole top edge, the bar gets its width from its parent: the size
    // delta is added to the anchored span, 1280 - 20 = 1260. With its pivot on its own top edge it
    // hangs from y 360 down to 280.
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({-20, 80});
    auto button = Node::Create("Button", bar);
    auto buttonRect = button->AddComponent<RectTransform>();
    // Both anchors are one point, the middle of the bar's right edge at (630, 320), so the size
    // delta is the size itself. The button's right edge sits 10 to the left of it at 620, and its
    // left edge at 560.
    buttonRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    buttonRect->SetPivot({1, 0.5f});
    buttonRect->SetSizeDelta({60, 60});
    buttonRect->SetAnchoredPosition({-10, 0});
    barRect->Layout();

    // The canvas's pivot is its centre, so its rectangle runs from (-640, -360) to (640, 360).
    EXPECT_EQ(barRect->WorldRect(), (Rect{-630, 280, 1260, 80}));
    EXPECT_EQ(buttonRect->WorldRect(), (Rect{560, 290, 60, 60}));

    // No Layout call follows, so WorldRect has to take the new size into account by itself. The
    // bar becomes 1600 - 20 = 1580 wide, and the button's right edge moves to 790 - 10 = 780.
    screen->SetSizeDelta({1600, 720});
    EXPECT_EQ(barRect->WorldRect(), (Rect{-790, 280, 1580, 80})) << "a stretched child follows a resize";
    EXPECT_EQ(buttonRect->WorldRect(), (Rect{720, 290, 60, 60})) << "and so do its children";

    // The pivot is on the right edge, so the button grows to the left and its x goes from 720 to
    // 680.
    buttonRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(buttonRect->Size(), glm::vec2(100, 60));

    // Moved under the canvas keeping its place on screen, the button's anchored position changes instead.
    button->SetParent(canvas, true);
    EXPECT_EQ(buttonRect->WorldRect(), (Rect{680, 290, 100, 60}));
    EXPECT_EQ(buttonRect->AnchoredPosition(), glm::vec2(-20, 320));
}

} // namespace
} // namespace engine::testing
