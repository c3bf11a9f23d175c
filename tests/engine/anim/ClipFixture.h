#pragma once

#include "engine/anim/AnimTargets.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/object/Service.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/engine/content/MemorySource.h"

#include <map>

namespace engine::testing {

/// A card that counts the actions that clips call on it.
class Card : public Component {
public:
    static void Describe(ComponentDescription<Card>& description) {
        description.Action("OnFlipMiddle", &Card::OnFlipMiddle).Action("OnLanded", &Card::OnLanded);
    }
    void OnFlipMiddle() { journal.push_back("flip@" + std::to_string(GetNode()->LocalScale().x)); }
    void OnLanded() { journal.push_back("landed"); }
    std::vector<std::string> journal;
};

/// Stands in for an image.
class Face : public Component, public AlphaTarget, public SpriteTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    const std::string& SpriteName() const override { return sprite; }
    void SetSprite(std::string key) override {
        sprite = std::move(key);
        ++spriteSets;
    }
    int spriteSets = 0;
    float alpha = 1;
    std::string sprite;
};

/// A clip library of the given files, installed as the engine's, and a card tree to play clips on.
class ClipTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        RegisterComponent<Card>("Card");
        library = std::make_shared<ClipLibrary>();
        Services::Install(library);
    }
    void TearDown() override {
        Services::Install(std::make_shared<ClipLibrary>());
        library.reset();
        AnimTest::TearDown();
    }
    void Files(std::map<std::string, std::string> files) {
        library->AddSource(std::make_shared<MemorySource>(std::move(files)));
    }
    /// Table > Card (with a Card component) > Face (with a Face).
    Ref<Node> MakeTable() {
        auto table = Node::Create("Table");
        auto card = Node::Create("Card", table);
        card->AddComponent<Card>();
        Node::Create("Face", card)->AddComponent<Face>();
        return table;
    }

    std::shared_ptr<ClipLibrary> library;
};

} // namespace engine::testing
