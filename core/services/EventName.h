/*
 * Numbers the events of the hub: EventCenter casts a name to its integer and uses that as the
 * table key, so two names must not share a value.
 */
#pragma once
#include <cstdint>

namespace catcast {

enum class EventName : int32_t {
    Harvest = 0,
    PlayerDataChange = 1,
    OpenChest = 2,
    ViewEquipmentDetails = 3,
    SellEquipment = 4,
    ChangeEquipment = 5,
    TalentUpgrade = 6,
    ChangeAvatar = 7,
    UpdateTaskProgress = 8,
    CollectReward = 9,
    ChangeLanguage = 10,
    ChangePlayerDisplay = 11,
    GetAvatar = 12,
    ShowRewardedAd = 13,
    GetRewardedAdReword = 14,
    ShowInterstitialAds = 15,
    GetInterstitialAdReword = 16,
    RefreshStore = 17,
    RefreshRewardVideoAdvCount = 18,
};

}  // namespace catcast
