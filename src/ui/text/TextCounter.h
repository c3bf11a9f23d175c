#pragma once

#include "common/format/Currency.h"
#include "common/time/DateUtils.h"
#include "engine/async/Promise.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace zuviva {

class TextField;

/// Counts an amount up or down on a text, and writes timer counts into texts, frame by frame on the text's node.
/// It ends with the node: a count on a hidden or removed text simply stops.
class TextCounter : public engine::Component {
public:
    /// The shortest count, so that a quick one still reads as counting.
    static constexpr float MIN_DURATION = 0.2f;

    /// Shows `left` + the formatted value + `right`, from `from` to exactly `to`; resolves once it shows `to`. A
    /// second count on the same text takes over, and the first one's promise never settles.
    static engine::Promise<> CountNumbers(engine::ui::Text& target, std::int64_t from, std::int64_t to, float duration,
                                          std::string left = {}, std::string right = {},
                                          CurrencyFormat format = CurrencyFormat::LONG_NO_DECIMAL);
    static engine::Promise<> CountNumbers(TextField& target, std::int64_t from, std::int64_t to, float duration,
                                          std::string left = {}, std::string right = {},
                                          CurrencyFormat format = CurrencyFormat::LONG_NO_DECIMAL);
    /// Writes `prefix` and the count in `mode` at the end of the frame; nothing on a hidden text.
    static void SetTimerText(engine::ui::Text& target, int remainingCount, Dates::TimerTextMode mode,
                             std::string prefix = {});
    /// The value a count shows a share `t` of the way.
    static std::int64_t ValueAt(std::int64_t from, std::int64_t to, float t);

protected:
    void OnUpdate(float deltaSeconds) override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    struct Count {
        std::int64_t from, to;
        float duration;
        std::string left, right;
        CurrencyFormat format;
        float t = 0;
        std::shared_ptr<engine::TaskCompletionSource<>> done;
    };
    static engine::Ref<TextCounter> On(engine::ui::Text& target);
    void Show(const Count& count, std::int64_t value);

    std::optional<Count> _count;
    std::optional<std::string> _pendingTimerText;
};

} // namespace zuviva
