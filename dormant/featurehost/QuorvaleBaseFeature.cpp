/*
 * Gives a feature its host services: goods, sounds, events and queue locks are forwarded to weakly
 * held adapters, and a request whose adapter has gone is dropped. Texts, countdowns and per-user
 * stored values are worked out here. Routines run on an assistant component that is created on
 * first use and keeps one cancellation source per running routine; stopping a routine cancels its
 * source, and the routine then removes its own entry. Number counts run apart from that assistant
 * and end with their text.
 */
#include "dormant/featurehost/QuorvaleBaseFeature.h"

#include "common/format/NumberFormat.h"
#include "comms/models/features/FeatureSkin.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/framework/host/support/QuorvaleLocalization.h"

#include <algorithm>
#include <cmath>

#include <fmt/args.h>
#include <fmt/format.h>

namespace zuviva {
namespace {

// The arguments are taken by value because the coroutine outlives the call that started it. The
// adapter is locked just for the claim, so waiting does not keep the host's object alive.
engine::Task<> WhenClaimed(std::weak_ptr<IGoodsGameAdapter> adapter, QuorvaleGoodsList goods,
                           engine::Ref<engine::Node> container, engine::CancellationToken token) {
    // The flag is shared with the callback, which may be held by the host after this coroutine has
    // been cancelled and its frame is gone.
    auto claimed = std::make_shared<bool>(false);
    if (auto goodsAdapter = adapter.lock())
        goodsAdapter->OnGoodsClaimed(goods, container, [claimed] { *claimed = true; }, true);
    while (!*claimed)
        co_await engine::NextFrame(token);
}

engine::Task<> WriteAtFrameEnd(engine::Ref<engine::ui::Text> text, std::string value, engine::CancellationToken token) {
    co_await engine::FrameEnd(token);
    // The text may have been destroyed during the wait, so it is locked again only now.
    if (auto live = text.Lock())
        live->SetText(std::move(value));
}

// Writes one value per frame, moving `t` from 0 to 1 by elapsed time. From 0 to 100 over 2 s with
// frames of 0.5 s, `t` grows by 0.25 and the text shows 0, 25, 50, 75 and then 100.
engine::Task<> Count(engine::Ref<engine::ui::Text> text, std::int64_t from, std::int64_t to, float duration,
                     std::string prefix, std::string suffix) {
    // The lower bound also keeps a zero or negative duration out of the division below.
    duration = std::max(0.2f, duration);
    const auto show = [&](std::int64_t amount) {
        auto live = text.Lock();
        if (live)
            live->SetText(fmt::format("{0}{1}{2}", prefix, FormatUtilsExtension::FormatAmount(amount), suffix));
        return live != nullptr;
    };
    for (float t = 0; t < 1;) {
        const float value = std::lerp(static_cast<float>(from), static_cast<float>(to), t);
        // A destroyed text ends the count; no token is involved, so this is the way it stops
        // early.
        if (!show(static_cast<std::int64_t>(std::floor(value))))
            co_return;
        co_await engine::NextFrame();
        t += static_cast<float>(engine::Time::DeltaTime().count()) / duration;
    }
    // The end value is written from the integer itself. The interpolation goes through float,
    // which cannot hold every whole number above 16,777,216, and the last step may pass 1 without
    // landing on it.
    show(to);
}

} // namespace

// Starts the routine and returns a handle for stopping it. The callable is destroyed when this
// call returns, so it must pass what it needs into the coroutine by value, as `DeliverGoods` does,
// and not read its captures after a wait.
RoutineHandle QuorvaleBaseFeatureAssistant::StartRoutine(Routine routine) {
    if (!routine)
        return {};
    // Ids count up from 1 and are not reused within one assistant, so the handle of a finished
    // routine finds nothing there.
    const auto id = _nextRoutine++;
    auto stop = std::make_shared<engine::CancellationSource>();
    // The entry has to exist before the routine starts: one that finishes within the call below
    // erases its id, and an entry added afterwards would stay behind.
    _routines.emplace(id, stop);
    // Either source ends the routine: a stop through its handle, or the destruction of this
    // component.
    auto token = engine::CancellationToken::Linked({stop->Token(), DestroyToken()});
    try {
        std::ignore = Host(routine(token), id);
    } catch (...) {
        // The callable can throw before `Host` has set up its own clean-up, so the entry is
        // removed here as well; erasing an id that is already gone does nothing.
        _routines.erase(id);
        throw;
    }
    return RoutineHandle{id};
}

engine::Task<> QuorvaleBaseFeatureAssistant::Host(engine::Task<> routine, std::uint64_t id) {
    // Runs on every way out, whether the routine completes, throws or is cancelled, and so keeps
    // `RoutineCount` to the running ones.
    auto forget = engine::Defer([this, id] { _routines.erase(id); });
    co_await routine;
}

void QuorvaleBaseFeatureAssistant::StopRoutine(RoutineHandle handle) {
    auto found = _routines.find(handle.id);
    if (found == _routines.end())
        return;
    // A copy of the pointer keeps the source alive through `Cancel`, since the ending routine
    // erases the map entry that also owns it.
    auto stop = found->second;
    stop->Cancel();
}

// Works on a snapshot, so a routine started while the others are being cancelled is not stopped by
// this call.
void QuorvaleBaseFeatureAssistant::StopAllRoutines() {
    std::vector<std::shared_ptr<engine::CancellationSource>> stopping;
    for (auto& [id, stop] : _routines)
        stopping.push_back(stop);
    // Cancelling ends a routine at once, which changes the map.
    for (auto& stop : stopping)
        stop->Cancel();
}

// The feature does not own `store`; a store given here must outlive it.
QuorvaleBaseFeature::QuorvaleBaseFeature(std::weak_ptr<IGoodsGameAdapter> goodsGameAdapter,
                                         std::weak_ptr<ISoundsGameAdapter> soundsGameAdapter,
                                         std::weak_ptr<IGeneralGameAdapter> generalGameAdapter,
                                         std::weak_ptr<ICommsGameAdapter> commsGameAdapter,
                                         engine::StoredSettings* store)
    : _goodsGameAdapter(std::move(goodsGameAdapter)),
      _soundsGameAdapter(std::move(soundsGameAdapter)),
      _generalGameAdapter(std::move(generalGameAdapter)),
      _commsGameAdapter(std::move(commsGameAdapter)),
      _store(store) {}

// Looks the engine's settings up at each use, so that service is needed only when no store was
// given.
engine::StoredSettings& QuorvaleBaseFeature::Store() const {
    return _store ? *_store : engine::Service<engine::StoredSettings>();
}

// Creates a node for the runner when there is none or the former one has been destroyed. Starting
// a routine comes through here; the stop methods do not, since a missing runner has nothing to
// stop.
QuorvaleBaseFeatureAssistant& QuorvaleBaseFeature::lazyLoadedAssistant() {
    if (auto live = assistantInstance.Lock())
        return *live;
    auto node = engine::Node::Create(std::string(ASSISTANT));
    assistantInstance = node->AddComponent<QuorvaleBaseFeatureAssistant>();
    return *assistantInstance.Get();
}

void QuorvaleBaseFeature::PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                                        eGoodsPrize goodsPrize) {
    PopulateGoods(container, goods, std::string(GoodsPrizeName(goodsPrize)));
}

// Passes no callback, so the caller is not told when the goods are in place. The adapter takes
// goods before container, the reverse of this method.
void QuorvaleBaseFeature::PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                                        const std::string& location) {
    if (auto adapter = _goodsGameAdapter.lock())
        adapter->PopulateGoods(goods, container, {}, location);
}

// Nothing is granted until the returned routine is run, and each run makes a claim of its own. It
// captures the weak adapter and copies of the arguments instead of `this`, so it can outlast the
// feature.
Routine QuorvaleBaseFeature::DeliverGoods(const engine::Ref<engine::Node>& goodsContainer,
                                          const QuorvaleGoodsList& goods) {
    return [adapter = _goodsGameAdapter, goods, goodsContainer](engine::CancellationToken token) {
        return WhenClaimed(adapter, goods, goodsContainer, std::move(token));
    };
}

void QuorvaleBaseFeature::UpdateGoods(const QuorvaleGoodsList& goods) {
    if (auto adapter = _goodsGameAdapter.lock())
        adapter->OnGoodsClaimed(goods, {}, {}, true);
}

void QuorvaleBaseFeature::LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key) {
    auto controller = QuorvaleLocalizationController::Instance();
    auto text = textComponent.Lock();
    if (controller && text)
        text->SetText(controller->GetTranslation(key));
}

// The two paths use different placeholders. With a controller the translation is filled by fmt, as
// in "{0}"; without one the text's present value serves as the template and its "{-}" marks are
// filled by `Format`.
void QuorvaleBaseFeature::LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key,
                                       const std::vector<std::string>& args) {
    auto text = textComponent.Lock();
    if (!text)
        return;
    auto controller = QuorvaleLocalizationController::Instance();
    if (!controller) {
        text->SetText(Format(text->Value(), args));
        return;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const auto& arg : args)
        arguments.push_back(arg);
    const auto translation = controller->GetTranslation(key);
    try {
        // A translation that names an argument beyond those given makes fmt throw, and the text
        // then keeps its old value. Surplus arguments are ignored.
        text->SetText(fmt::vformat(translation, arguments));
    } catch (const fmt::format_error& error) {
        engine::LogError("QuorvaleBaseFeature LocaliseText: the text of {} does not take its arguments: {}", key,
                         error.what());
    }
}

std::string QuorvaleBaseFeature::Format(std::string_view text, const std::vector<std::string>& args) {
    if (args.empty())
        return {};
    // Splitting at n placeholders gives n + 1 pieces, so there is at least one, and `size() - 1`
    // below cannot wrap.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const auto at = text.find(PLACEHOLDER, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + PLACEHOLDER.size();
    }
    // The shorter side sets the limit. "Win {-} of {-}!" with the one argument "3" splits into
    // "Win ", " of " and "!", the count is min(2, 1) = 1, and the result is "Win 3 of ".
    const auto count = std::min(pieces.size() - 1, args.size());
    std::string result(pieces.front());
    for (std::size_t i = 1; i <= count; ++i) {
        result += args[i - 1];
        result += pieces[i];
    }
    return result;
}

// Expects a count that is not negative. For 93784 the hours are 93784 / 3600 = 26, and 26 % 24 =
// 2; the minutes are 1563 % 60 = 3 and the seconds 4, which gives "1D 02:03:04".
std::string QuorvaleBaseFeature::TimerText(int remainingSeconds) {
    const int days = remainingSeconds / 86400;
    const int hours = remainingSeconds / 3600 % 24;
    const int minutes = remainingSeconds / 60 % 60;
    const int seconds = remainingSeconds % 60;
    if (days < 1)
        return fmt::format("{0:02}:{1:02}:{2:02}", hours, minutes, seconds);
    return fmt::format("{0}D {1:02}:{2:02}:{3:02}", days, hours, minutes, seconds);
}

void QuorvaleBaseFeature::SetTimerText(const engine::Ref<engine::ui::Text>& textComponent, int remainingSeconds) {
    auto text = textComponent.Lock();
    if (remainingSeconds < 1 || !text)
        return;
    // A hidden text is left as it is, which also avoids creating the routine runner for it.
    auto node = text->GetNode().Lock();
    if (!node || !node->ActiveInHierarchy())
        return;
    lazyLoadedAssistant().StartRoutine(
        [textComponent, value = TimerText(remainingSeconds)](engine::CancellationToken token) {
            return WriteAtFrameEnd(textComponent, value, std::move(token));
        });
}

void QuorvaleBaseFeature::CountNumbers(const engine::Ref<engine::ui::Text>& textComponent, std::int64_t fromNum,
                                       std::int64_t toNum, float duration, const std::string& prefix,
                                       const std::string& suffix) {
    // The count is not registered with the assistant, so `StopAllCoroutines` does not reach it.
    // Its parameters are copies, so the caller's strings need not last.
    std::ignore = Count(textComponent, fromNum, toNum, duration, prefix, suffix);
}

void QuorvaleBaseFeature::PlaySound(const std::string& clipName, bool loop) {
    auto skin = featureSkin();
    // A missing skin and an unknown name both end as a null clip, and no request is sent.
    if (auto clip = skin ? skin->Sound(clipName) : nullptr)
        PlaySound(clip, loop);
}

void QuorvaleBaseFeature::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    if (auto adapter = _soundsGameAdapter.lock())
        adapter->PlayAudioClip(clip, loop);
}

void QuorvaleBaseFeature::StopSound(const std::string& clipName) {
    auto skin = featureSkin();
    // The clip is looked up anew by name, so the skin should still be the one the sound was
    // started from.
    if (auto clip = skin ? skin->Sound(clipName) : nullptr)
        StopSound(clip);
}

void QuorvaleBaseFeature::StopSound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (auto adapter = _soundsGameAdapter.lock())
        adapter->StopAudioClip(clip);
}

void QuorvaleBaseFeature::ReportEvent(const std::string& eventName, const EventParameters& eventParameters,
                                      std::optional<int> eventId) {
    if (auto adapter = _generalGameAdapter.lock())
        adapter->ReportEvent(eventName, eventParameters, eventId);
}

void QuorvaleBaseFeature::LockComms() {
    if (auto adapter = _commsGameAdapter.lock())
        adapter->LockCommandQueue(QueueTypes::None);
}

void QuorvaleBaseFeature::UnlockComms() {
    // Uses the same queue type as `LockComms`, so that the two calls match.
    if (auto adapter = _commsGameAdapter.lock())
        adapter->UnlockCommandQueue(QueueTypes::None);
}

// The user is asked for at each call, so the keys follow a change of user. User 42 and key "music"
// give "42_music"; without an adapter the id is 0 and the key "0_music".
std::string QuorvaleBaseFeature::UserKey(std::string_view key) const {
    auto adapter = _generalGameAdapter.lock();
    const int id = adapter ? adapter->GetUserData().ID : 0;
    return fmt::format(fmt::runtime(PLAYERPREFS_FORMAT), id, key);
}

bool QuorvaleBaseFeature::LoadKeyValue(const std::string& key) {
    // Flags and integers share one key space: a flag reads as true after `SaveIntValue` has stored
    // 1 under its key, and as false after any other number.
    return Store().GetInt(UserKey(key), 0) == 1;
}

void QuorvaleBaseFeature::SaveKeyValue(const std::string& key, bool value) {
    Store().SetInt(UserKey(key), value ? 1 : 0);
}

int QuorvaleBaseFeature::LoadIntValue(const std::string& key) {
    // An unset key reads as 0, the same as a stored 0.
    return Store().GetInt(UserKey(key), 0);
}

void QuorvaleBaseFeature::SaveIntValue(const std::string& key, int value) {
    Store().SetInt(UserKey(key), value);
}

float QuorvaleBaseFeature::LoadFloatValue(const std::string& key) {
    return Store().GetFloat(UserKey(key), 0);
}

void QuorvaleBaseFeature::SaveFloatValue(const std::string& key, float value) {
    Store().SetFloat(UserKey(key), value);
}

RoutineHandle QuorvaleBaseFeature::StartCoroutine(Routine routine) {
    return lazyLoadedAssistant().StartRoutine(std::move(routine));
}

void QuorvaleBaseFeature::StopCoroutine(RoutineHandle routine) {
    if (auto assistant = assistantInstance.Lock())
        assistant->StopRoutine(routine);
}

void QuorvaleBaseFeature::StopAllCoroutines() {
    if (auto assistant = assistantInstance.Lock())
        assistant->StopAllRoutines();
}

} // namespace zuviva
