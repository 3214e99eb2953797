#pragma once
#include <string>

#include "core/services/BaseAdOperator.h"

namespace catcast {

// Interstitials: shown when one is ready, otherwise nothing happens (no toast, no load).
class InterstitialAdOperator : public BaseAdOperator {
public:
    static InterstitialAdOperator& Instance();
    static const std::string& mPlacementId_interstitial_all();

    void initializeAd() override;
    void destroyAd() override;
    void loadAd() override;
    void showAd() override;
};

}  // namespace catcast
