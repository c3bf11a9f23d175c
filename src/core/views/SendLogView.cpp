/*
 * Makes the log form from a template, passes the typed text to the error controller and removes
 * the form. Sending and closing both end in Close, which destroys the node.
 */
#include "core/views/SendLogView.h"

#include "assets/bundles/AssetBundleController.h"
#include "core/log/BgErrorController.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void SendLogView::Describe(engine::ComponentDescription<SendLogView>& description) {
    description.Action("ClearAssetBundleCache", &SendLogView::ClearAssetBundleCache)
        .Required("_inputText", &SendLogView::_inputText)
        .Required("_sendBtn", &SendLogView::_sendBtn)
        .Required("_closeBtn", &SendLogView::_closeBtn);
}

// Despite its name it finishes before it returns: the caller gets the view or an empty reference
// at once.
engine::Ref<SendLogView> SendLogView::CreateAsync(engine::Ref<engine::Node> parent) {
    auto* app = engine::Application::Current();
    auto node = app ? app->Library().Instantiate(TEMPLATE, parent) : engine::Ref<engine::Node>();
    auto view = node ? node->GetComponent<SendLogView>() : nullptr;
    if (!view) {
        engine::LogError("The send-log view could not be made");
        // The template was made but carries no such component; destroying the node leaves nothing
        // behind under the parent.
        if (node)
            node->Destroy();
        return {};
    }
    return view;
}

void SendLogView::OnEnabled() {
    // Each press is heard once: the view is gone after either.
    _closeBtn->clicked.Subscribe(*this, [this] { Close(); });
    _sendBtn->clicked.Subscribe(*this, [this] { OnSendBtnClick(); });
}

// The text is read before Close destroys the form. The result callback captures nothing of the
// view, so it can run after the view is gone.
void SendLogView::OnSendBtnClick() {
    if (auto errors = BgErrorController::Instance())
        errors->CreateUserLog(_inputText->Value(),
                              [](bool sent) { engine::LogInfo("sent log:{}", sent ? "True" : "False"); });
    else
        engine::LogError("The log cannot be sent: there is no error controller");
    Close();
}

// With the node already gone, this does nothing.
void SendLogView::Close() {
    if (auto node = GetNode().Lock())
        node->Destroy();
}

void SendLogView::ClearAssetBundleCache() {
    AssetBundleController::ClearBundleCache();
    engine::LogInfo("{} Cleared AssetBundle Cache", engine::Time::FrameCount());
}

} // namespace zuviva
