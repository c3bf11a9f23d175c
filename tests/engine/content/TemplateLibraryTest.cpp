#include "engine/content/TemplateLibrary.h"
#include "app/GameComponents.h"
#include "dormant/popups/RegisterLegacyPopups.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/text/TextStyles.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tools/slots/SlotsHost.h"

#include <cstring>
#include <map>

#include <zip.h>

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

enum class TextStyle { Plain, Amount };

struct ClipTag {
    static constexpr std::string_view kind = "clip";
};

class Text : public Component {
public:
    static void Describe(ComponentDescription<Text>& description) {
        description.Field("text", &Text::text).Field("style", &Text::style).Field("color", &Text::color);
    }
    std::string text;
    TextStyle style = TextStyle::Plain;
    Color color;
};

class Button : public Component {
public:
    static void Describe(ComponentDescription<Button>& description) {
        description.Required("onClick", &Button::onClick);
    }
    Action onClick;
};

class TableView : public Component {
public:
    static void Describe(ComponentDescription<TableView>& description) {
        description.Required("_betAmountText", &TableView::_betAmountText)
            .Required("_playButton", &TableView::_playButton)
            .Field("_flipAnimation", &TableView::_flipAnimation)
            .Field("_seats", &TableView::_seats)
            .Action("OnPlayButtonClick", &TableView::OnPlayButtonClick);
    }
    Ref<Text> _betAmountText;
    Ref<Node> _playButton;
    AssetKey<ClipTag> _flipAnimation;
    int _seats = 2;
    int clicks = 0;
    void OnPlayButtonClick() { ++clicks; }
};

const std::map<std::string, std::string> Kit = {
    {"kit/button_green.xml", R"(<Node name="Button" size="200 64">
  <Button onClick="{onClick}"/>
  <Node name="Label" anchor="stretch" size="0 0">
    <Text text="{label}" style="amount"/>
  </Node>
  <Node name="Hint">
    <Text text="{0} of {label}"/>
  </Node>
</Node>)"},
    {"kit/button_on_table.xml", R"(<Use template="kit/button_green" label="MORE" onClick="OnPlayButtonClick"/>)"},
    {"lobby/table.xml", R"(<Node name="Table" size="228 352">
  <TableView _betAmountText="#Bet" _playButton="#Play" _flipAnimation="lobby/table_flip" _seats="4"/>
  <Node name="Bet" anchor="center" y="-68">
    <Text style="amount" color="#ffe27a"/>
  </Node>
  <Use name="Play" template="kit/button_green" anchor="bottom" y="48" label="PLAY" onClick="OnPlayButtonClick"/>
</Node>)"},
};

} // namespace
} // namespace engine::testing

template <>
struct engine::EnumNames<engine::testing::TextStyle> {
    static constexpr std::array values{std::pair{std::string_view("plain"), engine::testing::TextStyle::Plain},
                                       std::pair{std::string_view("amount"), engine::testing::TextStyle::Amount}};
};

namespace engine::testing {
namespace {

class TemplateLibraryTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterScene();
        RegisterComponent<Text>("Text");
        RegisterComponent<Button>("Button");
        RegisterComponent<TableView>("TableView");
    }

    static TemplateLibrary Library(std::map<std::string, std::string> extra = {}) {
        auto files = Kit;
        files.merge(extra);
        TemplateLibrary library;
        library.AddSource(std::make_shared<MemorySource>(std::move(files)));
        library.SetAssetCheck("clip", [](std::string_view name) { return name == "lobby/table_flip"; });
        return library;
    }
};

TEST_F(TemplateLibraryTest, ATemplateComposesTheKitAndBindsReferencesParametersAndActions) {
    auto library = Library();
    auto canvas = Node::Create("Canvas");
    canvas->AddComponent<RectTransform>()->SetSizeDelta({1280, 720});
    auto table = library.Instantiate("lobby/table", canvas);

    auto view = table->GetComponent<TableView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->_betAmountText == table->FindChild("Bet")->GetComponent<Text>());
    EXPECT_TRUE(view->_playButton == table->FindChild("Play"));
    EXPECT_EQ(view->_flipAnimation.name, "lobby/table_flip");
    EXPECT_EQ(view->_seats, 4);
    EXPECT_EQ(view->_betAmountText->style, TextStyle::Amount);
    EXPECT_EQ(view->_betAmountText->color, (Color{1, 0xe2 / 255.0f, 0x7a / 255.0f, 1}));

    auto label = table->Find("Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "PLAY");
    EXPECT_EQ(table->Find("Play/Hint")->GetComponent<Text>()->text, "{0} of PLAY") << "a number format is text";
    table->FindChild("Play")->GetComponent<Button>()->onClick();
    EXPECT_EQ(view->clicks, 1) << "the button calls the action of the template that used it";

    // The button keeps the kit's size, anchored 48 above the table's bottom edge.
    auto play = table->FindChild("Play")->GetComponent<RectTransform>();
    EXPECT_EQ(play->WorldRect(), (Rect{-100, -176 + 48, 200, 64}));
    EXPECT_EQ(table->Find("Play/Label")->GetComponent<RectTransform>()->WorldRect(), play->WorldRect());

    // A button placed from code may call the view it is placed under.
    auto extra = library.Instantiate("kit/button_on_table", table);
    extra->GetComponent<Button>()->onClick();
    EXPECT_EQ(view->clicks, 2);
    EXPECT_THROW(library.Build("kit/button_on_table"), ContentError) << "and nothing offers the action elsewhere";

    // A clone's button calls its own view.
    auto copy = table->Clone(canvas);
    copy->FindChild("Play")->GetComponent<Button>()->onClick();
    EXPECT_EQ(copy->GetComponent<TableView>()->clicks, 1);
    EXPECT_EQ(view->clicks, 2);
}

TEST_F(TemplateLibraryTest, EveryKindOfBadContentIsAnErrorWithItsFileAndLine) {
    struct Case {
        std::string xml;
        std::string error;
    };
    const auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<Node>";
        for (int i = 0; i < depth; ++i)
            xml += "</Node>";
        return xml;
    };
    const Case cases[] = {
        // A downloaded template this deep overflowed the stack while it was built.
        {nested(30'000), "bad.xml:1: nodes are nested more than 256 deep"},
        {"<Node>\n  <NoSuchComponent/>\n</Node>", "bad.xml:2: unknown component NoSuchComponent"},
        {"<Node>\n\n  <Text txt=\"Hi\"/>\n</Node>", "bad.xml:3: Text has no field txt"},
        {"<Node>\n  <Node name=\"Bet\"/>\n  <TableView _betAmountText=\"#Bet\"/>\n</Node>",
         "bad.xml:3: the field _playButton of TableView is not set"},
        {"<Node>\n  <Use template=\"kit/missing\"/>\n</Node>", "bad.xml:2: no template kit/missing"},
        {"<Node>\n  <Node name=\"Bet\"><Text/></Node>\n  <TableView _betAmountText=\"#Bet\" _playButton=\"#Bet\""
         " _flipAnimation=\"lobby/nope\"/>\n</Node>",
         "bad.xml:3: _flipAnimation of TableView: no clip named 'lobby/nope'"},
        {"<Node>\n  <Button onClick=\"Nothing\"/>\n</Node>",
         "bad.xml:2: onClick of Button: no component on Node or above it offers the action Nothing"},
        {"<Node>\n  <Node name=\"Bet\"><Text/></Node>\n  <TableView _betAmountText=\"#Bet\" _playButton=\"#Bet\""
         " _seats=\"four\"/>\n</Node>",
         "bad.xml:3: _seats of TableView: 'four' is not a whole number"},
        {"<Node>\n  <TableView _betAmountText=\"#Nowhere\" _playButton=\"#Nowhere\"/>\n</Node>",
         "bad.xml:2: _betAmountText of TableView: no node #Nowhere in Node"},
        {"<Node>\n  <Node name=\"Bet\"/>\n  <TableView _betAmountText=\"#Bet\" _playButton=\"#Bet\"/>\n</Node>",
         "_betAmountText of TableView: the node #Bet has no component of the field's type"},
        {"<Node>\n  <Text style=\"bold\"/>\n</Node>", "bad.xml:2: style of Text: 'bold' is none of plain, amount"},
        {"<Node>\n  <Use template=\"kit/button_green\" label=\"OK\" labl=\"OK\" onClick=\"X\"/>\n</Node>",
         "bad.xml:2: the template kit/button_green has no parameter labl"},
        {"<Node>\n  <Use template=\"bad\"/>\n</Node>", "bad.xml:2: the template bad uses itself"},
        {"<Node size=\"1 2 3\"/>", "bad.xml:1: size: '1 2 3' is not 2 numbers"},
        {"<Node wide=\"yes\"/>", "bad.xml:1: a Node has no attribute wide"},
        {"<Node>\n  <Text>\n</Node>", "bad.xml:3: Start-end tags mismatch"},
    };
    for (const auto& [xml, error] : cases) {
        auto library = Library({{"bad.xml", xml}});
        try {
            library.Build("bad");
            ADD_FAILURE() << "no error for " << xml;
        } catch (const ContentError& thrown) {
            EXPECT_THAT(thrown.what(), HasSubstr(error)) << xml;
        }
    }
    EXPECT_THROW(Library().Build("lobby/missing"), ContentError);
    EXPECT_NO_THROW(Library({{"deep.xml", nested(256)}}).Build("deep"));
}

std::string Zip(const std::map<std::string, std::string>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : files) {
        auto* copy = static_cast<char*>(malloc(data.size()));
        std::memcpy(copy, data.data(), data.size());
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, copy, data.size(), 1), ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

TEST_F(TemplateLibraryTest, ABundleInMemoryIsASource) {
    TemplateLibrary library;
    library.AddSource(std::make_shared<BundleSource>(Bundle::Open("lobby.bundle", Zip(Kit))));
    library.SetAssetCheck("clip", [](std::string_view) { return true; });
    EXPECT_TRUE(library.Instantiate("lobby/table")->GetComponent<TableView>());
    EXPECT_THAT(library.Templates(), ::testing::ElementsAre("kit/button_green", "kit/button_on_table", "lobby/table"));
}

TEST_F(TemplateLibraryTest, ScenesAreBuiltFromTheirFilesAndWakeWhenLoaded) {
    auto library = Library({{"scenes/Lobby.xml", "<Scene>\n  <Node name=\"Canvas\" size=\"1280 720\">\n"
                                                 "    <Use template=\"lobby/table\"/>\n  </Node>\n</Scene>"}});
    Scene::SetBuilder(library.SceneBuilder());
    auto load = Scene::Load("Lobby");
    Frame();
    Frame();
    Scene::SetBuilder({});
    ASSERT_TRUE(load->IsDone()) << load->Error();
    auto table = Scene::FindComponent<TableView>();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->HasStarted());
}

/// Every template and scene that ships must load strictly, with the real components and catalogues.
TEST_F(TemplateLibraryTest, AllShippedContentLoads) {
    RegisterEngine();
    // Shipped content names the app's components as well as the engine's, the slot host's and the older popups'.
    zuviva::RegisterGameComponents();
    zuviva::legacy::RegisterLegacyPopups();
    zuviva::slots::RegisterSlotsHost();
    auto atlas = std::make_shared<Atlas>(Atlas::Load(Service<ContentFolder>().Path()));
    ui::TextStyles styles;
    styles.Load(Service<ContentFolder>().Read("ui/styles.xml").value_or("<Styles/>"), "ui/styles.xml");
    TemplateLibrary library;
    auto source = std::make_shared<FolderSource>();
    library.AddSource(source);
    library.SetAssetCheck("sprite", [atlas](std::string_view key) { return atlas->Has(key); });
    library.SetAssetCheck("style", [&](std::string_view name) { return styles.Has(name); });
    ClipLibrary clips;
    clips.AddSource(source);
    clips.SetSpriteCheck([atlas](std::string_view key) { return atlas->Has(key); });
    clips.Install(library);
    EXPECT_NO_THROW(clips.CheckAll());
    for (const auto& name : library.Templates())
        EXPECT_NO_THROW(library.Check(name)) << name;
    for (const auto& name : library.Scenes())
        EXPECT_NO_THROW(library.BuildScene(name)) << name;
}

TEST_F(TemplateLibraryTest, TheCheckOfAllContentFindsTemplatesAndScenesAmongOtherXml) {
    auto library = Library({{"sprites.xml", "<Sprites/>"}, {"broken.xml", "<Node"}, {"scenes/Lobby.xml", "<Scene/>"}});
    EXPECT_THAT(library.Templates(),
                ::testing::ElementsAre("broken", "kit/button_green", "kit/button_on_table", "lobby/table"));
    EXPECT_THAT(library.Scenes(), ::testing::ElementsAre("Lobby"));
    EXPECT_NO_THROW(library.Check("kit/button_green")) << "its action and label come from whoever uses it";
    EXPECT_THROW(library.Build("kit/button_green"), ContentError);
    EXPECT_NO_THROW(library.Check("kit/button_on_table")) << "some component offers its action";
}

} // namespace
} // namespace engine::testing
