#pragma once
#include <string>

#include "core/services/BaseAdOperator.h"

namespace catcast {

// The splash advert: loaded once the network is up and shown as soon as it has loaded.
class SplashAdOperator : public BaseAdOperator {
public:
    static SplashAdOperator& Instance();
    inline static const std::string SPLASH_PLACEMENT_ID;  // the empty text

    static constexpr int kFetchTimeoutMs = 5000;

    void initializeAd() override;
    void destroyAd() override;
    void loadAd() override;
    void showAd() override;
};

}  // namespace catcast
