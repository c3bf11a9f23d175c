/*
 * Checks animators whose layers each run their own states over one node tree. The tests load a
 * controller from in-memory files, set parameters or play a state by name, run frames of 1/60 s,
 * and read the states and the values left on the card and its face. Parameter changes act when a
 * frame runs, while playing a state by name acts at once. The last test only parses broken
 * controllers and compares the errors.
 */
#include "engine/anim/animator/Animator.h"
#include "engine/scene/Node.h"
#include "tests/engine/anim/ClipFixture.h"

namespace engine::testing {
namespace {

// The chest opens only when Open is set and Stars is above 0, and leaves for Done after one full
// play. Base animates the card's scale and Glow the face's alpha, so neither layer overwrites the
// other.
const std::map<std::string, std::string> Files = {
    {"anim/closed.xml",
     R"(<Clip length="1" wrap="loop"><Curve path="Card" property="scale.x"><Key t="0" v="1"/></Curve></Clip>)"},
    {"anim/open.xml",
     R"(<Clip length="0.5"><Curve path="Card" property="scale.x"><Key t="0" v="1"/><Key t="0.5" v="2"/></Curve>
  <Event t="0.5" path="Card" action="OnLanded"/></Clip>)"},
    {"anim/dim.xml",
     R"(<Clip length="0.2"><Curve path="Card/Face" property="alpha"><Key t="0" v="1"/><Key t="0.2" v="0.3"/></Curve></Clip>)"},
    {"anim/lit.xml",
     R"(<Clip length="0.2"><Curve path="Card/Face" property="alpha"><Key t="0" v="0.3"/><Key t="0.2" v="1"/></Curve></Clip>)"},
    {"lobby/chest.xml", R"(<Animator>
  <Trigger name="Open"/>
  <Bool name="Lit" default="true"/>
  <Int name="Stars"/>
  <Layer name="Base" default="Closed">
    <State name="Closed" clip="anim/closed"/>
    <State name="Open" clip="anim/open"/>
    <State name="Done"/>
    <Transition from="Closed" to="Open"><When parameter="Open"/><When parameter="Stars" greater="0"/></Transition>
    <Transition from="Open" to="Done" exitTime="1"/>
  </Layer>
  <Layer name="Glow" default="Lit">
    <State name="Lit" clip="anim/lit"/>
    <State name="Dim" clip="anim/dim"/>
    <Transition from="Lit" to="Dim"><When parameter="Lit" is="false"/></Transition>
    <Transition from="Any" to="Lit"><When parameter="Lit"/></Transition>
  </Layer>
</Animator>)"},
};

class AnimatorTest : public ClipTest {};

TEST_F(AnimatorTest, TriggersAndParametersMoveTwoLayersAlongTheirTransitions) {
    // Inside a fixture the plain name Files finds ClipTest's method, so the map needs its
    // qualified name.
    Files(engine::testing::Files);
    auto table = MakeTable();
    auto animator = table->AddComponent<Animator>();
    animator->SetController(library->GetController("lobby/chest"));
    auto card = table->Find("Card");
    auto face = card->Find("Face")->GetComponent<Face>();
    EXPECT_TRUE(animator->IsInState("Closed", 0));
    EXPECT_TRUE(animator->IsInState("Lit", *animator->LayerIndex("Glow")));

    animator->SetTrigger("Open");
    Run(0.2);
    EXPECT_TRUE(animator->IsInState("Closed")) << "the trigger waits for the other condition";
    animator->SetInteger("Stars", 2);
    animator->SetBool("Lit", false);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_TRUE(animator->IsInState("Dim", 1));
    // 15 more frames reach the middle of the 0.5 s clip, where scale.x is halfway from 1 to 2; the
    // tolerance covers one extra frame, 16/30 = 0.533.
    Run(0.25);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.5, 0.05);
    EXPECT_NEAR(card->LocalScale().x, 1.5, 0.05);
    EXPECT_FLOAT_EQ(face->alpha, 0.3f) << "the second layer drives its own node";
    // Now past 0.5 s, so Open has played once, fired the event at its very end and moved on.
    Run(0.3);
    EXPECT_TRUE(animator->IsInState("Done")) << "left by its exit time";
    EXPECT_THAT(card->GetComponent<Card>()->journal, ::testing::ElementsAre("landed"));

    animator->SetBool("Lit", true);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Lit", 1)) << "from any state";
    animator->SetInteger("Stars", 0);
    animator->SetTrigger("Open");
    // Only this name is reported; the known trigger is accepted even though no transition can use
    // it now.
    animator->SetTrigger("Unknown");
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
}

// The parameters are taken by value because the coroutine may resume after its caller's arguments
// are gone.
Task<> AwaitState(Ref<Animator> animator, std::string state, std::shared_ptr<std::vector<std::string>> journal) {
    co_await animator->PlayAsync(state);
    journal->push_back(state + " played");
}

TEST_F(AnimatorTest, PlayingAStateByNameEndsItsTaskWhenTheStateHasPlayedOut) {
    Files(engine::testing::Files);
    auto table = MakeTable();
    auto animator = table->AddComponent<Animator>();
    animator->SetController(library->GetController("lobby/chest"));
    auto journal = std::make_shared<std::vector<std::string>>();
    auto flow = AwaitState(animator, "Open", journal);
    // Entered without a frame, the trigger or any Stars, so playing by name skips the transition's
    // conditions.
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_DOUBLE_EQ(animator->StateLength(), 0.5);
    EXPECT_FALSE(animator->HasState("Ajar"));
    Run(0.3);
    EXPECT_TRUE(journal->empty());
    Run(0.25);
    EXPECT_THAT(*journal, ::testing::ElementsAre("Open played"));
    EXPECT_TRUE(flow.IsSucceeded());
    // An unknown state does not throw here; the task carries the error until Get.
    auto failed = animator->PlayAsync("Ajar");
    EXPECT_THROW(failed.Get(), std::invalid_argument);

    auto waiting = animator->PlayAsync("Closed");
    table->Destroy();
    RunFrames(1);
    EXPECT_TRUE(waiting.IsCanceled()) << "a looping state never plays out; its animator's end releases the wait";
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, ControllersAreCheckedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"<Animator>\n<Layer name=\"A\"><State name=\"S\" clip=\"anim/none\"/></Layer></Animator>",
         "a.xml:2: no clip anim/none"},
        {"<Animator>\n<Layer name=\"A\"><State name=\"S\"/>\n<Transition from=\"S\" to=\"T\" "
         "exitTime=\"1\"/></Layer></Animator>",
         "a.xml:3: the layer A has no state T"},
        {"<Animator>\n<Layer name=\"A\"><State name=\"S\"/>\n<Transition from=\"S\" to=\"S\"><When "
         "parameter=\"P\"/></Transition></Layer></Animator>",
         "a.xml:3: no parameter P"},
        {"<Animator><Int name=\"N\"/>\n<Layer name=\"A\"><State name=\"S\"/><Transition from=\"S\" to=\"S\">\n<When "
         "parameter=\"N\"/></Transition></Layer></Animator>",
         "a.xml:3: the int N is compared by"},
        {"<Animator>\n<Layer name=\"A\"><State name=\"S\"/><Transition from=\"S\" to=\"S\"/></Layer></Animator>",
         "a.xml:2: a transition waits for a condition or an exit time"},
        {"<Animator><Float name=\"F\"/></Animator>", "a.xml:1: an Animator holds parameters and Layers, not Float"},
    };
    // The callback denies that any clip exists, which only the first case runs into, as the others
    // name none.
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { AnimatorController::Parse("a", "a.xml", text, [](std::string_view) { return false; }); },
                    ::testing::ThrowsMessage<ContentError>(::testing::HasSubstr(message)))
            << text;
}

} // namespace
} // namespace engine::testing
