/*
 * Plays clips on a small tree of table, card and face and checks what they drive, which events
 * they fire and how their tasks end. The player sits on the table, and the clips' paths start from
 * there. Starting a clip samples it at once, and frames of 1/60 s then move it on. A task succeeds
 * when its clip plays out and is cancelled when the clip is stopped or replaced or its player
 * destroyed.
 */
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "tests/engine/anim/ClipFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The keys of anim/third end at 0.3 s although the clip lasts 0.5 s, and anim/lost names a node
// that the tree lacks; tests below rely on both.
const std::map<std::string, std::string> Clips = {
    {"lobby/table_flip.xml", R"(<Clip length="0.5">
  <Curve path="Card" property="scale.x">
    <Key t="0" v="1" ease="InQuad"/>
    <Key t="0.25" v="0"/>
    <Key t="0.5" v="1"/>
  </Curve>
  <Curve path="Card/Face" property="sprite"><Key t="0" v="kit/back"/><Key t="0.25" v="kit/front"/></Curve>
  <Curve path="Card/Face" property="alpha"><Key t="0" v="0.5"/><Key t="0.5" v="1"/></Curve>
  <Event t="0.25" path="Card" action="OnFlipMiddle"/>
  <Event t="0.5" path="Card" action="OnLanded"/>
</Clip>)"},
    {"anim/spin.xml", R"(<Clip length="1" wrap="loop">
  <Curve path="Card" property="rotation.z"><Key t="0" v="0"/><Key t="1" v="360"/></Curve>
  <Event t="0.5" path="Card" action="OnLanded"/>
</Clip>)"},
    {"anim/bounce.xml", R"(<Clip length="1" wrap="pingpong">
  <Curve property="position.y"><Key t="0" v="0"/><Key t="1" v="100"/></Curve>
</Clip>)"},
    {"anim/third.xml", R"(<Clip length="0.5">
  <Curve path="Card" property="scale.x"><Key t="0" v="0"/><Key t="0.3" v="1"/></Curve>
</Clip>)"},
    {"anim/lost.xml", R"(<Clip>
  <Curve path="Card/Nothing" property="active"><Key t="0" v="false"/></Curve>
</Clip>)"},
};

class ClipPlayerTest : public ClipTest {
protected:
    void SetUp() override {
        // The base must come first: it makes the library that Files adds to.
        ClipTest::SetUp();
        Files(Clips);
        table = MakeTable();
        player = table->AddComponent<ClipPlayer>();
        card = table->Find("Card")->GetComponent<Card>();
        face = table->Find("Card/Face")->GetComponent<Face>();
    }

    Ref<Node> table;
    Ref<ClipPlayer> player;
    Ref<Card> card;
    Ref<Face> face;
};

TEST_F(ClipPlayerTest, AClipDrivesItsPathsAndCallsEachEventsActionOnce) {
    auto done = player->PlayAsync("lobby/table_flip");
    EXPECT_EQ(face->sprite, "kit/back") << "the clip is sampled at its start at once";
    EXPECT_FLOAT_EQ(face->alpha, 0.5f);
    Run(0.3);
    EXPECT_EQ(face->sprite, "kit/front");
    EXPECT_EQ(face->spriteSets, 2) << "a picture the clip holds is set once, not on every frame";
    // The action records the card's scale at that moment; the prefix accepts anything from 0 to
    // below 1, as the frame may land just past the middle.
    EXPECT_THAT(card->journal, ElementsAre(::testing::StartsWith("flip@0.")));
    EXPECT_FALSE(done.IsDone());
    Run(0.3);
    EXPECT_THAT(card->journal, ElementsAre(::testing::StartsWith("flip@0."), "landed"));
    EXPECT_TRUE(done.IsSucceeded());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(table->Find("Card")->LocalScale().x, 1);

    player->Sample("lobby/table_flip", 0.25);
    EXPECT_FLOAT_EQ(table->Find("Card")->LocalScale().x, 0);
    player->Play("lobby/table_flip");
    // Jumps over the flip event at 0.25 s without firing it. The next 0.05 s ends at 0.45 s, short
    // of the landing event at 0.5 s, and the 0.1 s after that passes it.
    player->Seek(0.4);
    Run(0.05);
    EXPECT_EQ(card->journal.size(), 2u) << "neither sampling nor seeking fires events";
    Run(0.1);
    EXPECT_EQ(card->journal.back(), "landed");
    EXPECT_EQ(card->journal.size(), 3u);
}

TEST_F(ClipPlayerTest, ATimeJustUnderTheLastKeyAsAFloatHoldsTheLastKey) {
    // 0.3 as a double lies below the key's 0.3 as a float, yet reads as that float.
    player->Sample("anim/third", 0.3);
    EXPECT_FLOAT_EQ(table->Find("Card")->LocalScale().x, 1);
}

TEST_F(ClipPlayerTest, NegativeSpeedPlaysFromTheEndBackAndZeroSpeedHolds) {
    // Set before playing, so the clip starts at its end: front picture, full alpha.
    player->SetSpeed(-1);
    auto done = player->PlayAsync("lobby/table_flip");
    EXPECT_EQ(face->sprite, "kit/front");
    EXPECT_FLOAT_EQ(face->alpha, 1);
    Run(0.1);
    EXPECT_THAT(card->journal, ElementsAre("landed")) << "an event at the start time fires as play begins";
    Run(0.5);
    EXPECT_THAT(card->journal, ElementsAre("landed", ::testing::StartsWith("flip@0.")));
    EXPECT_TRUE(done.IsSucceeded());
    EXPECT_FLOAT_EQ(face->alpha, 0.5f);
    EXPECT_EQ(face->sprite, "kit/back");

    // At speed 0 the clip stays at its start and never plays out, so its task is still waiting
    // when Stop cancels it.
    player->SetSpeed(0);
    auto held = player->PlayAsync("lobby/table_flip");
    Run(1);
    EXPECT_FALSE(held.IsDone());
    EXPECT_DOUBLE_EQ(player->Time(), 0);
    player->Stop();
    EXPECT_TRUE(held.IsCanceled());
}

TEST_F(ClipPlayerTest, WrapsLoopAndPingPong) {
    player->Play("anim/spin");
    // The event is passed at 0.5 s and 1.5 s; the third would come at 2.5 s. The normalized time
    // goes on counting laps instead of falling back to 0.25.
    Run(2.25);
    EXPECT_EQ(card->journal.size(), 2u) << "a looping clip fires its event every time round";
    EXPECT_NEAR(player->NormalizedTime(), 2.25, 0.02);

    player->Play("anim/bounce");
    // The way up takes 1 s, so 0.5 s of the way down leaves y at 100 - 50 = 50.
    Run(1.5);
    EXPECT_NEAR(table->LocalPosition().y, 50, 1) << "on its way back";
    EXPECT_TRUE(player->IsPlaying("anim/bounce"));
}

TEST_F(ClipPlayerTest, AQueuedClipFollowsAndReplacingCancelsTheFirst) {
    // A looping clip never finishes by itself; the replacement cancels its task at once, before a
    // frame runs.
    auto first = player->PlayAsync("anim/spin");
    auto replacing = player->PlayAsync("lobby/table_flip");
    EXPECT_TRUE(first.IsCanceled());
    player->Queue("anim/bounce");
    Run(0.55);
    EXPECT_TRUE(replacing.IsSucceeded());
    EXPECT_TRUE(player->IsPlaying("anim/bounce"));
}

TEST_F(ClipPlayerTest, DestroyingThePlayerReleasesItsAwaiters) {
    auto done = player->PlayAsync("anim/spin");
    table->Destroy();
    RunFrames(1);
    EXPECT_TRUE(done.IsCanceled());
}

TEST_F(ClipPlayerTest, ContentErrorsNameTheFileAndLine) {
    // The missing node is found as play begins, when there is a tree to look in, and the error
    // goes into the task.
    auto lost = player->PlayAsync("anim/lost");
    ASSERT_TRUE(lost.IsFailed());
    EXPECT_THAT([&] { lost.Get(); },
                ::testing::ThrowsMessage<ContentError>(HasSubstr("anim/lost.xml:2: no node Card/Nothing")));
    EXPECT_THAT([&] { player->PlayAsync("anim/none").Get(); },
                ::testing::ThrowsMessage<ContentError>(HasSubstr("no content file anim/none.xml")));

    struct Case {
        std::string text;
        std::string message;
    };
    // These fail in parsing, without a tree, and each error names the line of the offending
    // element.
    const Case cases[] = {
        {"<Clip>\n<Curve property=\"wobble\"><Key t=\"0\" v=\"1\"/></Curve></Clip>", "bad.xml:2: no property wobble"},
        {"<Clip>\n<Curve property=\"alpha\" target=\"x\"/></Clip>", "bad.xml:2: a Curve has no attribute target"},
        {"<Clip>\n\n<Event t=\"0\" action=\"OnNothing\"/></Clip>",
         "bad.xml:3: no component offers the action OnNothing"},
        {"<Clip>\n<Curve property=\"fill.x\"><Key t=\"0\" v=\"1\"/></Curve></Clip>", "bad.xml:2: fill has no axis x"},
        {"<Clip wrap=\"sometimes\"/>", "bad.xml:1: wrap: 'sometimes' is none of once, loop, pingpong, clamp"},
        {"<Clip>\n<Curve property=\"scale\"><Key t=\"0\" v=\"1 2\"/></Curve></Clip>", "bad.xml:2: v:"},
        {"<Clip><Key/></Clip>", "bad.xml:1: a Clip holds Curves and Events, not Key"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { Clip::Parse("bad", "bad.xml", text); },
                    ::testing::ThrowsMessage<ContentError>(HasSubstr(message)))
            << text;
}

TEST_F(ClipPlayerTest, TemplatesNameClipsStrictlyAndPlayThemOnStart) {
    RegisterComponent<ClipPlayer>("ClipPlayer");
    TemplateLibrary templates;
    templates.AddSource(std::make_shared<MemorySource>(std::map<std::string, std::string>{
        {"lobby/table.xml", R"(<Node name="Table"><ClipPlayer clip="anim/bounce" playOnStart="true"/></Node>)"},
        {"lobby/broken.xml", "<Node name=\"Table\">\n  <ClipPlayer clip=\"anim/gone\"/>\n</Node>"},
    }));
    // Must precede the check below: it lets the templates look up clip names, so anim/gone is
    // refused without being played.
    library->Install(templates);
    auto built = templates.Instantiate("lobby/table");
    RunFrames(2);
    EXPECT_TRUE(built->GetComponent<ClipPlayer>()->IsPlaying("anim/bounce"));
    EXPECT_THAT([&] { templates.Check("lobby/broken"); },
                ::testing::ThrowsMessage<ContentError>(
                    HasSubstr("lobby/broken.xml:2: clip of ClipPlayer: no clip named 'anim/gone'")));
    // The names come sorted and without the .xml ending.
    EXPECT_THAT(library->Names(),
                ElementsAre("anim/bounce", "anim/lost", "anim/spin", "anim/third", "lobby/table_flip"));
    // Even anim/lost passes, since its missing node shows only when it is played on a tree.
    EXPECT_NO_THROW(library->CheckAll());
}

} // namespace
} // namespace engine::testing
