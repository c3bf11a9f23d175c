#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace engine::testing {

/// Starts and ends every test with no scene loaded and nothing waiting for the frame's end.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Scene::Reset();
        Object::DestroyPending();
    }
    /// One frame of the loop as far as the scene sees it.
    static void Frame(float deltaSeconds = 1.0f / 60) {
        Scene::Update(deltaSeconds);
        Scene::LateUpdate();
        Object::DestroyPending();
    }
};

/// Writes each hook it receives, as "name:hook", into a shared journal.
class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}

    std::vector<std::string>* journal = nullptr;
    std::string name = "r";

    void Note(std::string_view hook) {
        if (journal)
            journal->push_back(name + ":" + std::string(hook));
    }

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate(float) override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

} // namespace engine::testing
