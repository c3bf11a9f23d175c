#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// Something paged whose page a row of dots can follow.
class IIndicatorable {
public:
    virtual ~IIndicatorable() = default;
    virtual int maxPages() const = 0;
    virtual int currentPage() const = 0;
    virtual std::function<void(int)>& onPageChange() = 0;
};

/// Feature info shown a page at a time, stepped with back and next. The back button hides on the first page and
/// next on the last; it starts on the first page each time it is shown.
class FeatureInfoPagesView : public engine::Component, public IIndicatorable {
public:
    static void Describe(engine::ComponentDescription<FeatureInfoPagesView>& description);

    int maxPages() const override { return static_cast<int>(_pages.size()); }
    int currentPage() const override { return _currentPage; }
    std::function<void(int)>& onPageChange() override { return _onPageChange; }

    /// Wires the buttons afresh: back turns one page back, next one on.
    void Initialize();
    /// Shows that page, clamped into the pages, without telling the page change.
    void SetPage(int page);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void ChangePage(int change);
    void ShowButtons();
    void ShowOnly(int page);

    engine::Ref<engine::ui::Button> _backBtn;
    engine::Ref<engine::ui::Button> _nextBtn;
    /// Content names a node whose children are the pages, in order.
    engine::Ref<engine::Node> _pagesRoot;
    std::vector<engine::Ref<engine::Node>> _pages;
    int _currentPage = 0;
    std::function<void(int)> _onPageChange;
};

/// A row of empty dots, one per page, with the one full dot on the current page.
class FeatureInfoIndicatorsView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FeatureInfoIndicatorsView>& description);

    std::size_t IndicatorCount() const { return _indicators.size(); }
    /// The dot that holds the full one, or -1.
    int FullIndex() const;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void CreateIndicators(int maxPages);
    void PlaceFull(int index);

    /// The followed component while it is there.
    std::shared_ptr<IIndicatorable> Indicatorable() const;

    engine::Ref<engine::Node> _indicatorableObject;
    engine::Ref<engine::Component> _indicatorable;
    engine::Ref<engine::Node> _indicatorContainer;
    /// A hidden dot that each page's dot is copied from.
    engine::Ref<engine::Node> _emptyIndicatorPrefab;
    engine::Ref<engine::Node> _fullIndicator;
    std::vector<engine::Ref<engine::Node>> _indicators;
};

/// What shows an error to the player.
class IErrorDialog {
public:
    virtual ~IErrorDialog() = default;
    virtual void ShowDialog(std::optional<std::string> header, std::optional<std::string> body,
                            std::function<void()> onClose) = 0;
};

/// A feature's message box: a text, or a header and a body, with a close button.
class FeatureMessageContainerView : public engine::Component, public IErrorDialog {
public:
    static void Describe(engine::ComponentDescription<FeatureMessageContainerView>& description);

    void Init(std::string text);
    /// Closing runs the caller's action first, then hides the box.
    void ShowDialog(std::optional<std::string> headerText, std::optional<std::string> bodyText,
                    std::function<void()> onClick) override;
    void Deactivate();

private:
    void Show();

    engine::Ref<engine::ui::Text> _messageText;
    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::Button> _closeBtn;
};

} // namespace zuviva
