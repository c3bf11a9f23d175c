#pragma once

#include "common/collections/Enumeration.h"

#include <string>
#include <string_view>

namespace zuviva {

/// The named keys that the local-data model serves; a value stands for its name wherever a name is expected.
class Property final : public Enumeration<Property> {
public:
    static const Property DeviceID;
    static const Property AdvertiserID;
    static const Property PushToken;
    static const Property LeaderboardData;
    static const Property ContestNotificationData;
    static const Property ClientLang;
    static const Property Music;
    static const Property Sfx;
    static const Property LastSocialTab;
    static const Property CollectGifts;
    static const Property LaunchParams;

    operator std::string_view() const { return name(); } // NOLINT: a property is passed where a name is expected

private:
    explicit Property(std::string name) : Enumeration(std::move(name)) {}
};

inline const Property Property::DeviceID{"DeviceId"};
inline const Property Property::AdvertiserID{"AdId"};
inline const Property Property::PushToken{"PushToken"};
inline const Property Property::LeaderboardData{"LeaderboardData"};
inline const Property Property::ContestNotificationData{"contestNotificationObject"};
inline const Property Property::ClientLang{"clientLanguage"};
inline const Property Property::Music{"bgSound"};
inline const Property Property::Sfx{"fxSound"};
inline const Property Property::LastSocialTab{"lastSocialTabIndex"};
inline const Property Property::CollectGifts{"collectGiftObj"};
inline const Property Property::LaunchParams{"launchParams"};

} // namespace zuviva
